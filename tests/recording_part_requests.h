/*
 * Lets code that sends part requests run in a test without their real owner. A request that
 * changes something is stored in a public list or counter, or just logged, and goes to onCall as
 * text with its arguments, so one trace holds the order across different requests. Const queries
 * answer from plain fields or a callback and leave no trace. Callbacks of recorded requests run
 * after the record is made, so whatever they ask in turn comes later in the trace.
 */
#pragma once
// A stand-in for the owner of PartRequests: records what is asked, answers
// with values the test sets.

#include "panes/drop_placement.h"
#include "core/start/part_requests.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace sora::test {

// A test sets the answers and callbacks before it runs the code it checks, and reads the lists
// afterwards. Nothing here resets them, so a check on a single step clears the list first or
// compares with the earlier count.
class RecordingPartRequests : public PartRequests {
public:
    // Keeps the part number and collects no walls; the answer of Prt_FitWalls does not depend on
    // it.
    void Prt_CollectWallsAtPart(int part) override
    {
        wallsCollected.push_back(part);
        log(QStringLiteral("Prt_CollectWallsAtPart(%1)").arg(part));
    }
    // Counted and logged whatever the answer is. Without onFitWalls the three vectors come back
    // unchanged even when fitsWalls is true, so a test that needs a fitted position must write it
    // in the callback.
    bool Prt_FitWalls(Vector3 &position, Vector3 &rotation, Vector3 &size) override
    {
        ++wallFits;
        log(QStringLiteral("Prt_FitWalls"));
        return onFitWalls ? onFitWalls(position, rotation, size) : fitsWalls;
    }
    // Puts nothing back: values that onFitWalls changed stay changed unless the test restores
    // them.
    void Prt_RestoreFittedWalls() override
    {
        ++wallRestores;
        log(QStringLiteral("Prt_RestoreFittedWalls"));
    }

    void clearWallList() override
    {
        ++wallListClears;
        log(QStringLiteral("clearWallList"));
    }

    void SetPartHandleControl(int part) override
    {
        handleParts.push_back(part);
        log(QStringLiteral("SetPartHandleControl(%1)").arg(part));
    }
    void Prt_UpdatePasteShift() override
    {
        ++pasteShiftUpdates;
        log(QStringLiteral("Prt_UpdatePasteShift"));
    }
    // The three values form one entry, so a test can compare the whole reference: {2, 0, 1} is
    // logged as Prt_StartPasteShift(2,0,1).
    void Prt_StartPasteShift(int part, int model, int shape) override
    {
        pasteReferences.push_back({part, model, shape});
        log(QStringLiteral("Prt_StartPasteShift(%1,%2,%3)").arg(part).arg(model).arg(shape));
    }
    void Prt_ApplyPasteShift() override
    {
        ++pasteShiftsApplied;
        log(QStringLiteral("Prt_ApplyPasteShift"));
    }
    void Prt_PrepareCutPaste() override
    {
        ++cutPastesPrepared;
        log(QStringLiteral("Prt_PrepareCutPaste"));
    }
    void Prt_RefreshEditDialog() override
    {
        ++editDialogRefreshes;
        log(QStringLiteral("Prt_RefreshEditDialog"));
    }
    bool isPartLocked() const override { return partLocked; }
    bool isShapeLocked() const override { return shapeLocked; }
    bool placementEditorOpen() const override { return placementEditor; }

