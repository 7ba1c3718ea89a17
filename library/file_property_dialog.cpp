/*
 * Builds a property dialog with a fitted picture on the left, a file name row and a button that
 * opens a product page. addMakerRows() adds five more rows, readProductId() supplies the product
 * id, and clearFrame() followed by showPicture() fills the dialog for a file. The button depends
 * on both the id and the first two maker boxes, so the methods that change either end in
 * updateProductPageButton().
 */
#include "file_property_dialog.h"

#include "core/start/program_requests.h"
#include "palette_picture_fit.h"

#include "core/basics/message_presenter.h"
#include "core/services/product_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

FilePropertyDialog::FilePropertyDialog(FilePropertyServices services, const QString &title, QPoint pictureOrigin,
                                       QWidget *parent)
    : QDialog(parent), m_s(std::move(services)), m_origin(pictureOrigin)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    // The picture sits at its own place left of the rows, outside the layout.
    layout->setContentsMargins(m_origin.x() + kPictureBox + 12, 8, 8, 8);
    // The layout does not know the picture, so the left margin and this minimum height reserve its
    // room by hand.
    setMinimumHeight(m_origin.y() + kPictureBox + 8);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("fileImage"));
    m_picture->setScaledContents(true);
    // Zero size keeps the label out of sight until showPicture() gives it a rectangle.
    m_picture->setGeometry(QRect(m_origin, QSize(0, 0)));

    m_rows = new QGridLayout;
    m_rows->setColumnMinimumWidth(1, 220);
    layout->addLayout(m_rows);
    m_fileName = addRow(0, QStringLiteral("ファイル名:"), QStringLiteral("FileName"));

    auto *buttons = new QHBoxLayout;
    m_productPage = new QPushButton(QStringLiteral("製品情報ページを開く(&O)..."), this);
    m_productPage->setObjectName(QStringLiteral("GoCGICmd"));
    // Without this the button would become the default one when focused, and Enter would open the
    // web page instead of pressing OK.
    m_productPage->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    buttons->addWidget(m_productPage);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(m_productPage, &QPushButton::clicked, this, [this] { GoCGICmd_Click(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Both widgets are children of the dialog and are freed with it; the returned pointer is only for
// access. An empty labelName leaves the caption without an object name.
QLineEdit *FilePropertyDialog::addRow(int row, const QString &label, const QString &objectName,
                                      const QString &labelName)
{
    auto *caption = new QLabel(label, this);
    if (!labelName.isEmpty())
        caption->setObjectName(labelName);
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    caption->setBuddy(box);
    m_rows->addWidget(caption, row, 0);
    m_rows->addWidget(box, row, 1);
    return box;
}

// Meant to run once per dialog: a second call would append five more rows and redirect
// m_makerBoxes to them.
void FilePropertyDialog::addMakerRows()
{
    static const std::array<QString, 5> labels{QStringLiteral("メーカー名:"), QStringLiteral("名称:"),
                                               QStringLiteral("型番:"), QStringLiteral("金額:"),
                                               QStringLiteral("備考:")};
    // Continues below the rows already there; with only the file name in row 0 the first maker row
    // is 1.
    const int first = m_rows->rowCount();
    for (int i = 0; i < 5; ++i) {
        m_makerBoxes[std::size_t(i)] = addRow(first + i, labels[std::size_t(i)], QStringLiteral("TextBox(%1)").arg(i));
    }
    // The maker and the name key the product page; the other boxes do not.
    for (int i = 0; i < 2; ++i)
        connect(m_makerBoxes[std::size_t(i)], &QLineEdit::textChanged, this, [this] { updateProductPageButton(); });
    updateProductPageButton();
}

// Resets picture, boxes and button so that nothing of the previous file remains. The boxes are
// used without a null test, so addMakerRows() has to come first.
void FilePropertyDialog::clearFrame(const QString &fileName)
{
    m_picture->clear();
    m_picture->setGeometry(QRect(m_origin, QSize(0, 0)));
    m_pictureRect = QRect();
    m_stretched = false;
    for (QLineEdit *box : m_makerBoxes)
        box->clear();
    m_fileName->setText(fileName);
    updateProductPageButton();
}

void FilePropertyDialog::showPicture(const QImage &picture)
{
    // A null image leaves the display as it was, so clearFrame() has to run before a new file's
    // picture is tried.
    if (picture.isNull())
        return;
    m_pictureRect = FitPictureInBox(picture.size(), kPictureBox, m_origin, &m_stretched);
    // The pixmap keeps its full size; scaled contents stretch it to the fitted rectangle set on
    // the next line.
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_picture->setGeometry(m_pictureRect);
}

void FilePropertyDialog::readProductId()
{
    m_productId = ReadProductId(m_s.assets);
    updateProductPageButton();
}

void FilePropertyDialog::updateProductPageButton()
{
    // Until addMakerRows() has run there are no boxes to read, and the button is left alone.
    if (!m_makerBoxes[0])
        return;
    // Either the maker or the name is enough, but without a product id the button stays disabled
    // and its tooltip gives the reason.
    const bool keyed = !m_makerBoxes[0]->text().isEmpty() || !m_makerBoxes[1]->text().isEmpty();
    m_productPage->setEnabled(keyed && !m_productId.isEmpty());
    m_productPage->setToolTip(m_productId.isEmpty() ? NoProductAddressText() : QString());
}

void FilePropertyDialog::GoCGICmd_Click()
{
    // Checked again here because the method can also be called directly, not just through a click
    // on an enabled button.
    if (m_productId.isEmpty() || !m_productPage->isEnabled())
        return;
    OpenProductPage(m_productId, m_makerBoxes[0]->text(), m_makerBoxes[1]->text(), m_makerBoxes[2]->text(),
                    m_s.messages,
                    [this](const QUrl &page) { m_s.program.openWebPage(page); });
}

} // namespace sora
