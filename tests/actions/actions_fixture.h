#pragma once
// A fresh engine, one cuboid part and an action-page editor over it, with
// the program's requests and the message boxes recorded. The timeline runs
// at 4 frames per second with columns 8 pixels wide, so column c starts at
// content x 8c and stands for c/4 seconds.

#include "engine/api/api_fixture.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "actions/part_action_editor.h"

#include <memory>
#include <vector>

namespace sora::test {

inline constexpr int kCell = 8;

/// The pose given to key i of a test action: location (100 i, 0, 0), turned i degrees about Z, size 1.
inline OffsetTriple keyPose(int i)
{
    OffsetTriple p;
    p.location = {100.0f * float(i), 0, 0};
    p.rotation = {0, 0, float(i)};
    return p;
}

inline OffsetTriple pose(Vector3 location, Vector3 rotation = {}, Vector3 size = {1, 1, 1})
{
    OffsetTriple p;
    p.location = location;
    p.rotation = rotation;
    p.size = size;
    return p;
}

class ActionEditorTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        part = addCuboidPart(0, {1000, 2000, 0});
        model = Qvi_GetPartsModelIndex(part);
        PartActionEditorHooks hooks(program);
        hooks.hideWindow = [this] { ++hidden; };
        hooks.showWindow = [this] { ++shown; };
        hooks.setStatusText = [this](const QString &text) { status = text; };
        editor = std::make_unique<PartActionEditor>(hooks, messages);
        editor->setCellSize(kCell, 12);
    }

    /// Gives the part an action whose keys stand at `times` (the first must
    /// be 0), key i posed keyPose(i).
    void giveAction(const std::vector<float> &times, int type = 1, int loops = 1, int sound = 0)
    {
        ASSERT_EQ(Qvi_CreateNewAction(model), 0);
        ASSERT_EQ(Qvi_SetActionNum(model, int(times.size())), 0);
        for (size_t i = 0; i < times.size(); ++i) {
            const OffsetTriple p = keyPose(int(i));
            ASSERT_EQ(Qvi_SetActionOffset(model, int(i), times[i], p.location, p.rotation, p.size), 0);
        }
        ASSERT_EQ(Qvi_SetActionType(model, type, loops), 0);
        ASSERT_EQ(Qvi_SetSoundSwitch(model, sound), 0);
    }

    /// giveAction, then the editor loads the part.
    void load(const std::vector<float> &times)
    {
        giveAction(times);
        ASSERT_TRUE(editor->LoadPartAction(part));
    }

    /// A press in the middle of column `column` (window x; no scrolling).
    void pressColumn(int column, bool shift = false) { editor->press(column * kCell + kCell / 2, shift); }

    std::vector<float> times() const
    {
        std::vector<float> t;
        for (const ActionKey &k : editor->Keys())
            t.push_back(k.time);
        return t;
    }

    /// The key times the engine holds.
    std::vector<float> engineTimes() const
    {
        std::vector<float> t;
        const int n = Qvi_GetActionNum(model);
        for (int i = 0; i < n; ++i) {
            float time = -1;
            Vector3 l, r, s;
            Qvi_GetActionOffset(model, i, time, l, r, s);
            t.push_back(time);
        }
        return t;
    }

    OffsetTriple partOffset() const
    {
        OffsetTriple o;
        Qvi_GetPartsOffset(part, o.location, o.rotation, o.size);
        return o;
    }

    RecordingProgramRequests program;
    RecordingPresenter messages;
    std::unique_ptr<PartActionEditor> editor;
    int part = -1;
    int model = -1;
    int hidden = 0;
    int shown = 0;
    QString status;
};

inline void expectPose(const OffsetTriple &a, const OffsetTriple &b, float eps = 1e-3f)
{
    expectVec(a.location, b.location, eps);
    expectVec(a.rotation, b.rotation, eps);
    expectVec(a.size, b.size, eps);
}

} // namespace sora::test
