// The primitives (faces) of a shape.

#include "qvi.h"
#include "qvi_internal.h"

namespace {

/// The shape's face count, -1 when the shape does not exist.
int faceCount(int model, int shape)
{
    const qv::Shape *s = scn().shape(model, shape);
    // A missing shape gives -1 and not 0, because an existing shape may have no faces and the
    // callers below refuse only a negative count.
    return s ? s->unitMesh().faceCount : -1;
}

} // namespace

int Qvi_GetPrimitiveListNum(int model, int shape)
{
    const int count = faceCount(model, shape);
    QV_FAIL_IF(count < 0, 0);
    return count;
}

int Qvi_GetPrimitiveName(int model, int shape, int face, QString &name)
{
    const int count = faceCount(model, shape);
    QV_FAIL_IF(count < 0, -1);
    QV_FAIL_IF(face < 0 || face >= count, -1);
    // Faces are indexed from 0 but named from 1, so face 0 becomes "面1".
    name = QStringLiteral("面%1").arg(face + 1);
    return 0;
}

int Qvi_GetPrimitiveTexture(int model, int shape, int face, int &texture)
{
    const int count = faceCount(model, shape);
    QV_FAIL_IF(count < 0, -1);
    QV_FAIL_IF(face < 0 || face >= count, -1);
    const std::vector<qv::FaceMaterial> &faces = scn().shape(model, shape)->faces;
    // The material list may be shorter than the mesh's face count. With 6 faces and 3 entries,
    // face 5 is still valid and reports -1.
    texture = face < int(faces.size()) ? faces[std::size_t(face)].texture : -1;
    return 0;
}
