/*
 * Captures one drawable pane and places its image on the clipboard, giving up quietly at the first
 * step that yields nothing.
 */
#include "output/clipboard_copy.h"

#include "core/start/program_requests.h"
#include "output/image_writing.h"
#include "output/pane_capture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace sora {

void ClipboardCopy::CopyClipboard_Click(int index)
{
    m_env.program.ShowCommandHelp(QStringLiteral("CopyClipboard"));
    const int pane = PaneOfOutputMenuIndex(index);
    if (pane < 0 || !m_env.panes.IsPaneDrawable(pane))
        return;
    const QImage image = m_env.panes.CapturePictureImage(pane);
    if (image.isNull())
        return;
    // RGB32 carries no alpha, so the pasted image is opaque.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image.convertToFormat(QImage::Format_RGB32));
}

} // namespace sora