    // Once onTargetParts is set, targetPart is ignored. The callback is asked at each call, so its
    // answer can change during a test.
    int Mdl_GetTargetParts() const override { return onTargetParts ? onTargetParts() : targetPart; }
    // The level is recorded but does not change what the queries answer; a test that needs it
    // applied does that in onDispSelectLevel. The bool is logged as 1 or 0, so level 2 with
    // drawing reads Mai_DispSelectLevel(2,1).
    void Mai_DispSelectLevel(int level, bool draw) override
    {
        levelsShown.emplace_back(level, draw);
        log(QStringLiteral("Mai_DispSelectLevel(%1,%2)").arg(level).arg(draw));
        if (onDispSelectLevel)
            onDispSelectLevel(level, draw);
    }
    // Logged before onMoveUp runs, so if the callback shows another level, the trace has the click
    // first and Mai_DispSelectLevel after it.
    void MoveUpMenu_Click(int index) override
    {
        moveUps.push_back(index);
        log(QStringLiteral("MoveUpMenu_Click(%1)").arg(index));
        if (onMoveUp)
            onMoveUp(index);
    }
    int partsLayerMode() const override { return layerMode; }
    int allocationComboPart() const override { return allocationPart; }
    void FillPartsLayerCombo() override
    {
        ++layerListRefills;
        log(QStringLiteral("FillPartsLayerCombo"));
    }
    void SelectPartsLayer(int part) override
    {
        partsLayers.push_back(part);
        log(QStringLiteral("SelectPartsLayer(%1)").arg(part));
    }
    // Does not touch allocationPart, so allocationComboPart keeps its old answer until the test
    // sets the field.
    void SelectAllocationLayer(int part) override
    {
        allocationLayers.push_back(part);
        log(QStringLiteral("SelectAllocationLayer(%1)").arg(part));
    }
    void SelectLayerFromEnd(int tab) override
    {
        layersFromEnd.push_back(tab);
        log(QStringLiteral("SelectLayerFromEnd(%1)").arg(tab));
    }
    void RenamePartsLayerEntry(int part) override
    {
        renamedLayers.push_back(part);
        log(QStringLiteral("RenamePartsLayerEntry(%1)").arg(part));
    }

    void FloorTabOfPart(const QString &caption, bool select) override
    {
        floorTabsOfParts.push_back({caption, select});
        log(QStringLiteral("FloorTabOfPart(%1,%2)").arg(caption).arg(select));
    }
    void EnableFloorTabs(bool enabled) override
    {
        floorTabsEnabled.push_back(enabled);
        log(QStringLiteral("EnableFloorTabs(%1)").arg(enabled));
    }
    // Suspends and resumes are counted apart, and nesting is not checked. Equal counts show that
    // they balance; whether each suspend came before its resume can be seen through onCall.
    void SuspendFloorTabs() override
    {
        ++floorTabSuspends;
        log(QStringLiteral("SuspendFloorTabs"));
    }
    void ResumeFloorTabs() override
    {
        ++floorTabResumes;
        log(QStringLiteral("ResumeFloorTabs"));
    }
    void PartsDispModeSelect_Click(int mode) override
    {
        levelDisplayModes.push_back(mode);
        log(QStringLiteral("PartsDispModeSelect_Click(%1)").arg(mode));
    }
    // Counted in layerListsRefreshed; the similar layerListRefills belongs to FillPartsLayerCombo.
    void refreshLayerLists() override
    {
        ++layerListsRefreshed;
        log(QStringLiteral("refreshLayerLists"));
    }

    void Lev_RefreshPartsIcons(int level, int part) override
    {
        treeIcons.emplace_back(level, part);
        log(QStringLiteral("Lev_RefreshPartsIcons(%1,%2)").arg(level).arg(part));
    }
    void Lev_RebuildTreeAtLevel(int level) override
    {
        treeRebuilds.push_back(level);
        log(QStringLiteral("Lev_RebuildTreeAtLevel(%1)").arg(level));
    }

    // No list keeps this request, so a test that checks it must set onCall beforehand.
    void Lev_AddChildPartsNode(int parent, int child, const QString &name) override
    {
        log(QStringLiteral("Lev_AddChildPartsNode(%1,%2,%3)").arg(parent).arg(child).arg(name));
    }

    // This request and those after it, down to Lev_UndoDelete, are logged and not stored, so they
    // too are lost when onCall is empty.
    void Lev_UpdateMenuState(int shapeFlag) override { log(QStringLiteral("Lev_UpdateMenuState(%1)").arg(shapeFlag)); }
    void Lev_RefreshSelectedGroupShapes() override { log(QStringLiteral("Lev_RefreshSelectedGroupShapes")); }
    void Lev_RemovePartsNode() override { log(QStringLiteral("Lev_RemovePartsNode")); }
    void Lev_RefreshCurrentModelNodes() override { log(QStringLiteral("Lev_RefreshCurrentModelNodes")); }
    void Lev_RefreshTree() override { log(QStringLiteral("Lev_RefreshTree")); }
    void Qvb_Cut() override { log(QStringLiteral("Qvb_Cut")); }
    void Qvb_Paste() override { log(QStringLiteral("Qvb_Paste")); }
    void Lev_UndoDelete() override { log(QStringLiteral("Lev_UndoDelete")); }

