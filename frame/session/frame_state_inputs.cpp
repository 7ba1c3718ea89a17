#include "frame_state_inputs.h"

#include "frame/layout/main_window_layout.h"

namespace sora {

bool FrameStateInputs::navigationPanelShown() const { return m_layout.navigationPanelShown(); }
int FrameStateInputs::paletteType() const { return m_layout.paletteType(); }

} // namespace sora
