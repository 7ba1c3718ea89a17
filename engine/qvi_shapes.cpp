// Shapes of instance groups and their parameter records.

#include "qvi.h"
#include "qvi_internal.h"

#include "geometry/profile_mesh.h"
#include "geometry/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Read-only lookup. A null result means there is no such shape, and callers turn it into -1 before
// they edit anything.
const qv::Shape *shapeAt(int model, int shape) { return scn().shape(model, shape); }
// Setters call this only once shapeAt or paramsOf has found the shape, and then use the result
// without a null test. A new setter has to make that check first.
qv::Shape *editShapeAt(int model, int shape) { return scn().editShape(model, shape); }

// Null has two causes: no such shape, or a shape whose parameter variant holds another kind than
// P. Callers return -1 for both. The pointer leads into the shape's own record, so don't keep it
// across setParams or a deletion.
template <class P>
const P *paramsOf(int model, int shape)
{
    const qv::Shape *s = shapeAt(model, shape);
    return s ? std::get_if<P>(&s->params()) : nullptr;
}

} // namespace

int Qvi_CreateShape(int model, int shapeType)
{
    QV_FAIL_IF(!scn().model(model), -1);
    // Guards the cast below: 0 to 11 pass, while -1 or 12 fail before they can become a ShapeType.
    QV_FAIL_IF(shapeType < 0 || shapeType > 11, -1);
    return scn().addShape(model, qv::Shape(qv::ShapeType(shapeType)));
}

int Qvi_DeleteShape(int model, int shape)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
    // The deletion is handed over as a callback, so removeShape controls when it runs relative to
    // its own work.
    removeShape(model, shape, [&] { return scn().deleteShape(model, shape); });
    // Success gives the size of the shape list after the removal, not a plain 0, so callers should
    // test for -1. The model is looked up afresh instead of through a pointer held across the
    // removal.
    return int(scn().model(model)->shapes.size());
}

int Qvi_GetShapeType(int model, int shape)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    return int(s->type());
}

int Qvi_GetShapeName(int model, int shape, QString &name)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    name = s->name;
    return 0;
}

int Qvi_SetShapeName(int model, int shape, QString &name)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
    editShapeAt(model, shape)->name = name;
    return 0;
}

// Location and size are stored in millimetres and converted on the way out. Rotation is not a
// length and passes unchanged, as it does in Qvi_SetShapeOffset.
int Qvi_GetShapeOffset(int model, int shape, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    location = eng().fromMm(s->offset.location);
    rotation = s->offset.rotation;
    size = eng().fromMm(s->offset.size);
    return 0;
}

int Qvi_SetShapeOffset(int model, int shape, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
    QV_FAIL_IF(!isFinite(location) || !isFinite(rotation) || !isFinite(size), -1);
    // The limits apply to the millimetre values, since those are what gets stored. The same number
    // can therefore pass in one display unit and fail in another.
    QV_FAIL_IF(!qv::withinFileLength(eng().toMm(location)) || !qv::isShapeSize(eng().toMm(size)), -1);
    // The editable shape is fetched after the last check, so a refused call changes none of the
    // three values.
    qv::Shape *s = editShapeAt(model, shape);
    s->offset.location = eng().toMm(location);
    s->offset.rotation = rotation;
    s->offset.size = eng().toMm(size);
    return 0;
}

// Corner 0 gives the minimum and corner 1 the maximum of an axis-aligned box. With a rotated shape
// these corners need not be points of the shape itself. Only the shape's own matrix is applied, so
// the result does not include the placement of any part that uses the model.
int Qvi_GetShapeBoundary(int model, int shape, int corner, Vector3 &point)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    QV_FAIL_IF(corner < 0 || corner > 1, -1);
    const qv::Aabb box = qv::transformed(s->unitMesh().bounds(), s->matrix());
    // A mesh without extent has no corners, so both corner numbers give the shape's location. The
    // result 1 tells this apart from a real corner (0) and from a failure (-1).
    if (box.empty()) {
        point = eng().fromMm(s->offset.location);
        return 1;
    }
    point = eng().fromMm(corner == 0 ? box.min : box.max);
    return 0;
}

int Qvi_GetShapeHandleControlSW(int model, int shape, int &move, int &rotate, int &size)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    move = s->handles.move;
    rotate = s->handles.rotate;
    size = s->handles.size;
    return 0;
}

