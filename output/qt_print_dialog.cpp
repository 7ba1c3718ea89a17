/*
 * Builds the size-and-resolution page, adds it to Qt's print dialog and returns what the page
 * holds once the dialog is accepted. The dialog sets up the caller's printer directly; size and
 * resolution come back separately as the choice.
 */
#include "output/qt_print_dialog.h"

#include "core/dialogs/pixel_size_boxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace sora {

namespace {
constexpr int Resolutions[] = {72, 150, 300, 600};
constexpr int PreviewBox = 160;
} // namespace

PrintSizePanel::PrintSizePanel(QSize start, MessagePresenter &messages, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintSizePanel"));
    setWindowTitle(QStringLiteral("印刷サイズ"));
    auto *form = new QFormLayout(this);
    m_boxes = std::make_unique<PixelSizeBoxes>(
        *form, *this, start, MinimumSide, MaximumSide,
        PixelSizeBoxes::Labels{QStringLiteral("幅(ピクセル)"), QStringLiteral("高さ(ピクセル)"),
                               QStringLiteral("PrintWidth"), QStringLiteral("PrintHeight")},
        messages);
    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("PrintResolution"));
    for (int dpi : Resolutions)
        m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    form->addRow(QStringLiteral("解像度"), m_resolution);
}

// Defined here, where PixelSizeBoxes is complete, because the unique_ptr has to delete it.
PrintSizePanel::~PrintSizePanel() = default;

PrintDialogChoice PrintSizePanel::choice() const
{
    PrintDialogChoice c;
    c.size = m_boxes->size();
    c.dotsPerInch = m_resolution->currentData().toInt();
    return c;
}

std::optional<PrintDialogChoice> QtPrintDialog::Qvi_ShowPrintDialog(const PrintDialogRequest &request,
                                                                     QPrinter &printer)
{
    QPrintDialog dialog(&printer, request.owner);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    auto *page = new QWidget;
    // The print dialog takes the tab's caption from this title.
    page->setWindowTitle(QStringLiteral("印刷サイズ"));
    auto *layout = new QVBoxLayout(page);
    auto *panel = new PrintSizePanel(request.paneSize, m_messages, page);
    layout->addWidget(panel);
    if (!request.image.isNull()) {
        auto *preview = new QLabel(page);
        preview->setObjectName(QStringLiteral("PrintPreview"));
        // The picture is fitted into a 160 pixel square, so 800 x 600 becomes 160 x 120; a smaller
        // picture is enlarged.
        preview->setPixmap(QPixmap::fromImage(
            request.image.scaled(PreviewBox, PreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        layout->addWidget(preview);
    }
    layout->addStretch(1);
    dialog.setOptionTabs({page});
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The panel is read while the dialog that was given its page still exists.
    return panel->choice();
}

} // namespace sora
