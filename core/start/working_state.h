#pragma once
// The program's working state that every new or loaded document starts from
// (selection, editing level, view modes, document record), and the per-run
// folders prepared at the first start. WorkingStateReset puts it back to idle
// in the steps the main window's initialisation calls by letter (A to K);
// because a new and a loaded document go through the same reset, every value
// set here is also the state of a fresh document.

#include "core/start/init_result.h"
#include "core/basics/view_pose.h"

#include "qvi.h"

#include <QPoint>
#include <QString>

#include <array>

namespace sora {

class MainWindowHooks;
class OperationLog;
class QvRegistClass;
class SubsystemHooks;
class TempFolder;

/// The object an undo record concerns: a part, or shape `shape` of group
/// `model`; -1 none. The undo of a paste cuts this object and the undo of a
/// move gives it its saved offset, whatever is selected by then.
struct UndoObject {
    int part = -1;
    int model = -1;
    int shape = -1;
    bool isShape() const { return model >= 0 && shape >= 0; }
    bool isPart() const { return part >= 0; }
    friend bool operator==(const UndoObject &, const UndoObject &) = default;
};

/// The kind of the one undo record (0 none). Every assignment registers an
/// edit, the same kind again included. The edit stays undoable only until a
/// later command switches the program state: the first switch after the
/// registration shows it in the Undo item (commit), a switch of a later
/// command drops it. While a command runs (UndoCommandScope), every switch of
/// that command keeps the edit it registered: a command that switches the
/// state again as it ends (a dialog that closes) does not lose its own undo.
class UndoRecordKind {
public:
    UndoRecordKind &operator=(int kind)
    {
        m_kind = kind;
        m_committed = false;
        m_ofRunningCommand = m_commandDepth > 0;
        return *this;
    }
    operator int() const { return m_kind; }
    /// Called by every program-state switch before the Undo item is set: an
    /// edit committed by an earlier switch is dropped unless the command that
    /// registered it is still running; one registered since is committed and kept.
    void commitOrDrop()
    {
        if (m_committed && !m_ofRunningCommand)
            m_kind = 0;
        m_committed = true;
    }
    /// For the operations that do not wait for a state switch: the record
    /// counts as committed at once, so the next switch drops it.
    void commitNow() { m_committed = true; }

    /// A command starts or ends (see UndoCommandScope); commands may nest,
    /// the outermost one counts.
    void beginCommand()
    {
        if (m_commandDepth++ == 0)
            m_ofRunningCommand = false;
    }
    void endCommand()
    {
        if (m_commandDepth > 0 && --m_commandDepth == 0)
            m_ofRunningCommand = false;
    }

private:
    int m_kind = 0;
    bool m_committed = false;
    int m_commandDepth = 0;
    bool m_ofRunningCommand = false; ///< registered by the command now running
};

/// One user command from its start to its end: the edit it registers keeps
/// its undo through all of the command's own state switches.
class UndoCommandScope {
public:
    explicit UndoCommandScope(UndoRecordKind &kind) : m_kind(kind) { m_kind.beginCommand(); }
    ~UndoCommandScope() { m_kind.endCommand(); }
    UndoCommandScope(const UndoCommandScope &) = delete;
    UndoCommandScope &operator=(const UndoCommandScope &) = delete;

private:
    UndoRecordKind &m_kind;
};

struct WorkingState {
    // ---- selection and editing level (A)
    int g_PerspectiveAxis = 0;
    int g_CurrentLevel = 0;   ///< the part whose children are edited; 0 the whole scene
    int g_AllocateLayer = 0;  ///< the part that receives new objects
    int g_PartsLayerMode = 0; ///< how the floor tabs and layer lists behave: 0 list mode, 1 floor mode
    int g_SelectedParts = -1;
    int g_SelectedModel = -1;
    int g_SelectedShape = -1;
    int g_SelectedShapeType = -1; ///< the selected shape's type code, -1 none
    int g_HandleKind = -1;        ///< handle of the current press: -1 none, 0 move, 1 resize, 2 rotate
    int g_HandleIndex = 0;        ///< which handle the press picked (see Qvi_SelectHandle)
    qint16 g_SizeTiltDrag = 0;    ///< 1: mouse drags may resize and tilt a part; 0: move and turn about Z only
    int g_OpenShapeDialogType = -1;
    int g_MultiSelectGroup = -1;
    /// Set by the commands that give the part receiving a new shape its
    /// instance group: 0 when they had to create and attach a new group (the
    /// parts tree has no node for it yet), 1 when the part had one. The parts
    /// tree's refresh adds the group node only for 0 and puts the flag back to 0.
    qint16 g_ModelAdded = 0;

