/*
 * Passes the panes' pictures on to the output commands with a device pixel ratio of 1, and can
 * take one with the axes flag at 0 for just the length of the capture.
 */
#include "output/pane_capture.h"

#include "panes/redraw.h"

namespace sora {

bool RedrawCaptureSource::IsPaneDrawable(int pane) const { return m_redraw.IsPaneDrawable(pane); }

QImage RedrawCaptureSource::CapturePictureImage(int pane) const
{
    QImage image = m_redraw.CapturePictureImage(pane);
    // Files and paper take the pixels as they are.
    image.setDevicePixelRatio(1);
    return image;
}

QImage CapturePaneWithoutAxes(const PaneCaptureSource &panes, qint16 &showAxes, int pane)
{
    const qint16 previous = showAxes;
    showAxes = 0;
    QImage image = panes.CapturePictureImage(pane);
    showAxes = previous;
    return image;
}

} // namespace sora
