/*
 * Turns the engine's stored handle, display and listing switches of a part into 0 or 1 answers and
 * back. The methods without a part argument look up the selected part at each call and pass it to
 * the ones that take a part, so both routes follow one rule. Nothing is cached here: the answers
 * come from the engine, and only the selection and the size-tilt switch come from the shared
 * state.
 */
#include "level_switches.h"

#include "core/start/working_state.h"
#include "qvi.h"

namespace sora {

namespace {

constexpr int kAllAxes = 7;
constexpr int kVerticalAxis = 4;

} // namespace

PartSwitches::PartSwitches(const WorkingState &state) : m_state(state) {}

int PartSwitches::selectedPart() const { return m_state.g_SelectedParts; }

void PartSwitches::SetPartHandleControl(int part) const
{
    int move = kAllAxes, rotate = kAllAxes, size = kAllAxes;
    if (Qvi_GetPartsHandleControlSW(part, move, rotate, size) != 0)
        return;
    const int sizeTilt = m_state.g_SizeTiltDrag != 0 ? 1 : 0;
    // Stored 7, 7, 7 goes live as 7, 4, 0 while the switch is 0 and unchanged while it is 1. A
    // stored 0 for turning stays 0, so a locked part gains no turning handle.
    if (rotate > 0 && sizeTilt == 0)
        rotate = kVerticalAxis;
    size *= sizeTilt;
    Qvi_SetHandleControlSW(move, rotate, size);
}

int PartSwitches::Prt_IsPartLocked() const { return isLocked(selectedPart()); }

void PartSwitches::Prt_SetPartLock(int lock) const { setLock(selectedPart(), lock); }

int PartSwitches::Prt_GetPartDisplay() const { return isDisplayed(selectedPart()); }

void PartSwitches::Prt_SetPartDisplay(int show) const { setDisplayed(selectedPart(), show); }

int PartSwitches::Prt_GetPartLayerListing() const { return isLayerListed(selectedPart()); }

int PartSwitches::isLocked(int part) const
{
    if (part == -1)
        return 0;
    int move = kAllAxes, rotate = kAllAxes, size = kAllAxes;
    if (Qvi_GetPartsHandleControlSW(part, move, rotate, size) != 0)
        return 0;
    return (move == 0 && rotate == 0 && size == 0) ? 1 : 0;
}

void PartSwitches::setLock(int part, int lock) const
{
    if (part == -1)
        return;
    const int mask = lock != 0 ? 0 : kAllAxes;
    if (Qvi_SetPartsHandleControlSW(part, mask, mask, mask) != 0)
        return;
    if (part == selectedPart())
        SetPartHandleControl(part);
}

int PartSwitches::isDisplayed(int part) const
{
    if (part == -1)
        return 1;
    // Starts at 1, so a call that leaves it untouched reads as displayed.
    int displayed = 1;
    Qvi_GetPartsDisp(part, displayed);
    return displayed != 0 ? 1 : 0;
}

void PartSwitches::setDisplayed(int part, int show) const
{
    if (part == -1)
        return;
    Qvi_SetPartsDisp(part, show != 0 ? 1 : 0);
}

int PartSwitches::isLayerListed(int part) const
{
    if (part == -1)
        return 0;
    int listed = 0;
    Qvi_GetPartsLayerDispSW(part, listed);
    return listed != 0 ? 1 : 0;
}

} // namespace sora
