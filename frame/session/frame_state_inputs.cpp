/*
 * Answers the program-state switch's questions from live sources: the window layout, the working
 * state, the Qvi clipboard and layer calls, and the program's palette and views. Nothing is
 * cached, so each answer holds only for the moment of the call.
 */
#include "frame_state_inputs.h"

#include "shapes/creation_kinds.h"
#include "core/start/working_state.h"
#include "core/start/palette_requests.h"
#include "core/start/view_requests.h"
#include "views/walk_path_lists.h"
#include "frame/layout/main_window_layout.h"
#include "qvi.h"

namespace sora {

bool FrameStateInputs::navigationPanelShown() const { return m_layout.navigationPanelShown(); }
int FrameStateInputs::paletteType() const { return m_layout.paletteType(); }
int FrameStateInputs::clipObjectKind() const { return m_state.g_ClipObjectKind; }
// Only the answer 1 counts as a filled clipboard; any other value reads as empty.
bool FrameStateInputs::partsClipboardHolds() const { return Qvi_CheckPartsBuffer() == 1; }
bool FrameStateInputs::shapeClipboardHolds() const { return Qvi_CheckShapeBuffer() == 1; }

int FrameStateInputs::partsLayerMode() const { return m_state.g_PartsLayerMode; }

int FrameStateInputs::partsLayerDisplaySwitch(int part) const
{
    // Starts at 0 so that the answer is defined even if the call writes nothing; its return value
    // is not looked at.
    int listed = 0;
    Qvi_GetPartsLayerDispSW(part, listed);
    return listed;
}

int FrameStateInputs::measureClickCount() const { return m_state.measureClickCount; }
int FrameStateInputs::measureClickPane() const { return m_state.measureClickPane; }

int FrameStateInputs::createShapeType() const
{
    const CreationKind *kind = FindCreationKind(m_state.g_PendingCreateKind);
    // A pending kind that is not in the creation table gives -1.
    return kind ? kind->shapeType : -1;
}

int FrameStateInputs::paletteTabPosition() const { return m_program.palette().paletteTabPosition(); }

bool FrameStateInputs::walkRecording() const { return m_program.views().walkRecording(); }

bool FrameStateInputs::walkPlayback() const { return m_program.views().walkPlayback(); }

int FrameStateInputs::walkPathCount() const { return WalkPathCountForCommands(); }

} // namespace sora
