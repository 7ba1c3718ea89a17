#pragma once
// What the program-state switch reads from the frame itself: which form the
// side panel has and which palette kind is shown. The other subsystems'
// values keep their defaults until those subsystems are built.

#include "frame/state/program_state_inputs.h"

#include <functional>

namespace sora {

class MainWindowLayout;

class FrameStateInputs : public ProgramStateInputs {
public:
    /// The layout must outlive the object.
    /// `partsWindowShown` answers g_PartsWindowShown (empty: never shown).
    explicit FrameStateInputs(const MainWindowLayout &layout, std::function<bool()> partsWindowShown = {})
        : m_layout(layout)
        , m_partsWindowShown(std::move(partsWindowShown))
    {
    }

    bool navigationPanelShown() const override;
    int paletteType() const override;
    bool partsWindowShown() const override { return m_partsWindowShown && m_partsWindowShown(); }

private:
    const MainWindowLayout &m_layout;
    std::function<bool()> m_partsWindowShown;
};

} // namespace sora
