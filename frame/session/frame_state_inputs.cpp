#include "frame_state_inputs.h"

#include "shapes/creation_kinds.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/working_state.h"
#include "views/walk_path_lists.h"
#include "frame/layout/main_window_layout.h"
#include "qvi.h"

namespace sora {

bool FrameStateInputs::navigationPanelShown() const { return m_layout.navigationPanelShown(); }
int FrameStateInputs::paletteType() const { return m_layout.paletteType(); }
int FrameStateInputs::clipObjectKind() const { return m_state.g_ClipObjectKind; }
bool FrameStateInputs::partsClipboardHolds() const { return Qvi_CheckPartsBuffer() == 1; }
bool FrameStateInputs::shapeClipboardHolds() const { return Qvi_CheckShapeBuffer() == 1; }

int FrameStateInputs::partsLayerMode() const { return m_state.g_PartsLayerMode; }

int FrameStateInputs::partsLayerDisplaySwitch(int part) const
{
    int listed = 0;
    Qvi_GetPartsLayerDispSW(part, listed);
    return listed;
}

int FrameStateInputs::measureClickCount() const { return m_state.measureClickCount; }
int FrameStateInputs::measureClickPane() const { return m_state.measureClickPane; }

int FrameStateInputs::createShapeType() const
{
    const CreationKind *kind = FindCreationKind(m_state.g_PendingCreateKind);
    return kind ? kind->shapeType : -1;
}

bool FrameStateInputs::walkRecording() const
{
    const MotionState *m = m_motion ? m_motion() : nullptr;
    return m && m->g_WalkRecording != 0;
}

bool FrameStateInputs::walkPlayback() const
{
    const MotionState *m = m_motion ? m_motion() : nullptr;
    return m && m->g_WalkPlayback;
}

int FrameStateInputs::walkPathCount() const { return WalkPathCountForCommands(); }

} // namespace sora
