// Measuring a part file or a DXF file without touching the open document:
// the file is read into a scene of its own, which goes when the call ends.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/dxf_reader.h"
#include "io/dxf_scene.h"
#include "io/scene_file.h"

#include <QFileInfo>

namespace {

/// factor × (max − min) per axis of the part's own box, in the display unit.
Vector3 measuredSize(const qv::Scene &scene, int part)
{
    const qv::Part *p = scene.part(part);
    const qv::Aabb box = scene.localBounds(part);
    if (!p || box.empty())
        return {};
    const qv::Vec3 extent = box.max - box.min;
    const qv::Vec3 &factor = p->offset.size;
    return eng().fromMm(qv::Vec3{factor.x * extent.x, factor.y * extent.y, factor.z * extent.z});
}

} // namespace

int Qvi_MeasurePartsFile(const QString &path, int dataOffset, Vector3 &size, QString &attribute,
                         QString &maker)
{
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(dataOffset < 0, -1);
        QString error;
        const std::optional<qv::LoadedFile> file = qv::readSceneFile(path, dataOffset, &error);
        if (!file) {
            qCWarning(lcQvi, "Qvi_MeasurePartsFile: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        const qv::Scene &scene = *file->scene;
        // The file's root is part 0 of its scene, as a load would merge it.
        const qv::Part *root = scene.part(0);
        QV_FAIL_IF(!root, -1);
        size = measuredSize(scene, 0);
        attribute.clear();
        maker.clear();
        if (const qv::Attribute *record = scene.attribute(scene.attributeOf(root->model))) {
            attribute = record->text;
            maker = record->maker;
        }
        return 0;
    });
}

int Qvi_MeasureDXFFile(const QString &path, Vector3 &size)
{
    return guarded(__func__, -1, [&] {
        qv::DxfReadOptions options; // every entity kind
        options.faces = true;
        options.polygons = true;
        options.meshes = true;
        options.millimetresPerUnit = 1; // the file's lengths are millimetres
        QString error;
        const std::optional<qv::DxfDrawing> drawing = qv::readDxfFile(path, options, &error);
        if (!drawing) {
            qCWarning(lcQvi, "Qvi_MeasureDXFFile: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        qv::Scene scratch;
        const int part = qv::addDxfDrawing(scratch, 0, *drawing, QFileInfo(path).completeBaseName());
        QV_FAIL_IF(part < 0, -1);
        size = measuredSize(scratch, part);
        return 0;
    });
}
