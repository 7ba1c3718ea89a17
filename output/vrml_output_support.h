#pragma once
// Two operations of the main window that serve a VRML output, which no menu
// command starts here (the VRML writer itself is not part of this program):
//  - Mai_CopyBackImage copies the background picture of the view into a
//    texture folder in the texture format the settings ask for
//    ("VRMLTextureFormat": 0 JPEG, 1 BMP, 3 PNG), named after the picture or
//    "qrtex_bk";
//  - Mai_GetVRMLOption answers the VRML output option: "VRMLOutput" of
//    "Environment" when stored, else the engine's default, which is not
//    written.

#include <QString>

namespace sora {

/// The texture formats of "VRMLTextureFormat".
enum VrmlTextureFormat { VrmlTextureJpeg = 0, VrmlTextureBmp = 1, VrmlTexturePng = 3 };

/// Copies the background picture into the folder `texpath` (with or without
/// a trailing "/") as `format` asks: converted to JPEG (".jpg", quality 100)
/// or PNG (".png"), or as a BMP (".bmp": the file itself when it is a BMP,
/// else converted). The name is "qrtex_bk" when `AscOption` is not 0, else
/// the picture's own name without its extension. Nothing for a plain-colour
/// background, a picture the engine cannot find, another format, or a
/// picture that cannot be read or written; an existing file of that name is
/// replaced only by a complete one. Answers the written file, empty when none.
QString Mai_CopyBackImage(const QString &texpath, int AscOption, int format);

/// "VRMLOutput" of "Environment", or the engine's default
/// (Qvi_GetVRMLOption with 1) without storing it when the value is missing.
int Mai_GetVRMLOption();

} // namespace sora
