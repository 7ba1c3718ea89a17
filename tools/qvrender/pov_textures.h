#pragma once
// The pictures of a snapshot's textures, put where POV-Ray may read them:
// its file access is limited to the folder it runs in (and a few others),
// and it reads only some picture formats.

#include "io/raytrace_snapshot.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace qvrender {

struct PovTextures {
    /// Per material: the picture's name inside the work folder, empty for
    /// a material without a texture or whose picture could not be read.
    std::vector<QString> files;
    /// One line for each picture that could not be used.
    QStringList problems;
    /// The background picture's name inside the work folder and its size;
    /// empty when there is none or it could not be read.
    QString background;
    QSize backgroundSize;
};

/// Copies each texture picture, and the background picture, into `workFolder` (PNG, JPEG, GIF and TGA
/// as they are; any other picture Qt reads is converted to PNG). A picture
/// used by several materials is put there once.
PovTextures preparePovTextures(const qv::RaytraceSnapshot &snapshot, const QString &workFolder);

} // namespace qvrender
