/*
 * Brings a chosen point of a part's own box to the part's origin and rounds the part's size.
 * AdjustPartOrigin() measures the box, has OriginShift() turn the choices into one vector and
 * subtracts it from the shapes and direct children; the part's own offset stays. RoundPartSize()
 * is a separate step that writes just that own offset. PartContentsSnapshot covers what both steps
 * write, so it has to be taken before either runs.
 */
#include "origin_adjust.h"

#include "core/basics/number_format.h"
#include "core/settings/registry_key.h"

#include <cmath>

namespace sora {

namespace {

namespace os = origin_settings;

// The position in this table is the axis, 0 X to 2 Z, as in component() and OriginChoices; another
// order would store one axis under another's name.
const IntSetting *const kChoiceSettings[3] = {&os::OriginAdjustTypeX, &os::OriginAdjustTypeY, &os::OriginAdjustTypeZ};

float &component(Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float component(const Vector3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The engine answers 0 on success. With either corner missing the box counts as absent, so low and
// high must not be used after false.
bool ownBox(int part, Vector3 &low, Vector3 &high)
{
    return Qvi_GetPartsBoundary(part, 2, low) == 0 && Qvi_GetPartsBoundary(part, 3, high) == 0;
}

void writeOffset(int part, OffsetTriple o) { Qvi_SetPartsOffset(part, o.location, o.rotation, o.size); }
void writeShapeOffset(int model, int shape, OffsetTriple o)
{
    Qvi_SetShapeOffset(model, shape, o.location, o.rotation, o.size);
}

} // namespace

OriginChoices ReadOriginChoices()
{
    RegistryKey key(QString::fromLatin1(os::Key));
    OriginChoices choices{};
    for (int axis = 0; axis < 3; ++axis)
        choices[std::size_t(axis)] = ReadSetting(key, *kChoiceSettings[axis]);
    return choices;
}

void WriteOriginChoices(const OriginChoices &choices)
{
    RegistryKey key(QString::fromLatin1(os::Key));
    for (int axis = 0; axis < 3; ++axis)
        key.writeInt(QLatin1String(kChoiceSettings[axis]->name), choices[std::size_t(axis)]);
}

Vector3 OriginShift(const Vector3 &low, const Vector3 &high, const OriginChoices &choices)
{
    Vector3 shift{};
    for (int axis = 0; axis < 3; ++axis) {
        const float a = component(low, axis), b = component(high, axis);
        switch (choices[std::size_t(axis)]) {
        case OriginCentre: component(shift, axis) = (a + b) / 2; break;
        case OriginPlusEnd: component(shift, axis) = b; break;
        case OriginMinusEnd: component(shift, axis) = a; break;
        default: break;
        }
    }
    return shift;
}

// Rounds through text: the dimension is formatted and read back, and the raw product is used if
// the text is not numeric. Factor 1.234 on extent 2 is 2.468; a format that shows 2.47 makes the
// result 1.235. With minLength 0.01, factor -0.001 gives -0.002, which becomes -0.01 and returns
// -0.005.
float RoundedSizeFactor(float factor, float extent, const QString &format, float minLength)
{
    const double e = extent == 0 ? 1.0 : double(extent);
    const QString shown = FormatNumber(double(factor) * e, format);
    double dimension = IsNumericText(shown) ? NumericTextValue(shown) : double(factor) * e;
    // A dimension that rounds below the smallest length keeps the smallest
    // length, on the side of the factor it came from.
    if (std::fabs(dimension) < double(minLength))
        dimension = std::copysign(double(minLength), double(factor) * e);
    return float(dimension / e);
}

// If the part's own offset cannot be read, m_part stays -1 and the snapshot is invalid. Unreadable
// shapes and children are left out, so restore() does not touch them.
PartContentsSnapshot PartContentsSnapshot::of(int part)
{
    PartContentsSnapshot s;
    if (part <= 0 || !ReadObjectOffset(part, -1, -1, s.m_own))
        return s;
    s.m_part = part;
    const int model = Qvi_GetPartsModelIndex(part);
    if (model >= 0)
        for (int shape = 0; shape < Qvi_GetShapeNum(model); ++shape) {
            Shape entry{model, shape, {}};
            if (ReadObjectOffset(-1, model, shape, entry.offset))
                s.m_shapes.push_back(entry);
        }
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i) {
        Child entry{Qvi_GetChildPartsIndex(part, i), {}};
        if (ReadObjectOffset(entry.part, -1, -1, entry.offset))
            s.m_children.push_back(entry);
    }
    return s;
}

// Writes back by index, so shapes and parts must keep their numbers between of() and this call.
void PartContentsSnapshot::restore() const
{
    if (!valid())
        return;
    for (const Shape &s : m_shapes)
        writeShapeOffset(s.model, s.shape, s.offset);
    for (const Child &c : m_children)
        writeOffset(c.part, c.offset);
    writeOffset(m_part, m_own);
}

bool AdjustPartOrigin(int part, const OriginChoices &choices, Vector3 *shiftOut)
{
    Vector3 low{}, high{};
    if (part <= 0 || !ownBox(part, low, high))
        return false;
    // With low -20 and high 100 on X, the centre gives a shift of 40, so a shape at 30 goes to
    // -10.
    const Vector3 shift = OriginShift(low, high, choices);
    if (shiftOut)
        *shiftOut = shift;

    // The part keeps its own place: its contents move, so the chosen point of
    // the box comes to lie at the part's origin, where the part stands.
    const int model = Qvi_GetPartsModelIndex(part);
    if (model >= 0)
        for (int shape = 0; shape < Qvi_GetShapeNum(model); ++shape) {
            // The whole offset is read because location, rotation and size are written together;
            // only the location changes.
            OffsetTriple o;
            if (!ReadObjectOffset(-1, model, shape, o))
                continue;
            o.location -= shift;
            writeShapeOffset(model, shape, o);
        }
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i) {
        const int child = Qvi_GetChildPartsIndex(part, i);
        OffsetTriple o;
        if (!ReadObjectOffset(child, -1, -1, o))
            continue;
        o.location -= shift;
        writeOffset(child, o);
    }
    return true;
}

// Each axis is rounded by itself, so the proportions can change slightly. Nothing is written
// unless both the box and the own offset could be read.
void RoundPartSize(int part, const QString &format, float minLength)
{
    Vector3 low{}, high{};
    OffsetTriple own;
    if (part <= 0 || !ownBox(part, low, high) || !ReadObjectOffset(part, -1, -1, own))
        return;
    for (int axis = 0; axis < 3; ++axis)
        component(own.size, axis) = RoundedSizeFactor(component(own.size, axis),
                                                      component(high, axis) - component(low, axis), format, minLength);
    writeOffset(part, own);
}

} // namespace sora
