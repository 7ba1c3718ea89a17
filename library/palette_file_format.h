#pragma once
// The kinds of palette files and the palette indexes of the palette kinds,
// as the palette panel stores them in the palette model.

#include <QString>

namespace sora {

/// PaletteFileFormat: a palette file's kind, from the last three letters of
/// its name without regard to case.
namespace PaletteFileFormat {
inline constexpr int ColourFile = -2;  ///< "qrc"
inline constexpr int Dxf = -1;         ///< "dxf"
inline constexpr int V3i = 0;          ///< "v3i"
inline constexpr int Qrm = 1;          ///< "qrm"
inline constexpr int Bitmap = 2;       ///< "bmp"
inline constexpr int TextureBank = 3;  ///< "mtb"
inline constexpr int Unknown = 99;     ///< any other name
} // namespace PaletteFileFormat

/// The PaletteFileFormat code of a file name.
int PaletteFileFormatOf(const QString &fileName);

/// The palette model's palette index of a palette kind (Pal_ChangePalette):
/// kinds 1..4 give 0..3 (the walk palette, kind 4, shares index 3), kinds 7
/// and 8 give 3 and 4, kinds 5 and 6 keep `current`. Any other kind keeps
/// `current` too.
int PaletteIndexOfKind(int paletteKind, int current);

} // namespace sora