int Qvi_SetShapeHandleControlSW(int model, int shape, int move, int rotate, int size)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
    // Only the low three bits of each switch are kept, and other bits are dropped without an
    // error: 9 is stored as 1, and -1 as 7.
    editShapeAt(model, shape)->handles = {move & 7, rotate & 7, size & 7};
    return 0;
}

int Qvi_SetShapeColor(int model, int shape, int colour)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
    // -1 is the one value accepted without being a living colour. Any other number must be alive
    // in the colour table at the time of the call.
    QV_FAIL_IF(colour != -1 && !scn().colours().alive(colour), -1);
    editShapeAt(model, shape)->colour = colour;
    return 0;
}

int Qvi_GetShapeColor(int model, int shape, int &colour)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    colour = s->colour;
    return 0;
}

// The outputs are written only after the record is found, so on -1 the caller's variables keep
// their old values. The other parameter getters work the same way.
int Qvi_GetSphereParameter(int model, int shape, int &verticalDivisions, int &horizontalDivisions,
                           float &verticalStart, float &verticalEnd, float &horizontalStart,
                           float &horizontalEnd, int &sectionType)
{
    const auto *p = paramsOf<qv::SphereParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    verticalDivisions = p->verticalDivisions;
    horizontalDivisions = p->horizontalDivisions;
    verticalStart = p->verticalStart;
    verticalEnd = p->verticalEnd;
    horizontalStart = p->horizontalStart;
    horizontalEnd = p->horizontalEnd;
    sectionType = p->sectionFaces;
    return 0;
}