    PlacementBase placementBase() const override { return base; }
    void Mai_CancelModelCreate(int doSelectOff) override
    {
        creationCancels.push_back(doSelectOff);
        log(QStringLiteral("Mai_CancelModelCreate(%1)").arg(doSelectOff));
    }
    void ActivateClickedObject() override
    {
        ++clickActivations;
        log(QStringLiteral("ActivateClickedObject"));
    }

    // What was asked.
    std::vector<int> wallsCollected; ///< Prt_CollectWallsAtPart
    // Counts attempts, including those answered with false.
    int wallFits = 0;
    int wallRestores = 0;
    int wallListClears = 0;
    std::vector<int> handleParts; ///< SetPartHandleControl
    int pasteShiftUpdates = 0;
    // The middle value comes from the parameter named model.
    std::vector<std::array<int, 3>> pasteReferences; ///< Prt_StartPasteShift (part, group, shape)
    int pasteShiftsApplied = 0;                      ///< Prt_ApplyPasteShift
    int cutPastesPrepared = 0;                       ///< Prt_PrepareCutPaste
    int editDialogRefreshes = 0;
    // Repeats are kept, so back() is the level asked for last; the list is empty until the first
    // request.
    std::vector<std::pair<int, bool>> levelsShown; ///< Mai_DispSelectLevel (level, draw)
    std::vector<int> moveUps;                      ///< MoveUpMenu_Click
    int layerListRefills = 0;                      ///< FillPartsLayerCombo
    std::vector<int> partsLayers;                  ///< SelectPartsLayer
    std::vector<int> allocationLayers;             ///< SelectAllocationLayer
    std::vector<int> layersFromEnd;                ///< SelectLayerFromEnd
    std::vector<int> renamedLayers;                ///< RenamePartsLayerEntry
    int layerListsRefreshed = 0;                   ///< refreshLayerLists
    std::vector<std::pair<QString, bool>> floorTabsOfParts; ///< FloorTabOfPart (caption, select)
    std::vector<bool> floorTabsEnabled;            ///< EnableFloorTabs
    int floorTabSuspends = 0;                      ///< SuspendFloorTabs
    int floorTabResumes = 0;                       ///< ResumeFloorTabs
    std::vector<int> levelDisplayModes;            ///< PartsDispModeSelect_Click
    // Both values are ints, so a swapped pair in a test would compile; the level comes first.
    std::vector<std::pair<int, int>> treeIcons;    ///< Lev_RefreshPartsIcons (level, part)
    std::vector<int> treeRebuilds;                 ///< Lev_RebuildTreeAtLevel
    std::vector<int> creationCancels;              ///< Mai_CancelModelCreate
    int clickActivations = 0;

    // What is answered.
    bool fitsWalls = false;
    bool partLocked = false;
    bool shapeLocked = false;
    bool placementEditor = false;
    // Negative by default, like allocationPart, so a test that needs an existing part must set it.
    int targetPart = -1;
    int layerMode = 0;
    int allocationPart = -1; ///< allocationComboPart
    // Default-constructed; a test whose result depends on the placement sets it first.
    PlacementBase base;

    /// Answers Prt_FitWalls in place of `fitsWalls` (it may turn `rotation`).
    std::function<bool(Vector3 &position, Vector3 &rotation, Vector3 &size)> onFitWalls;
    /// Runs at each Mai_DispSelectLevel, for tests whose editing level lives elsewhere.
    std::function<void(int level, bool draw)> onDispSelectLevel;
    /// Runs at each MoveUpMenu_Click, for tests whose editing level lives elsewhere.
    std::function<void(int index)> onMoveUp;
    /// Answers Mdl_GetTargetParts in place of `targetPart`.
    std::function<int()> onTargetParts;
    /// Hears every request that changes something, by name and arguments, in order.
    std::function<void(const QString &call)> onCall;

private:
    // Not const, so the const queries cannot call it. The methods that store a request do so
    // before they call it, so onCall already finds that request in the lists and counters.
    void log(const QString &call)
    {
        // Calling an empty std::function throws std::bad_function_call, so tests without a
        // listener need this check.
        if (onCall)
            onCall(call);
    }
};

} // namespace sora::test
