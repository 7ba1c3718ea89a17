#pragma once
// What the program-state switch reads from the frame itself: which form the
// side panel has, which palette kind is shown and what the clipboard holds.
// The other subsystems' values keep their defaults until those subsystems
// are built.

#include "core/start/program_requests.h"
#include "frame/state/program_state_inputs.h"

#include <functional>

namespace sora {

class MainWindowLayout;
struct WorkingState;

class FrameStateInputs : public ProgramStateInputs {
public:
    /// None is owned; all must outlive the object. `state` holds the
    /// clipboard kind, `program` answers whether the parts window is shown,
    /// the palette's tab and the walk's recording and play-back.
    FrameStateInputs(const MainWindowLayout &layout, const WorkingState &state, ProgramRequests &program)
        : m_layout(layout)
        , m_state(state)
        , m_program(program)
    {
    }

    bool navigationPanelShown() const override;
    int paletteType() const override;
    bool partsWindowShown() const override { return m_program.partsWindowShown(); }
    /// `shown` answers g_FileBrowserOpen (empty: never open).
    void setFileBrowserShown(std::function<bool()> shown) { m_fileBrowserShown = std::move(shown); }
    bool fileBrowserShown() const override { return m_fileBrowserShown && m_fileBrowserShown(); }
    int paletteTabPosition() const override;
    int clipObjectKind() const override;
    bool partsClipboardHolds() const override;
    bool shapeClipboardHolds() const override;
    int partsLayerMode() const override;
    int partsLayerDisplaySwitch(int part) const override;
    int measureClickCount() const override;
    int measureClickPane() const override;
    /// The shape type of the creation kind pending (-1 none).
    int createShapeType() const override;
    bool walkRecording() const override;
    bool walkPlayback() const override;
    int walkPathCount() const override;
    /// `id` answers g_WizardID of the hand-over (empty: 0).
    void setWizardId(std::function<int()> id) { m_wizardId = std::move(id); }
    int wizardId() const override { return m_wizardId ? m_wizardId() : 0; }

private:
    const MainWindowLayout &m_layout;
    const WorkingState &m_state;
    ProgramRequests &m_program;
    std::function<bool()> m_fileBrowserShown;
    std::function<int()> m_wizardId;
};

} // namespace sora
