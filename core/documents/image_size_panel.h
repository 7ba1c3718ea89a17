#pragma once
// The panel beside the file list of the image save dialog: the picture to
// be saved and the image's width and height in pixels.

#include <QSize>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace sora {

class MessagePresenter;
class PixelSizeBoxes;

class ImageSizePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumSide = 16;
    static constexpr int MaximumSide = 10000;

    /// Shows the picture at `imagePath` (scaled down to fit; "プレビューなし"
    /// when it cannot be read) and starts the boxes with `size`.
    ImageSizePanel(const QString &imagePath, QSize size, MessagePresenter &messages, QWidget *parent = nullptr);
    ~ImageSizePanel() override;

    /// The boxes checked once more (as on 保存) and their values.
    QSize imageSize() const;
    /// The boxes (named "ImageWidth" and "ImageHeight").
    QLineEdit *widthBox() const;
    QLineEdit *heightBox() const;

private:
    QLabel *m_preview = nullptr;
    std::unique_ptr<PixelSizeBoxes> m_boxes;
};

} // namespace sora
