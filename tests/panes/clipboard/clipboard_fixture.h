#pragma once
// The selection fixture's scene with the Edit commands on top: the level
// moves as the editing level would move it, and the tree is closed.

#include "recording_program_requests.h"
#include "../selection/selection_fixture.h"

#include "panes/clipboard.h"

namespace sora::test {

class ClipboardFixture : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        float grid = 500;
        Qvi_SetGridInterval(grid);
        program.onDeselect = [this] { selection.Prt_Deselect(); };
        ClipboardHooks h(program);
        h.selectShape = [this](int model, int shape) { selection.selectShape(model, shape, -1, false); };
        h.selectPart = [this](int part) { selection.selectPart(part, false); };
        program.partRequests.onDispSelectLevel = [this](int level, bool) {
            selection.Prt_Deselect();
            Qvi_SetCurrentParts(level);
            st().g_CurrentLevel = level;
        };
        program.partRequests.onTargetParts = [this] { return target >= 0 ? target : st().g_CurrentLevel; };
        clipboard = std::make_unique<ClipboardCommands>(st(), window, h);
    }

    static OffsetTriple offsetOfPart(int part)
    {
        OffsetTriple o;
        EXPECT_TRUE(ReadObjectOffset(part, -1, -1, o));
        return o;
    }
    static OffsetTriple offsetOfShape(int model, int shape)
    {
        OffsetTriple o;
        EXPECT_TRUE(ReadObjectOffset(-1, model, shape, o));
        return o;
    }
    static std::vector<int> childrenOf(int part)
    {
        std::vector<int> out;
        for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i)
            out.push_back(Qvi_GetChildPartsIndex(part, i));
        return out;
    }
    sora::test::RecordingProgramRequests program;
    std::unique_ptr<ClipboardCommands> clipboard;
    RecordingPartRequests &parts() { return program.partRequests; }
    int target = -1; ///< the part that receives new objects; -1: the current level
};

} // namespace sora::test
