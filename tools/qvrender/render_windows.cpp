/*
 * Builds the progress dialog and the picture window. The dialog does no work itself: its rejection
 * is the signal that whoever runs povray listens to. In the picture window the save button leads
 * to askAndSave, which settles a path, and then to saveTo, which writes the image and reports a
 * failure.
 */
#include "render_windows.h"

#include "core/basics/message_presenter.h"
#include "core/documents/file_dialog_panel.h"
#include "core/documents/file_dialogs.h"
#include "output/output_file.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace qvrender {

QString renderCaption()
{
    return QStringLiteral("高画質イメージ");
}

// The dialog is returned hidden and belongs to the caller. The label, bar and buttons are created
// without a parent, but adding them to the layout makes them the dialog's children, so they are
// deleted with it.
std::unique_ptr<QDialog> makeRenderProgressWindow(int width, int height)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(renderCaption());
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("%1 × %2 ピクセルのイメージをレンダリングしています．．．しばらくお待ち下さい")
                                     .arg(width)
                                     .arg(height)));
    auto *bar = new QProgressBar;
    bar->setRange(0, 0); // povray does not say how far it is
    layout->addWidget(bar);
    auto *buttons = new QDialogButtonBox;
    QPushButton *stop = buttons->addButton(QStringLiteral("中止"), QDialogButtonBox::RejectRole);
    QObject::connect(stop, &QPushButton::clicked, dialog.get(), &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

// The presenter is kept by reference and used on later saves, so it must outlive the window.
RenderedImageWindow::RenderedImageWindow(const QImage &image, sora::MessagePresenter &presenter, QWidget *parent)
    : QWidget(parent), m_image(image), m_presenter(presenter)
{
    setWindowTitle(renderCaption());
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(image));
    // The fixed size keeps the scroll area from squeezing the picture: a large one gets scroll
    // bars instead of being cut.
    picture->setFixedSize(image.size());
    auto *scroll = new QScrollArea;
    scroll->setWidget(picture);
    scroll->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_save = new QPushButton(QStringLiteral("保存"));
    row->addWidget(m_save);
    layout->addLayout(row);
    connect(m_save, &QPushButton::clicked, this, [this] { askAndSave(); });

    // The picture at its size where the screen allows.
    QSize wanted = image.size() + QSize(40, 80);
    // The window asks for the picture plus 40 by 80, capped at nine tenths of the free screen in
    // each direction. With 1920 x 1080 free, an 800 x 600 picture gets 840 x 680, while a 4000 x
    // 3000 one gets 1728 x 972 and scrolls.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableSize() * 0.9);
    resize(wanted);
}

bool RenderedImageWindow::saveTo(const QString &path)
{
    QString error;
    if (sora::writeImageFile(m_image, path, &error))
        return true;
    m_presenter.show(renderCaption(), QStringLiteral("「%1」に保存できませんでした。\n%2").arg(path, error),
                     sora::MessagePresenter::Icon::Warning, sora::MessagePresenter::Buttons::Ok);
    return false;
}

void RenderedImageWindow::askAndSave()
{
    const QString png = QStringLiteral("PNG (*.png)");
    const QString jpeg = QStringLiteral("JPEG (*.jpg *.jpeg)");
    const QString bmp = QStringLiteral("BMP (*.bmp)");
    QString filter = png;
    // The program runs us in its own folder: offer the user's pictures instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Qt may name a pictures folder that does not exist, so it is checked before being offered,
    // with the home folder as the fallback.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(this);
    sora::PrepareFileDialog(dialog, sora::FileDialogRequest{QStringLiteral("名前を付けて保存"), folder,
                                                            QStringLiteral("image.png"), {}, {}});
    // Set after the shared preparation, so that the save mode and the three filters here have the
    // last word.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({png, jpeg, bmp});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    // The chosen kind matters just for a name without a suffix: "room" with JPEG chosen becomes
    // room.jpg, while "room.png" stays room.png whatever the filter says.
    filter = dialog.selectedNameFilter();
    // A name without a suffix takes the one of the chosen kind.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == jpeg ? QStringLiteral(".jpg") : filter == bmp ? QStringLiteral(".bmp") : QStringLiteral(".png");
    saveTo(path);
}

} // namespace qvrender
