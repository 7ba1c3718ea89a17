// Shapes of instance groups and their parameter records.

#include "qvi.h"
#include "qvi_internal.h"

#include "geometry/shape_mesh.h"

#include <cmath>

namespace {

const qv::Shape *shapeAt(int model, int shape) { return scn().shape(model, shape); }
qv::Shape *editShapeAt(int model, int shape) { return scn().editShape(model, shape); }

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
    QV_FAIL_IF(shapeType < 0 || shapeType > 11, -1);
    return scn().addShape(model, qv::Shape(qv::ShapeType(shapeType)));
}

int Qvi_DeleteShape(int model, int shape)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
    removeShape(model, shape, [&] { return scn().deleteShape(model, shape); });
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
    QV_FAIL_IF(!qv::withinFileLength(eng().toMm(location)) || !qv::isShapeSize(eng().toMm(size)), -1);
    qv::Shape *s = editShapeAt(model, shape);
    s->offset.location = eng().toMm(location);
    s->offset.rotation = rotation;
    s->offset.size = eng().toMm(size);
    return 0;
}

int Qvi_GetShapeBoundary(int model, int shape, int corner, Vector3 &point)
{
    const qv::Shape *s = shapeAt(model, shape);
    QV_FAIL_IF(!s, -1);
    QV_FAIL_IF(corner < 0 || corner > 1, -1);
    const qv::Aabb box = qv::transformed(s->unitMesh().bounds(), s->matrix());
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
    editShapeAt(model, shape)->handles = {move & 7, rotate & 7, size & 7};
    return 0;
}

int Qvi_SetShapeColor(int model, int shape, int colour)
{
    QV_FAIL_IF(!shapeAt(model, shape), -1);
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
    const qv::SphereParams p{verticalDivisions, horizontalDivisions, verticalStart, verticalEnd,
                             horizontalStart, horizontalEnd, sectionType};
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

int Qvi_SetCylinderParameter(int model, int shape, float &topRatio, int divisions, float &startAngle,
                             float &endAngle, int sectionType)
{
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
    const qv::RingParams p{innerRatio, sectionDivisions, rotationDivisions, sectionStart,
                           sectionEnd, rotationStart, rotationEnd, sectionType};
    QV_FAIL_IF(!paramsOf<qv::RingParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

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
    const qv::WallParams p{openingType, width, height, left, sill, sectionType, innerOffset};
    QV_FAIL_IF(!paramsOf<qv::WallParams>(model, shape), -1);
    QV_FAIL_IF(!qv::acceptsParams(p), -1);
    editShapeAt(model, shape)->setParams(p);
    return 0;
}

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
