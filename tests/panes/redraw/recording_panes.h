#pragma once
// A stand-in for the four panes and their window, and drawing targets bound
// to the engine that note every pane the engine is asked to draw, so that a
// test sees which panes a redraw procedure draws and in which order.

#include "engine.h"
#include "panes/pane_window.h"
#include "qvi.h"

#include <array>
#include <vector>

namespace sora::test {

class FakePaneWindow : public PaneWindow {
public:
    std::array<bool, 4> shown{true, true, true, true};
    std::array<QSize, 4> sizes{QSize(400, 300), QSize(400, 300), QSize(400, 300), QSize(400, 300)};
    bool minimised = false;
    QPoint position{100, 50};
    std::vector<int> reshown;
    std::vector<int> overlaysRepainted;
    QImage picture;

    /// The panes of pane layout 0..5 (0 front, 1 side, 2 top, 3 perspective
    /// only, 4 four panes, 5 top and perspective).
    void showLayout(int layout)
    {
        switch (layout) {
        case 4: shown = {true, true, true, true}; break;
        case 5: shown = {false, false, true, true}; break;
        default:
            shown = {false, false, false, false};
            shown[std::size_t(layout)] = true;
            break;
        }
    }

    bool isPaneShown(int pane) const override { return shown[std::size_t(pane)]; }
    QSize paneSize(int pane) const override { return sizes[std::size_t(pane)]; }
    void reshowPane(int pane) override { reshown.push_back(pane); }
    bool isMinimised() const override { return minimised; }
    QPoint windowPosition() const override { return position; }
    QImage paneImage(int) override { return picture; }
    void repaintOverlays(int pane) override { overlaysRepainted.push_back(pane); }
};

/// Notes each pane the engine draws into `log`.
class RecordingTarget : public qv::DrawTarget {
public:
    RecordingTarget(int pane, std::vector<int> &log)
        : m_pane(pane)
        , m_log(log)
    {
    }
    void redraw() override { m_log.push_back(m_pane); }

private:
    int m_pane;
    std::vector<int> &m_log;
};

/// Four recording targets bound to the engine's panes while it lives.
class RecordingTargets {
public:
    RecordingTargets()
        : m_targets{RecordingTarget(0, drawn), RecordingTarget(1, drawn), RecordingTarget(2, drawn),
                    RecordingTarget(3, drawn)}
    {
        bind();
    }
    ~RecordingTargets() { Qvi_TerminateDraw(); }

    /// Binds the targets to the engine's panes (again after an engine reset).
    void bind()
    {
        for (int pane = 0; pane < 4; ++pane)
            Qvi_InitDraw(&m_targets[std::size_t(pane)], pane);
    }
    RecordingTargets(const RecordingTargets &) = delete;
    RecordingTargets &operator=(const RecordingTargets &) = delete;

    std::vector<int> drawn;

private:
    std::array<RecordingTarget, 4> m_targets;
};

/// The pixel size the engine holds for a pane.
inline QSize engineClippingSize(int pane)
{
    const qv::PaneView view = qv::engine().paneView(pane);
    return {view.width, view.height};
}

} // namespace sora::test
