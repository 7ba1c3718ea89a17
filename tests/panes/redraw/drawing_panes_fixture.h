#pragma once
// The four pane surfaces on a host widget with the drawing panes over them,
// as the frame makes them.

#include "core/start/program_context.h"
#include "panes/drawing_panes.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace sora::test {

class DrawingPanesFixture : public testing::Test {
protected:
    /// Surfaces 0..3 on `host` (`prepare` runs on each as it is made), then the panes.
    void makePanes(const std::function<void(PaneSurface &)> &prepare = {})
    {
        for (int pane = 0; pane < 4; ++pane) {
            surfaces[std::size_t(pane)] = new PaneSurface(pane, &host);
            if (prepare)
                prepare(*surfaces[std::size_t(pane)]);
        }
        panes = std::make_unique<DrawingPanes>(context, surfaces);
    }

    ProgramContext context;
    QWidget host;
    std::array<PaneSurface *, 4> surfaces{};
    std::unique_ptr<DrawingPanes> panes;
};

} // namespace sora::test
