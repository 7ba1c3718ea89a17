#pragma once
// Texture rows of a sample house's table: a picture painted at build time
// by a recipe of the library's texture painter, laid on the shapes that name
// the row in tiles of a true size. The picture's file is relative to the
// share folder, which is where the program finds it again when it draws
// (its install folder is among the engine's search folders).

#include "samplegen/row_params.h"

#include <QString>

#include <vector>

namespace samplegen {

/// A picture to paint: a seamless tile of `side` x `side` pixels.
struct TexturePicture {
    QString file; ///< relative to the share folder, "/" separated, ".bmp"
    QString recipe;
    int side = 128;
    Triple base{};
    Triple accent{};
};

/// A texture row read: its picture and the script's texture line.
struct TextureRow {
    TexturePicture picture;
    QString line;
};

/// The parameters a texture row takes.
std::vector<QString> textureParams();

/// The texture under script key `key` that a row of colour `base` and
/// parameters `params` describes; throws RowFault when it is faulty.
TextureRow textureOfRow(const QString &key, const Triple &base, const RowParams &params);

} // namespace samplegen