// A parameter call gives the shape a record only when the shape keeps records
// of that kind and the builders take the record as it is (qv::acceptsParams);
// otherwise the shape stays as it was.
int Qvi_SetSphereParameter(int model, int shape, int verticalDivisions, int horizontalDivisions,
                           float &verticalStart, float &verticalEnd, float &horizontalStart,
                           float &horizontalEnd, int sectionType)
{
    // The fields are filled by position, so this order must follow the declaration of
    // SphereParams. Two swapped neighbours of the same type, such as the two division counts,
    // would still compile.
    const qv::SphereParams p{verticalDivisions, horizontalDivisions, verticalStart, verticalEnd,
                             horizontalStart, horizontalEnd, sectionType};
    // A non-null record also proves that the shape exists, which the unchecked editShapeAt call
    // below depends on.
    QV_FAIL_IF(!paramsOf<qv::SphereParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

int Qvi_GetCylinderParameter(int model, int shape, float &topRatio, int &divisions, float &startAngle,
                             float &endAngle, int &sectionType)
{
    const auto *p = paramsOf<qv::CylinderParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    topRatio = p->topRadiusRatio;
    divisions = p->divisions;
    startAngle = p->startAngle;
    endAngle = p->endAngle;
    sectionType = p->sectionFaces;
    return 0;
}

// The float references are only read. Nothing is written back to the caller, whether the record is
// taken or refused.
int Qvi_SetCylinderParameter(int model, int shape, float &topRatio, int divisions, float &startAngle,
                             float &endAngle, int sectionType)
{
    // The record is built whole from the arguments, so a caller who wants to change one value
    // reads the others first with Qvi_GetCylinderParameter.
    const qv::CylinderParams p{topRatio, divisions, startAngle, endAngle, sectionType};
    QV_FAIL_IF(!paramsOf<qv::CylinderParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

int Qvi_GetPoleParameter(int model, int shape, float &topRatio, int &cornerCount, int &sectionType)
{
    const auto *p = paramsOf<qv::PoleParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    topRatio = p->topRatio;
    cornerCount = p->cornerCount;
    sectionType = p->sectionFaces;
    return 0;
}

int Qvi_SetPoleParameter(int model, int shape, float &topRatio, int cornerCount, int sectionType)
{
    // The corner count and the section faces are neighbouring integers, so swapping them here
    // would go unnoticed by the compiler.
    const qv::PoleParams p{topRatio, cornerCount, sectionType};
    QV_FAIL_IF(!paramsOf<qv::PoleParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

int Qvi_GetRingParameter(int model, int shape, float &innerRatio, int &sectionDivisions, int &rotationDivisions,
                         float &sectionStart, float &sectionEnd, float &rotationStart, float &rotationEnd,
                         int &sectionType)
{
    const auto *p = paramsOf<qv::RingParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    innerRatio = p->innerRatio;
    sectionDivisions = p->sectionDivisions;
    rotationDivisions = p->rotationDivisions;
    sectionStart = p->sectionStart;
    sectionEnd = p->sectionEnd;
    rotationStart = p->rotationStart;
    rotationEnd = p->rotationEnd;
    sectionType = p->sectionFaces;
    return 0;
}

int Qvi_SetRingParameter(int model, int shape, float &innerRatio, int sectionDivisions, int rotationDivisions,
                         float &sectionStart, float &sectionEnd, float &rotationStart, float &rotationEnd,
                         int sectionType)
{
    // Eight values go in by position: the ratio, two integers, four floats, then the section
    // faces. Qvi_GetRingParameter reads them back in the same order.
    const qv::RingParams p{innerRatio, sectionDivisions, rotationDivisions, sectionStart,
                           sectionEnd, rotationStart, rotationEnd, sectionType};
    QV_FAIL_IF(!paramsOf<qv::RingParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

// The test is on the kind of record, not on the shape type, so this call serves any shape that
// holds PolyhedronParams.
int Qvi_GetPolygonParameter(int model, int shape, int &smoothing, int &backFacesHidden)
{
    const auto *p = paramsOf<qv::PolyhedronParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    smoothing = p->smoothing;
    backFacesHidden = p->backFacesHidden;
    return 0;
}

int Qvi_SetPolygonParameter(int model, int shape, int smoothing, int backFacesHidden)
{
    const qv::PolyhedronParams p{smoothing, backFacesHidden};
    QV_FAIL_IF(!paramsOf<qv::PolyhedronParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

// Width, height, left and sill are fractions, not lengths, which is why no unit conversion happens
// here or in the setter.
int Qvi_GetWallParameter(int model, int shape, int &openingType, float &width, float &height, float &left,
                         float &sill, int &sectionType, int &innerOffset)
{
    const auto *p = paramsOf<qv::WallParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    openingType = p->openingType;
    width = p->widthFraction;
    height = p->heightFraction;
    left = p->leftFraction;
    sill = p->sillFraction;
    sectionType = p->sectionFaces;
    innerOffset = p->innerOffset;
    return 0;
}

int Qvi_SetWallParameter(int model, int shape, int openingType, float &width, float &height, float &left,
                         float &sill, int sectionType, int innerOffset)
{
    // The four neighbouring floats must stay in the order width, height, left, sill to match the
    // fields that the getter reads.
    const qv::WallParams p{openingType, width, height, left, sill, sectionType, innerOffset};
    QV_FAIL_IF(!paramsOf<qv::WallParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

// The thickness is handed over as stored, without the millimetre conversion used for offsets. The
// setter doesn't convert it either, so a value read here can be written back unchanged.
int Qvi_GetRoofParameter(int model, int shape, int &roofType, float &xFraction, float &yFraction, float &thickness,
                         int &direction)
{
    const auto *p = paramsOf<qv::RoofParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    roofType = p->roofType;
    xFraction = p->xFraction;
    yFraction = p->yFraction;
    thickness = p->thickness;
    direction = p->direction;
    return 0;
}

int Qvi_SetRoofParameter(int model, int shape, int roofType, float &xFraction, float &yFraction, float &thickness,
                         int direction)
{
    const qv::RoofParams p{roofType, xFraction, yFraction, thickness, direction};
    QV_FAIL_IF(!paramsOf<qv::RoofParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

// ---------------------------------------------------------------- profile shapes

namespace {

// Whether `count` entries can be read from (or written to) every array and,
// for a get, the shape holds at least that many.
template <class... Arrays>
bool countFits(int count, int least, int most, const Arrays &...arrays)
{
    // The range test comes first, then each array must hold at least `count` entries. With a count
    // of 5, arrays of 5 and 4 entries fail. A count of 0 with a least of 0 passes even for empty
    // arrays.
    return count >= least && count <= most && ((std::size_t(count) <= arrays.size()) && ...);
}

// Callers compare `count` with the length of the points only, so this relies on the flag list
// being as long as the point list. copyIn keeps that rule by giving both lists `count` entries.
// The output vectors are not resized: entries past `count` keep their old contents.
void copyProfileOut(const std::vector<qv::ProfilePoint> &from, const std::vector<std::int32_t> &fromFlags, int count,
                    std::vector<qv::ProfilePoint> &points, std::vector<int> &flags)
{
    std::copy_n(from.begin(), count, points.begin());
    std::copy_n(fromFlags.begin(), count, flags.begin());
}

// Takes the first `count` entries and drops whatever the target held: arrays of 8 with a count of
// 5 store 5. It does no checking, so countFits must have passed first, or the end iterator would
// run past the array.
template <class Point, class Flag>
void copyIn(int count, const std::vector<Point> &points, const std::vector<Flag> &flags, std::vector<Point> &to,
            std::vector<std::int32_t> &toFlags)
{
    to.assign(points.begin(), points.begin() + count);
    toFlags.assign(flags.begin(), flags.begin() + count);
}

// Replaces a profile shape's record when the builders take it.
template <class P>
int storeProfileRecord(int model, int shape, const P &record)
{
    // The callers have already matched the record kind through paramsOf. Because this test
    // precedes the edit, a refused record leaves the old profile in place.
    QV_FAIL_IF(!qv::acceptsParams(record), -1);
    editShapeAt(model, shape)->setParams(record);
    return 0;
}

} // namespace

// Gives the largest count that Qvi_GetRevolveParameter accepts, so callers can size their arrays
// before calling it.
int Qvi_GetRevolvePointNum(int model, int shape, int &count)
{
    const auto *p = paramsOf<qv::RevolveParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    count = int(p->profile.size());
    return 0;
}

int Qvi_GetRevolveParameter(int model, int shape, int &divisions, float &startAngle, float &endAngle,
                            int &smoothing, int &sectionType, int count, std::vector<qv::ProfilePoint> &points,
                            std::vector<int> &flags)
{
    const auto *p = paramsOf<qv::RevolveParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    // The caller may ask for fewer points than the shape has: with 6 stored, a count of 4 gives
    // the first four, 0 gives just the other values, and 7 fails.
    QV_FAIL_IF(!countFits(count, 0, int(p->profile.size()), points, flags), -1);
    divisions = p->divisions;
    startAngle = p->startAngle;
    endAngle = p->endAngle;
    smoothing = p->smoothing;
    sectionType = p->sectionFaces;
    copyProfileOut(p->profile, p->profileFlags, count, points, flags);
    return 0;
}

int Qvi_SetRevolveParameter(int model, int shape, int divisions, float &startAngle, float &endAngle, int smoothing,
                            int sectionType, int count, const std::vector<qv::ProfilePoint> &points,
                            const std::vector<int> &flags)
{
    QV_FAIL_IF(!paramsOf<qv::RevolveParams>(model, shape), -1);
    // Must come before copyIn, which trusts the count.
    QV_FAIL_IF(!countFits(count, qv::kLeastProfilePoints, qv::kMaxProfilePoints, points, flags), -1);
    // The two lists start empty and are filled by copyIn, so no points of the previous profile
    // survive.
    qv::RevolveParams p{divisions, startAngle, endAngle, smoothing, sectionType, {}, {}};
    copyIn(count, points, flags, p.profile, p.profileFlags);
    return storeProfileRecord(model, shape, p);
}

int Qvi_GetPullPointNum(int model, int shape, int &count)
{
    const auto *p = paramsOf<qv::ExtrusionParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    count = int(p->profile.size());
    return 0;
}

int Qvi_GetPullParameter(int model, int shape, int &sectionType, int count, std::vector<qv::ProfilePoint> &points,
                         std::vector<int> &flags)
{
    const auto *p = paramsOf<qv::ExtrusionParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    // The arrays must already have room for `count` entries. Passing empty vectors with a count
    // above 0 fails here instead of growing them.
    QV_FAIL_IF(!countFits(count, 0, int(p->profile.size()), points, flags), -1);
    sectionType = p->sectionFaces;
    copyProfileOut(p->profile, p->profileFlags, count, points, flags);
    return 0;
}

int Qvi_SetPullParameter(int model, int shape, int sectionType, int count, const std::vector<qv::ProfilePoint> &points,
                         const std::vector<int> &flags)
{
    QV_FAIL_IF(!paramsOf<qv::ExtrusionParams>(model, shape), -1);
    QV_FAIL_IF(!countFits(count, qv::kLeastProfilePoints, qv::kMaxProfilePoints, points, flags), -1);
    // An extrusion keeps just the section faces beside its profile, so this call replaces
    // everything in the record.
    qv::ExtrusionParams p{sectionType, {}, {}};
    copyIn(count, points, flags, p.profile, p.profileFlags);
    return storeProfileRecord(model, shape, p);
}

// Route and profile have separate lengths, and Qvi_GetSweepParameter checks each count against its
// own list.
int Qvi_GetSweepPointNum(int model, int shape, int &routeCount, int &profileCount)
{
    const auto *p = paramsOf<qv::SweepParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    routeCount = int(p->route.size());
    profileCount = int(p->profile.size());
    return 0;
}

int Qvi_GetSweepParameter(int model, int shape, int &sectionType, int routeCount, std::vector<Vector3> &routePoints,
                          std::vector<int> &routeFlags, int profileCount, std::vector<qv::ProfilePoint> &points,
                          std::vector<int> &flags)
{
    const auto *p = paramsOf<qv::SweepParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    QV_FAIL_IF(!countFits(routeCount, 0, int(p->route.size()), routePoints, routeFlags), -1);
    // Both pairs are checked before the first output is written, so a bad profile count doesn't
    // leave a half-filled route behind.
    QV_FAIL_IF(!countFits(profileCount, 0, int(p->profile.size()), points, flags), -1);
    sectionType = p->sectionFaces;
    // Route points are Vector3, which copyProfileOut doesn't take, so they are copied directly.
    // They come out as stored, with no unit conversion.
    std::copy_n(p->route.begin(), routeCount, routePoints.begin());
    std::copy_n(p->routeFlags.begin(), routeCount, routeFlags.begin());
    copyProfileOut(p->profile, p->profileFlags, profileCount, points, flags);
    return 0;
}

int Qvi_SetSweepParameter(int model, int shape, int sectionType, int routeCount,
                          const std::vector<Vector3> &routePoints, const std::vector<int> &routeFlags,
                          int profileCount, const std::vector<qv::ProfilePoint> &points, const std::vector<int> &flags)
{
    QV_FAIL_IF(!paramsOf<qv::SweepParams>(model, shape), -1);
    // The route obeys the same least and greatest number of points as the profile.
    QV_FAIL_IF(!countFits(routeCount, qv::kLeastProfilePoints, qv::kMaxProfilePoints, routePoints, routeFlags), -1);
    QV_FAIL_IF(!countFits(profileCount, qv::kLeastProfilePoints, qv::kMaxProfilePoints, points, flags), -1);
    qv::SweepParams p{sectionType, {}, {}, {}, {}};
    // The same template serves both lists, since it takes its point type from the arguments.
    copyIn(routeCount, routePoints, routeFlags, p.route, p.routeFlags);
    copyIn(profileCount, points, flags, p.profile, p.profileFlags);
    return storeProfileRecord(model, shape, p);
}

// Reads the route alone, with the same limits as in Qvi_GetSweepParameter. The profile is not
// needed for the call.
int Qvi_GetSweepPoint(int model, int shape, int routeCount, std::vector<Vector3> &routePoints,
                      std::vector<int> &routeFlags)
{
    const auto *p = paramsOf<qv::SweepParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    QV_FAIL_IF(!countFits(routeCount, 0, int(p->route.size()), routePoints, routeFlags), -1);
    std::copy_n(p->route.begin(), routeCount, routePoints.begin());
    std::copy_n(p->routeFlags.begin(), routeCount, routeFlags.begin());
    return 0;
}

int Qvi_SetSweepPoint(int model, int shape, int routeCount, const std::vector<Vector3> &routePoints,
                      const std::vector<int> &routeFlags)
{
    const auto *p = paramsOf<qv::SweepParams>(model, shape);
    QV_FAIL_IF(!p, -1);
    QV_FAIL_IF(!countFits(routeCount, qv::kLeastProfilePoints, qv::kMaxProfilePoints, routePoints, routeFlags), -1);
    // Works on a full copy, so the section faces and the profile carry over and only the route
    // changes. Editing the copy also keeps the shape intact if storeProfileRecord refuses the
    // result.
    qv::SweepParams next = *p;
    copyIn(routeCount, routePoints, routeFlags, next.route, next.routeFlags);
    return storeProfileRecord(model, shape, next);
}
