#pragma once
// The renderer's two windows: the one that says povray is at work (and lets
// the user stop it), and the one that shows the finished picture.

#include <QImage>
#include <QWidget>

#include <memory>

class QDialog;
class QPushButton;

namespace sora {
class MessagePresenter;
}

namespace qvrender {

/// The caption of the renderer's windows and boxes.
QString renderCaption();

/// A small window saying that the picture is being rendered, with a stop
/// button: stopping (or closing it) rejects the dialog.
std::unique_ptr<QDialog> makeRenderProgressWindow(int width, int height);

/// The finished picture at its size in a scroll area, with 保存.
class RenderedImageWindow : public QWidget {
public:
    RenderedImageWindow(const QImage &image, sora::MessagePresenter &presenter, QWidget *parent = nullptr);

    /// Writes the picture to `path`, as PNG, JPEG or BMP by its suffix,
    /// keeping an old file when the write fails; a failure is told in a
    /// message box. True when written.
    bool saveTo(const QString &path);

    QPushButton *saveButton() const { return m_save; }
    const QImage &image() const { return m_image; }

private:
    void askAndSave();

    QImage m_image;
    sora::MessagePresenter &m_presenter;
    QPushButton *m_save = nullptr;
};

} // namespace qvrender
