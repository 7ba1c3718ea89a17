#pragma once
// The File menu's イメージ保存 (ImageWriteMenu): one pane written to an image
// file chosen in the image save dialog. The pane is taken without caption
// and axes; the perspective pane can be written at another size, drawn anew
// through the ray-tracing snapshot. The file's suffix chooses the writer,
// an existing file is replaced only once the new one is complete, and the
// run's auto-save waits while the command works.

#include "output/output_environment.h"
#include "output/snapshot_render.h"

#include <QImage>
#include <QString>

namespace sora {

class ImageSaveFileDialog;

/// The pane of a menu index of ImageWriteMenu and CopyClipboard: 0
/// perspective, 1 top, 2 front, 3 side; -1 for another index.
int PaneOfOutputMenuIndex(int index);

class ImageWriting {
public:
    /// Neither is owned; both must outlive the object.
    ImageWriting(const OutputEnvironment &environment, ImageSaveFileDialog &dialog);

    /// Another drawing of the perspective pane at a size (tests).
    void setPerspectiveRender(PerspectiveRender render) { m_render = std::move(render); }

    /// ImageWriteMenu_Click: writes the pane of menu index `index`.
    void ImageWriteMenu_Click(int index);

    /// The message of a pane that is not shown.
    static QString notShownMessage(int pane);

private:
    /// The dialog loop on the pane's `capture`, until a file is written or
    /// the dialog is cancelled.
    void writeLoop(int pane, const QImage &capture, const QString &previewPath);

    OutputEnvironment m_env;
    ImageSaveFileDialog &m_dialog;
    PerspectiveRender m_render;
};

} // namespace sora
