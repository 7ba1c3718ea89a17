#pragma once
// The switches the engine keeps for a part, as the part property dialog, the
// pop-up menu and the Edit menu see them through the selected part: the lock
// (its three handle switches), the display switch and the layer-listing
// switch; and the rule that turns a part's stored handle switches into the
// live switches of the selection's handles.

namespace sora {

struct WorkingState;

class PartSwitches {
public:
    /// `state` names the selected part (g_SelectedParts) and holds
    /// g_SizeTiltDrag; not owned.
    explicit PartSwitches(const WorkingState &state);

    /// SetPartHandleControl: the part's stored switches become the live
    /// handles, cut while g_SizeTiltDrag is 0: a turning switch becomes 4
    /// (about the vertical axis only) and the size switch 0.
    void SetPartHandleControl(int part) const;

    /// Prt_IsPartLocked: 1 when all three stored handle switches of the
    /// selected part are 0; 0 otherwise and without a selected part.
    int Prt_IsPartLocked() const;
    /// Prt_SetPartLock: `lock` non-zero stores 0, 0, 0, else 7, 7, 7; then the
    /// live handles follow (SetPartHandleControl). Nothing without a selected part.
    void Prt_SetPartLock(int lock) const;
    /// Prt_GetPartDisplay: 1 when the selected part is drawn, else 0; 1 without a selected part.
    int Prt_GetPartDisplay() const;
    /// Prt_SetPartDisplay: stores 1 when `show` is non-zero, else 0.
    void Prt_SetPartDisplay(int show) const;
    /// Prt_GetPartLayerListing: 1 when the selected part is offered as a
    /// layer, else 0; 0 without a selected part.
    int Prt_GetPartLayerListing() const;

    /// The same switches of a given part (a dialog stays with the part it was
    /// opened for): 0 for a bad part or -1 (displayed: 1). A lock sets the
    /// live handles only while the part is the selected one.
    int isLocked(int part) const;
    void setLock(int part, int lock) const;
    int isDisplayed(int part) const;
    void setDisplayed(int part, int show) const;
    int isLayerListed(int part) const;

private:
    int selectedPart() const;

    const WorkingState &m_state;
};

} // namespace sora
