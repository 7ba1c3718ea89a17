/*
 * Builds a column with the picture preview on top and a form of two number boxes below.
 * PixelSizeBoxes holds the boxes, and the accessors pass on its size and line edits.
 */
#include "core/documents/image_size_panel.h"

#include "core/dialogs/pixel_size_boxes.h"
#include "core/documents/file_dialog_panel.h"

#include <QFormLayout>
#include <QImage>
#include <QVBoxLayout>

namespace sora {

ImageSizePanel::ImageSizePanel(const QString &imagePath, QSize size, MessagePresenter &messages, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageSizePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);

    // An empty path gives a null QImage directly, without trying to read a file.
    m_preview = AddPanelPreview(*layout, *this, imagePath.isEmpty() ? QImage() : QImage(imagePath));

    layout->addSpacing(6);
    auto *form = new QFormLayout;
    m_boxes = std::make_unique<PixelSizeBoxes>(
        *form, *this, size, MinimumSide, MaximumSide,
        PixelSizeBoxes::Labels{QStringLiteral("幅"), QStringLiteral("高さ"), QStringLiteral("ImageWidth"),
                               QStringLiteral("ImageHeight")},
        messages);
    layout->addLayout(form);
    layout->addStretch(1);
}

// Defined here because unique_ptr needs the complete PixelSizeBoxes type to delete it, and the
// header only declares that class.
ImageSizePanel::~ImageSizePanel() = default;

QSize ImageSizePanel::imageSize() const { return m_boxes->size(); }
QLineEdit *ImageSizePanel::widthBox() const { return m_boxes->widthBox(); }
QLineEdit *ImageSizePanel::heightBox() const { return m_boxes->heightBox(); }

} // namespace sora
