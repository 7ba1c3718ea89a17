#pragma once
// The pictures the output commands take of the panes: what a pane shows,
// drawn off-screen with the overlays that belong to the picture (caption and
// axes only while g_ShowAxes is 1), behind a small interface so that the
// commands can be run by tests without a window.

#include <QImage>
#include <QtGlobal>

namespace sora {

class PaneRedraw;

class PaneCaptureSource {
public:
    virtual ~PaneCaptureSource() = default;
    /// True when pane 0..3 is shown and has a width and a height.
    virtual bool IsPaneDrawable(int pane) const = 0;
    /// What the pane shows, at its size in pixels; null when it has no picture.
    virtual QImage CapturePictureImage(int pane) const = 0;
};

/// The running program's panes.
class RedrawCaptureSource : public PaneCaptureSource {
public:
    explicit RedrawCaptureSource(const PaneRedraw &redraw) : m_redraw(redraw) {}
    bool IsPaneDrawable(int pane) const override;
    QImage CapturePictureImage(int pane) const override;

private:
    const PaneRedraw &m_redraw;
};

/// The pane without its caption and axes: `showAxes` (g_ShowAxes) is 0
/// while the picture is taken and goes back to its value afterwards.
QImage CapturePaneWithoutAxes(const PaneCaptureSource &panes, qint16 &showAxes, int pane);

} // namespace sora
