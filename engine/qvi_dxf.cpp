// 3D DXF import.

#include "qvi.h"
#include "qvi_internal.h"

#include "io/dxf_reader.h"
#include "io/dxf_scene.h"

#include <QFileInfo>

// Reads a 3D DXF drawing from a file and adds it below the part `parentLevel`; the scene is
// touched only after the whole file has been read.
int Qvi_DXFRead(const QString &path, int face, int poly, int mesh, int unit, int parentLevel)
{
    return guarded(__func__, -1, [&] {
        QV_FAIL_IF(!constPartAt(parentLevel), -1);
        // Units run from 0 to 3, so a 4 is refused here before it reaches the conversion below.
        QV_FAIL_IF(unit < 0 || unit > 3, -1);
        qv::DxfReadOptions options;
        options.faces = face != 0;
        options.polygons = poly != 0;
        options.meshes = mesh != 0;
        options.millimetresPerUnit = qv::millimetresPerUnit(unit);
        QString error;
        const std::optional<qv::DxfDrawing> drawing = qv::readDxfFile(path, options, &error);
        if (!drawing) {
            qCWarning(lcQvi, "Qvi_DXFRead: %s: %s", qPrintable(path), qPrintable(error));
            return -1;
        }
        // The answer is addDxfDrawing's own; "a.b.dxf" passes the name "a.b", as only the last
        // suffix is cut.
        return qv::addDxfDrawing(scn(), parentLevel, *drawing, QFileInfo(path).completeBaseName());
    });
}