    // ---- views (B)
    qint16 g_ZoomMode = 0;
    qint16 g_OrthoViewMode = 1;
    qint16 g_PerspectiveViewMode = 8;
    qint16 g_OpenViewDialog = 0;
    qint16 g_ShowAxes = 1;
    qint16 g_ViewDragActive = 0;
    qint16 g_PathEditMode = 0;
    int routeSubdivision = 1; ///< subdivision count of smooth sweep-route segments
    Vector3 g_LightDefaultVector{1, 0, 0};
    ViewPose g_CurrentView;   ///< the current view as the start-up left it
    ViewPose startView;       ///< the main window's copy of the view a document starts with

    // ---- menus (C)
    qint16 g_ToolBarSyncEnabled = -1;

    // ---- document (G)
    UndoRecordKind g_PendingUndoKind;

    // ---- clipboard, delete and undo
    qint16 g_ClipObjectKind = 0;      ///< what the object buffer or the last delete holds: 1 shape, 2 part
    qint16 g_PasteInPlacePending = 0; ///< 2 after a plain cut: the next paste keeps the cut object's place
    qint16 g_ShapeIsNew = 0;          ///< 1 while a just-created shape has not been fixed
    /// The shape the last creation made, which g_ShapeIsNew speaks of: its
    /// group, its index and how many shapes the group held just after it was
    /// made (a delete in the group since then shifts the indexes, and the
    /// mark no longer names it). -1 none.
    struct CreatedShapeMark {
        int model = -1;
        int shape = -1;
        int groupShapeCount = 0;
        /// The creation made the group too: a Cancel that leaves it empty
        /// deletes it. A group that was there before (even empty) stays.
        bool groupMade = true;
        friend bool operator==(const CreatedShapeMark &, const CreatedShapeMark &) = default;
    } g_CreatedShape;
    /// The shape the last creation made is no longer new: a property
    /// dialog's Cancel keeps it. Called when it is confirmed (OK), when the
    /// selection changes and when a document replaces the scene.
    void forgetNewShape()
    {
        g_ShapeIsNew = 0;
        g_CreatedShape = {};
    }
    UndoObject g_UndoObject;          ///< the pasted or moved object (undo kinds 1 and 3)
    qint16 g_TreeUndoActive = 0;      ///< 1 while Undo runs a parts-tree cut or paste
    qint16 g_TreeDragActive = 0;      ///< -1 while the hierarchy window drags one of its own nodes
    QString g_TreeUndoNode;           ///< key of the tree node the undo of a tree cut or paste acts on
    int g_TreeUndoShape = -1;         ///< the pasted shape of a tree paste, -1 after a part paste
    int g_UndoDeleteOwner = -1;       ///< the part that held what the tree deleted, -1 none
    int g_UndoDeleteLevel = -1;       ///< the level to go back to when a tree delete is undone, -1 none
    /// A copy has replaced what the object buffer held: the undo record of a
    /// cut (in the panes, 2, or in the parts tree, 5), which puts that back,
    /// is forgotten.
    void objectBufferReplaced()
    {
        if (g_PendingUndoKind == 2 || g_PendingUndoKind == 5)
            g_PendingUndoKind = 0;
    }
    /// The offset saved before a move, resize or turn (undo kind 3), with the
    /// position in g_CurrentView's eye field; every drag step starts from it.
    Vector3 g_UndoRotation{};
    Vector3 g_UndoSize{1, 1, 1};
    QString g_CurrentFilePath;    ///< empty for an unnamed document
    QString g_CurrentFileComment;
    int g_CurrentFileFlags = 0;
    qint16 g_DocumentModified = 0;
    int g_PendingCreateKind = -1;
    int palTexSizeIndex = 2;      ///< Pal_SizeIndex of the texture palette
    int ActionInProgress = 0;
    int sceneColourCount = 0;     ///< entries of the scene-colour list
    int walkThroughActive = 0;    ///< the main window's walk-through flag
    qint16 g_Printing = 0;        ///< -1 while the print command prints the view
    QPoint g_LastWindowPos;       ///< the window's left and top after its load
    /// Per orthographic pane: -1 once the pane has been painted by the window
    /// (captions, axes and viewpoint marker are drawn), 0 after the New command
    /// until its next paint.
    std::array<qint16, 3> g_PaneMarkersActive{-1, -1, -1};
    /// Non-zero while a print is made: the viewpoint markers are worked out
    /// but not drawn.
    qint16 g_MarkersSuppressed = 0;

