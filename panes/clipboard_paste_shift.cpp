/*
 * Keeps a reference, a current offset and a shift, from which the place of the next paste is
 * worked out. Starting fixes the reference and a default shift, updating measures the shift anew
 * from the selection, applying advances by it, and preparing a cut takes one advance back.
 * Locations and rotations add while sizes multiply. Applying writes to whatever is selected, so
 * the pasted copy must be selected first.
 */
#include "panes/clipboard_paste_shift.h"

#include "core/start/working_state.h"

namespace sora {

namespace {

float ratio(float current, float reference) { return reference == 0.0f ? 1.0f : current / reference; }
// Inverse of the size step in a paste. A factor of 0 cannot be divided out, so the size then stays
// as it is.
float unscale(float current, float ratio) { return ratio == 0.0f ? current : current / ratio; }

} // namespace

bool ReadObjectOffset(int part, int model, int shape, OffsetTriple &o)
{
    if (part != -1)
        return Qvi_GetPartsOffset(part, o.location, o.rotation, o.size) == 0;
    return model >= 0 && shape >= 0 && Qvi_GetShapeOffset(model, shape, o.location, o.rotation, o.size) == 0;
}

bool WriteObjectOffset(int part, int model, int shape, OffsetTriple o)
{
    if (part != -1)
        return Qvi_SetPartsOffset(part, o.location, o.rotation, o.size) == 0;
    return model >= 0 && shape >= 0 && Qvi_SetShapeOffset(model, shape, o.location, o.rotation, o.size) == 0;
}

void PasteShift::Prt_StartPasteShift(int part, int model, int shape)
{
    OffsetTriple offset;
    if (!ReadObjectOffset(part, model, shape, offset))
        offset = {};
    m_reference = offset;
    m_current = offset;

    float grid = 0;
    Qvi_GetGridInterval(grid);
    float width = offset.size.x;
    float depth = offset.size.y;
    if (part != -1) {
        // A part's size is a scale factor: its extent is its box times the factor.
        Vector3 low, high;
        Qvi_GetPartsBoundary(part, 2, low);
        Qvi_GetPartsBoundary(part, 3, high);
        width = (high.x - low.x) * offset.size.x;
        depth = (high.y - low.y) * offset.size.y;
    }
    // Both extents must fit, or neither is used: with a grid of 1000, a 600 by 400 object shifts
    // by (600, 400), but a 600 by 1200 one by (1000, 1000).
    const bool fits = width <= grid && depth <= grid;
    m_shift.location = fits ? Vector3{width, depth, 0} : Vector3{grid, grid, 0};
    m_shift.rotation = {0, 0, 0};
    m_shift.size = {1, 1, 1};
    m_shiftState = 1;
}

void PasteShift::Prt_UpdatePasteShift()
{
    if (m_shiftState <= 0)
        return;
    const WorkingState &st = m_state;
    OffsetTriple now;
    if (!ReadObjectOffset(st.g_SelectedParts, st.g_SelectedModel, st.g_SelectedShape, now))
        return;
    // The next paste advances from this place, so it continues from where the user left the copy.
    m_current = now;
    m_shift.location = now.location - m_reference.location;
    m_shift.rotation = now.rotation - m_reference.rotation;
    m_shift.size = {ratio(now.size.x, m_reference.size.x), ratio(now.size.y, m_reference.size.y),
                    ratio(now.size.z, m_reference.size.z)};
}

void PasteShift::Prt_ApplyPasteShift()
{
    m_reference = m_current;
    m_current.location = m_reference.location + m_shift.location;
    m_current.rotation = m_reference.rotation + m_shift.rotation;
    m_current.size = {m_reference.size.x * m_shift.size.x, m_reference.size.y * m_shift.size.y,
                      m_reference.size.z * m_shift.size.z};
    const WorkingState &st = m_state;
    WriteObjectOffset(st.g_SelectedParts, st.g_SelectedModel, st.g_SelectedShape, m_current);
    m_shiftState = 2;
}

void PasteShift::Prt_PrepareCutPaste()
{
    // With current x 200 and shift 100, both offsets become 100, and the next paste lands at 200
    // again.
    m_reference.location = m_current.location - m_shift.location;
    m_reference.rotation = m_current.rotation - m_shift.rotation;
    m_reference.size = {unscale(m_current.size.x, m_shift.size.x), unscale(m_current.size.y, m_shift.size.y),
                        unscale(m_current.size.z, m_shift.size.z)};
    m_current = m_reference;
}

void PasteShift::reset()
{
    m_reference = {};
    m_current = {};
    m_shift = {};
    m_shiftState = 0;
}

} // namespace sora
