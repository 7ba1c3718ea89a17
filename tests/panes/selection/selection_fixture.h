#pragma once
// A small scene seen in the top pane, and the window and hooks a selection
// talks to, recording what they were asked.
//
// Panes are 400 x 300 pixels at 10 mm a pixel round the origin; in the top
// pane (2) pixel (200 + x / 10, 150 - y / 10) shows world point (x, y).
//   left   a child of the root with a 1000 mm cube at (-1000, 0, 0)  pixel (100, 150)
//   room   a child of the root without a group, holding
//   chair  its child with a 1000 mm cube at (1000, 0, 0)            pixel (300, 150)
//   the root's own group: a 400 mm cube at (0, 1000, 0)             pixel (200, 50)
//   low    a 1000 mm cube at (0, -1000, 0) and
//   high   another at (0, -1000, 2000), above it                    pixel (200, 250)

#include "panes/selection.h"
#include "panes/selection_hooks.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "engine.h"
#include "qvi.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace sora::test {

class RecordingWindow : public MainWindowHooks {
public:
    explicit RecordingWindow(ProgramContext &context) : m_context(context) {}
    int programState() const override { return m_context.g_ProgramState; }
    void SetProgramState(int state) override
    {
        m_context.g_ProgramState = state;
        states.push_back(state);
    }
    void RefreshPanes() override { ++refreshes; }
    void ShowCommandHelp(const QString &key) override { helps << key; }
    void Mai_PrintGridInterval() override { ++gridTexts; }
    void Mai_PrintBaseSize() override { ++baseSizeTexts; }
    void setMenuChecked(const QString &menuName, bool checked) override { checks << menuName + (checked ? "=1" : "=0"); }

    std::vector<int> states;
    int refreshes = 0, gridTexts = 0, baseSizeTexts = 0;
    QStringList helps, checks;

private:
    ProgramContext &m_context;
};

class RecordingSelectionHooks : public SelectionHooks {
public:
    bool partsWindowShown() const override { return windowShown; }
    int partsLayerMode() const override { return layerMode; }
    void Lev_ClearHighlight() override { calls << "Lev_ClearHighlight"; }
    void Lev_RefreshShapeNodes() override { calls << "Lev_RefreshShapeNodes"; }
    void Lev_RefreshPartsIcons(int level, int part) override
    {
        calls << QStringLiteral("Lev_RefreshPartsIcons(%1,%2)").arg(level).arg(part);
    }
    /// The part's stored switches become the live ones unchanged (the rule
    /// of the parts hierarchy is tested there).
    void SetPartHandleControl(int part) override
    {
        int m = 7, r = 7, s = 7;
        Qvi_GetPartsHandleControlSW(part, m, r, s);
        Qvi_SetHandleControlSW(m, r, s);
        calls << QStringLiteral("SetPartHandleControl(%1)").arg(part);
    }
    void AutoSave() override { calls << "AutoSave"; }
    void clearPasteShift() override { calls << "clearPasteShift"; }
    void Prt_UpdatePasteShift() override { calls << "Prt_UpdatePasteShift"; }
    bool scheduleEditorOpen() const override { return scheduleEditor; }
    bool Viw_CancelTwoPointMode() override
    {
        calls << "Viw_CancelTwoPointMode";
        return false;
    }
    bool wallOpeningMode() const override { return wallOpening; }
    int paletteType() const override { return palette; }
    void showArrowPointer() override { calls << "arrow"; }
    void showRotatePointer() override { calls << "rotate"; }
    void showDefaultPointer() override { calls << "default"; }

    bool windowShown = false;
    int layerMode = 0;
    bool scheduleEditor = false;
    bool wallOpening = false;
    int palette = 0;
    QStringList calls;
};

class SelectionFixture : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
        left = cubePart(0, {-1000, 0, 0});
        room = Qvi_CreateChildParts(0);
        chair = cubePart(room, {1000, 0, 0});
        rootModel = Qvi_CreateModel();
        Qvi_AddModel(0, rootModel);
        addCube(rootModel, {0, 1000, 0}, 400);
        low = cubePart(0, {0, -1000, 0});
        high = cubePart(0, {0, -1000, 2000});
        context.g_ProgramState = 1;
    }

    /// A part under `parent` at `at` whose group holds a 1000 mm cube at its origin.
    static int cubePart(int parent, Vector3 at)
    {
        const int part = Qvi_CreateChildParts(parent);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        addCube(model, {0, 0, 0}, 1000);
        return part;
    }
    static int addCube(int model, Vector3 at, float size)
    {
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 rot{}, extent{size, size, size};
        Qvi_SetShapeOffset(model, shape, at, rot, extent);
        return shape;
    }

    WorkingState &st() { return context.state; }
    int engineSelectedPart()
    {
        int p, m, s;
        Qvi_GetSelection(p, m, s);
        return p;
    }
    std::pair<int, int> engineSelectedShape()
    {
        int p, m, s;
        Qvi_GetSelection(p, m, s);
        return {m, s};
    }
    /// Forgets what the window and hooks were asked so far.
    void forgetCalls()
    {
        window.states.clear();
        window.refreshes = 0;
        window.helps.clear();
        hooks.calls.clear();
    }

    ProgramContext context;
    RecordingWindow window{context};
    RecordingSelectionHooks hooks;
    Selection selection{context, window, hooks};
    int left = -1, room = -1, chair = -1, rootModel = -1, low = -1, high = -1;
};

} // namespace sora::test
