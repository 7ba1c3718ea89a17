#pragma once
// What the program-state switch reads from the subsystems that own it: open
// windows, walk recording and play-back, the palette, the parts layers, the
// wizards' parts and the measure line. Read-only. Each default answers as a
// program where that subsystem has nothing open and nothing to say would: a
// subsystem that is built overrides the members it owns (its own flags), and
// the engine-backed members answer from the document.

#include <QString>

namespace sora {

class ProgramStateInputs {
public:
    virtual ~ProgramStateInputs() = default;

    // ---- parts hierarchy
    /// g_PartsWindowShown: the parts-hierarchy window is open.
    virtual bool partsWindowShown() const { return false; }
    /// g_PartsLayerMode: 0 the level combo box is in use, 1 the layer combo box.
    virtual int partsLayerMode() const { return 0; }
    /// PartHasShapes: true when the part's own instance group holds a shape,
    /// else when one of its child parts (and so on down) does. False for a
    /// part that does not exist. The default asks the engine.
    virtual bool partHasShapes(int part) const;

    // ---- views and walk-through
    /// g_WalkRecording: a walk path is being recorded.
    virtual bool walkRecording() const { return false; }
    /// g_WalkPlayback: a walk path is being played back.
    virtual bool walkPlayback() const { return false; }
    /// The number of walk paths of the document, the built-in turn-round path
    /// included. The default: 0 (the document holds no walk paths yet).
    virtual int walkPathCount() const { return 0; }

    // ---- palette panel and navigation
    /// g_NavigationPanelShown: the navigation panel is shown in place of the
    /// shape-creation palette.
    virtual bool navigationPanelShown() const { return false; }
    /// PaletteType of the main window: 1 colours, 2 textures, 3 parts ... (0 none).
    virtual int paletteType() const { return 0; }
    /// GetPalInfoTabpos: the tab position of the current palette.
    virtual int paletteTabPosition() const { return 0; }

    // ---- part libraries and file browsing
    /// g_FileBrowserShown: the file browser is open.
    virtual bool fileBrowserShown() const { return false; }

    // ---- wizards
    /// g_WizardID: the wizard this run was started from or returned from (0 none).
    virtual int wizardId() const { return 0; }
    /// How many parts of the document a wizard made; 0 for an id of 0 or less
    /// (no wizard). The default counts the engine's parts at every level.
    virtual int wizardPartsCount(int wizardId) const;
    /// How many parts of the document any wizard made. The default counts the
    /// engine's parts at every level.
    virtual int allWizardPartsCount() const;
    /// The display name of a wizard in the installed wizard list; empty when
    /// the list does not know the id. The default asks the engine's list.
    virtual QString wizardName(int wizardId) const;
    /// True when a part of the document, at any level, was made by a wizard
    /// the installed list knows by name. The default walks the engine's parts
    /// and asks wizardName for each wizard id above 0.
    virtual bool hasKnownWizardPart() const;

    // ---- editing: clipboard and creation
    /// g_ClipObjectKind: what was cut or copied last (1 a shape, 2 a part, 0 nothing).
    virtual int clipObjectKind() const { return 0; }
    /// Qvi_CheckPartsBuffer() is 1: the engine's parts clipboard holds a part.
    /// The default: false (the engine keeps no clipboard yet).
    virtual bool partsClipboardHolds() const { return false; }
    /// Qvi_CheckShapeBuffer() is 1: the engine's shape clipboard holds a shape.
    /// The default: false (the engine keeps no clipboard yet).
    virtual bool shapeClipboardHolds() const { return false; }
    /// g_CreateShapeType: the shape type the next drag creates (-1 none).
    virtual int createShapeType() const { return -1; }
    /// The layer-display switch of `part` (Qvi_GetPartsLayerDispSW): 1 when
    /// the part is listed in the layer list. Only asked for a part above -1.
    /// The default: 0 (the engine keeps no layer switches yet).
    virtual int partsLayerDisplaySwitch(int /*part*/) const { return 0; }

    // ---- drawing panes: the measure line
    /// measureClickCount: 1 while the first point of a measurement is set.
    virtual int measureClickCount() const { return 0; }
    /// measureClickPane: the pane of the first measure point.
    virtual int measureClickPane() const { return 0; }
};

} // namespace sora
