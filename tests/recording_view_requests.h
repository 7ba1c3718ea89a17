/*
 * Lets a test see which view requests were made and steer the answers. Most requests that carry an
 * action are written as text, a name and its arguments, into one ordered list through a private
 * helper, which then runs the test's hook. Menu settings go into maps instead, where a later value
 * replaces an earlier one, and plain queries return public fields and leave no trace. A test sets
 * the answers first, runs the code, then reads the list, the maps or a count by name.
 */
#pragma once
// A stand-in for the owner of ViewRequests: records what is asked, answers
// with values the test sets.

#include "core/start/view_requests.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <map>

namespace sora::test {

class RecordingViewRequests : public ViewRequests {
public:
    bool Viw_CancelTwoPointMode() override { return ask(QStringLiteral("Viw_CancelTwoPointMode"), twoPointOn); }
    void RedrawViewpointMarkers() override { record(QStringLiteral("RedrawViewpointMarkers")); }
    void Viw_RefreshViewDialogs() override { record(QStringLiteral("Viw_RefreshViewDialogs")); }
    void Viw_SaveCurrentView() override { record(QStringLiteral("Viw_SaveCurrentView")); }
    void Mai_FixedViewChange(int preset) override { record(QStringLiteral("Mai_FixedViewChange %1").arg(preset)); }
    void Mai_ViewPointToMenu() override { record(QStringLiteral("Mai_ViewPointToMenu")); }
    void Viw_FillViewList() override { record(QStringLiteral("Viw_FillViewList")); }
    void selectViewListCode(int code) override { record(QStringLiteral("selectViewListCode %1").arg(code)); }
    void resetFixedViewList() override { record(QStringLiteral("resetFixedViewList")); }
    void setFovyMenuCaption(const QString &caption) override { record(QStringLiteral("setFovyMenuCaption ") + caption); }
    void Mai_SetSlider() override { record(QStringLiteral("Mai_SetSlider")); }
    void Viw_SetCenterAndUnit() override { record(QStringLiteral("Viw_SetCenterAndUnit")); }
    void ViewWholeScene() override { record(QStringLiteral("ViewWholeScene")); }
    QSize perspectivePaneSize() const override { return paneSize; }
    void forgetPanePointer() override { record(QStringLiteral("forgetPanePointer")); }
    void stopRotation() override { record(QStringLiteral("stopRotation")); }

    MotionState *motion() override { return motionRecord; }
    bool walkRecording() const override { return recording; }
    bool walkPlayback() const override { return playback; }
    // The text is built before the hook runs, so it holds kind, turn and advance as asked; the
    // view is not in it. `view` goes on by reference, so the hook can change the caller's pose.
    // Without a hook the pose stays as it was and the answer is 0.
    int walkAlong(int kind, ViewPose &view, float turn, float advance) override
    {
        record(QStringLiteral("walkAlong %1 %2 %3").arg(kind).arg(turn).arg(advance));
        return onWalkAlong ? onWalkAlong(kind, view, turn, advance) : 0;
    }
    void WalkThrough_Click() override { record(QStringLiteral("WalkThrough_Click")); }
    void ExitWalkThrough_Click() override { record(QStringLiteral("ExitWalkThrough_Click")); }
    void Mai_SyncWalkMethod() override { record(QStringLiteral("Mai_SyncWalkMethod")); }
    void SetStepThreshold(float centimetres) override { record(QStringLiteral("SetStepThreshold %1").arg(centimetres)); }
    void WalkTurnStepWithDrag() override { record(QStringLiteral("WalkTurnStepWithDrag")); }
    void PlayWalkStepSound(int walkResult, float eyeHeight) override
    {
        record(QStringLiteral("PlayWalkStepSound %1 %2").arg(walkResult).arg(eyeHeight));
    }
    void Ply_RecordView() override { record(QStringLiteral("Ply_RecordView")); }
    void Ply_StopPlay() override { record(QStringLiteral("Ply_StopPlay")); }
    void StopRegister_Click() override { record(QStringLiteral("StopRegister_Click")); }
    void showWalkPaths() override { record(QStringLiteral("showWalkPaths")); }
    void walkPathsChanged(bool chooseLast) override { record(QStringLiteral("walkPathsChanged %1").arg(int(chooseLast))); }
    WalkPaletteView *walkPalette() override { return palette; }
    WalkPlayBoard *walkPlayBoard() override { return board; }
    void enableWalkUndo() override { record(QStringLiteral("enableWalkUndo")); }
    // Kept out of `calls`, so neither count() nor onCall sees menu changes. An id that was never
    // set has no entry, and reading it with operator[] would add one holding false.
    void setMenuEnabled(const QString &id, bool enabled) override { menusEnabled[id] = enabled; }
    void setMenuChecked(const QString &id, bool checked) override { menusChecked[id] = checked; }

    /// How often `call` (its first word) was asked.
    int count(const QString &call) const
    {
        int n = 0;
        // "walkAlong 1 0.5 2" is cut at its first space to "walkAlong". The whole word must match,
        // so arguments play no part.
        for (const QString &c : calls)
            n += c.section(u' ', 0, 0) == call ? 1 : 0;
        return n;
    }

    // What was asked, in order ("name args").
    QStringList calls;
    std::map<QString, bool> menusEnabled; ///< setMenuEnabled, the last value per command
    std::map<QString, bool> menusChecked; ///< setMenuChecked, the last value per command

    // What it answers.
    bool twoPointOn = false; ///< Viw_CancelTwoPointMode's answer
    QSize paneSize;
    // Not owned: the test keeps the object alive for as long as the code under test may ask for
    // it.
    MotionState *motionRecord = nullptr;
    bool recording = false;
    bool playback = false;
    WalkPaletteView *palette = nullptr;
    WalkPlayBoard *board = nullptr;
    std::function<int(int kind, ViewPose &view, float turn, float advance)> onWalkAlong;
    /// Run at each call after it is recorded (a test's own follow-up).
    std::function<void(const QString &call)> onCall;

private:
    void record(const QString &call)
    {
        // Appended before the hook runs, so a hook finds its own call already listed, and requests
        // it makes in turn come after it.
        calls << call;
        if (onCall)
            onCall(call);
    }
    // `answer` is passed by value before the hook runs, so a hook that changes the field affects
    // the next call, not this one.
    bool ask(const QString &call, bool answer)
    {
        record(call);
        return answer;
    }
};

} // namespace sora::test
