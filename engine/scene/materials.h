#pragma once

#include "records.h"
#include "texture_info.h"

#include <QString>

#include <cmath>

namespace qv {

/// The two tables of materials that parts, shapes and faces refer to.
enum class MaterialKind { Colour, Texture };

/// Sets the reference of `kind` to none when it names `index` (a table
/// entry that goes); true when it did.
inline bool dropMaterialReference(MaterialKind kind, int index, int &colour, int &texture)
{
    int &ref = kind == MaterialKind::Colour ? colour : texture;
    if (ref != index)
        return false;
    ref = -1;
    return true;
}

struct Colour {
    ColourRecord record;
    QString name;
};

/// A texture refers to an image file by name; the image is found through the
/// search paths when the scene is drawn. `missing` marks a file not found.
struct Texture {
    QString fileName;     ///< as given (relative names are searched)
    bool missing = false;
    TextureInfo info{};   ///< how it is laid on (lengths in mm)
};

struct Light {
    LightRecord record;
    QString name;
    bool on = true;
};

/// A viewpoint: eye, view direction, field of view and tilt in degrees, the
/// distance to the looked-at point, and a name (registered views).
struct ViewRecord {
    Vec3 eye{-6000, -8000, 5000};
    Vec3 direction{0.6f, 0.8f, -0.4f};
    float fieldOfView = 45;
    float tilt = 0;
    float distance = 10000;
    QString name;
    friend bool operator==(const ViewRecord &, const ViewRecord &) = default;
};

/// True when the view's eye, direction, angles and distance are all numbers:
/// a view with a NaN or an infinity cannot be drawn, and a document holding
/// one is refused as damaged.
inline bool viewNumbersFinite(const ViewRecord &v)
{
    return isFinite(v.eye) && isFinite(v.direction) && std::isfinite(v.fieldOfView) && std::isfinite(v.tilt)
           && std::isfinite(v.distance);
}

} // namespace qv
