#pragma once
// The selection scene of the panes' tests with the editing-level commands on
// top: the real part switches give the selection its live handles, and the
// layer lists, tool bar and hierarchy window are recorded.

#include "panes/selection/selection_fixture.h"

#include "parts/level.h"
#include "parts/level_hooks.h"
#include "parts/level_switches.h"

namespace sora::test {

class RecordingLevelHooks : public LevelHooks {
public:
    explicit RecordingLevelHooks(WorkingState &state) : m_state(state) {}
    void requestPointerReset() override { calls << "requestPointerReset"; }
    int partsLayerMode() const override { return layerMode; }
    bool floorTabSetting() const override { return tabSetting; }
    void SelectPartsLayer(int part) override
    {
        calls << QStringLiteral("SelectPartsLayer(%1)").arg(part);
        // Choosing a layer in list mode selects that layer's part.
        if (layerSelectsPart)
            m_state.g_SelectedParts = part;
    }
    void SelectAllocationLayer(int part) override { calls << QStringLiteral("SelectAllocationLayer(%1)").arg(part); }
    void resetFixedViewList() override { calls << "resetFixedViewList"; }
    bool partsWindowShown() const override { return windowShown; }
    void Lev_RefreshPartsIcons(int level, int part) override
    {
        calls << QStringLiteral("Lev_RefreshPartsIcons(%1,%2)").arg(level).arg(part);
    }
    void showPartsWindow() override { calls << "showPartsWindow"; }

    int layerMode = 0;
    bool tabSetting = false;
    bool windowShown = false;
    bool layerSelectsPart = false;
    QStringList calls;

private:
    WorkingState &m_state;
};

/// The selection's hooks with the real rule for a part's handles.
class WiredSelectionHooks : public RecordingSelectionHooks {
public:
    void SetPartHandleControl(int part) override
    {
        if (switches)
            switches->SetPartHandleControl(part);
    }
    const PartSwitches *switches = nullptr;
};

class LevelFixture : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        wired.switches = &switches;
    }
    std::vector<int> liveSwitches()
    {
        int m, r, s;
        Qvi_GetHandleControlSW(m, r, s);
        return {m, r, s};
    }
    std::vector<int> storedSwitches(int part)
    {
        int m, r, s;
        Qvi_GetPartsHandleControlSW(part, m, r, s);
        return {m, r, s};
    }

    PartSwitches switches{context.state};
    WiredSelectionHooks wired;
    Selection wiredSelection{context, window, wired};
    RecordingLevelHooks levelHooks{context.state};
    EditingLevel level{context, window, wiredSelection, switches, levelHooks};
};

} // namespace sora::test
