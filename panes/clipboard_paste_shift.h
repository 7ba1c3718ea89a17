#pragma once
// The paste shift: successive pastes of one buffer content are laid out in a
// row. A copy or cut takes the object's offset as the reference and a default
// shift (the object's own width and depth when it fits in one grid interval,
// else one interval); every paste goes to the reference plus the shift and
// becomes the new reference; moving a pasted copy by hand teaches the shift
// the user's spacing, rotation and size ratio.

#include "qvi.h"

namespace sora {

struct WorkingState;

/// Location, rotation (degrees) and size of a part or shape.
struct OffsetTriple {
    Vector3 location{};
    Vector3 rotation{};
    Vector3 size{1, 1, 1};
};

/// Reads the offset of a part (part >= 0) or of shape `shape` of `model`;
/// false when the object does not exist.
bool ReadObjectOffset(int part, int model, int shape, OffsetTriple &offset);
/// Writes it back; false when the object does not exist.
bool WriteObjectOffset(int part, int model, int shape, OffsetTriple offset);

class PasteShift {
public:
    /// `state` gives the selection the shift reads and writes; not owned.
    explicit PasteShift(WorkingState &state) : m_state(state) {}

    /// Prt_StartPasteShift: the offset of the part (`part` != -1), else of
    /// shape `shape` of `model`, becomes the reference; the shift is the
    /// default one.
    void Prt_StartPasteShift(int part, int model, int shape);
    /// Prt_UpdatePasteShift: while a reference is held, the shift becomes the
    /// selection's present offset against the reference (location and
    /// rotation as differences, size as a ratio; a reference size of 0 on an
    /// axis gives the ratio 1 there).
    void Prt_UpdatePasteShift();
    /// Prt_ApplyPasteShift: the selection (just pasted) goes to the last
    /// paste's offset plus the shift, which becomes the new reference.
    void Prt_ApplyPasteShift();
    /// Prt_PrepareCutPaste: the last pasted copy is being cut: the reference
    /// steps back by the shift, so that the next paste lands where it was.
    void Prt_PrepareCutPaste();
    /// No reference any more (a selection ended, a delete): moves of other
    /// objects no longer teach the shift.
    void clear() { m_shiftState = 0; }
    /// Everything back to the state of a fresh document.
    void reset();

    /// g_PasteShiftState: 0 no reference, 1 taken by a copy or cut, 2 pasted.
    int shiftState() const { return m_shiftState; }
    const OffsetTriple &reference() const { return m_reference; }
    const OffsetTriple &current() const { return m_current; }
    /// The shift: location and rotation deltas, size ratio.
    const OffsetTriple &shift() const { return m_shift; }

private:
    WorkingState &m_state;
    OffsetTriple m_reference;
    OffsetTriple m_current;
    OffsetTriple m_shift;
    int m_shiftState = 0;
};

} // namespace sora
