#pragma once
// What the program-state switch reads from the frame itself: which form the
// side panel has and which palette kind is shown. The other subsystems'
// values keep their defaults until those subsystems are built.

#include "frame/program_state_inputs.h"

namespace sora {

class MainWindowLayout;

class FrameStateInputs : public ProgramStateInputs {
public:
    /// The layout must outlive the object.
    explicit FrameStateInputs(const MainWindowLayout &layout) : m_layout(layout) {}

    bool navigationPanelShown() const override;
    int paletteType() const override;

private:
    const MainWindowLayout &m_layout;
};

} // namespace sora