    // ---- measuring between two clicks (the main window's public variables)
    qint16 measureClickCount = 0; ///< 0 no point yet, 1 the first point is set
    qint16 measureClickPane = 0;  ///< pane of the first point
    float oldMeasureX = 0, oldMeasureY = 0; ///< the first point, pane pixels
    float MeasureX = 0, MeasureY = 0;       ///< the rubber line's other end, pane pixels

    // ---- per-run folders and constants (J, first start)
    QString g_TempFolder;        ///< the run's private temp folder, no trailing "/"
    QString g_MenuTempFolder;    ///< hand-over folder shared with the launcher and wizards
    QString g_PersonalFolder;    ///< the user's documents folder
    std::array<Vector3, 3> unitAxes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; ///< creation read-out axes

    // ---- final flags (K)
    int partsLayerComboGuard = 0;
    int g_BenchmarkStep = -1;
    int g_LoadPartsLayer_Redraw = -1;
    qint16 g_ControlEventsEnabled = -1; ///< 0 while the program itself sets a control: its event handler returns at once

    // ---- folders the file-name dialogs remember for the run ("" until first used)
    QString g_LastModelFolder;   ///< save-as, save-level, favourites; the file browser shares it
    QString g_LastImageFolder;   ///< image save; the file browser's image mode shares it
    QString g_DxfFolder;         ///< 3D DXF open
    QString g_MovieFolder;       ///< movie output
    QString g_ScriptFolder;      ///< script open
    QString g_SheetMasterFolder; ///< spreadsheet master ("" stands for the install's "sample" folder)
    QString g_OtherFileFolder;   ///< text save and any-file open
    QString g_SoundFileFolder;   ///< sound file
    QString g_ProgramFileFolder; ///< program file
    QString g_RenderFolder;      ///< ray-trace output
    int g_DxfUnit = 1;           ///< unit last chosen in the DXF dialog (Environment "DxfUnit")
};

class WorkingStateReset {
public:
    /// The state to reset, the collaborators it calls; none is owned. `log`
    /// may be null (nothing is logged).
    WorkingStateReset(WorkingState &state, QvRegistClass &regist, TempFolder &tempFolder,
                      const OperationLog *log, MainWindowHooks &window, SubsystemHooks &subsystems);

    /// The hand-over folder below the program's per-user state folder
    /// ("~vostmenu"), shared with the launcher and the wizards across runs.
    static QString menuTempFolderPath();

    /// A: selection and editing level back to the root, in the program and the engine.
    void resetSelection(bool firstStart);
    /// B: view modes and drags to idle; at a reset the previous view-mode menu
    /// marks are removed and the view list, floor tabs and layer combo refilled.
    void resetViews(bool firstStart);
    /// C: tool-bar sync on; the program state back to 0 unless it is 99.
    void resetMenus(bool firstStart);
    /// D: clipboard state and the engine's views back to their defaults.
    void prepareDrawing(bool firstStart);
    /// E: the panes' pixel sizes to the engine.
    void setClipping();
    /// F (first start): the per-load search folders (the current folder, the
    /// install folder, the shipped sound folder when there is one) and the
    /// welcome text.
    void initialisePaths();
    /// G: display-mode checks and the record of an unnamed, unchanged document.
    void resetDocument();
    /// H (first start): joystick settings.
    void readJoystick();
    /// I (first start): the user's file search folders (LoadSearchPaths).
    void loadSearchPaths();
    /// J (first start): the run's private temp folder, the hand-over folder,
    /// the documents folder and the creation axes. A folder that cannot be
    /// created is reported; the steps after J should then not run.
    InitResult createFolders();
    /// K: the final flags.
    void setFinalFlags();

private:
    void log(const QString &line) const;

    WorkingState &m_state;
    QvRegistClass &m_regist;
    TempFolder &m_tempFolder;
    const OperationLog *m_log;
    MainWindowHooks &m_window;
    SubsystemHooks &m_subsystems;
};

} // namespace sora
