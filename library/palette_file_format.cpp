/*
 * Two stateless lookups, one from the ending of a file name to its format code and one from a
 * palette kind to a palette index.
 */
#include "palette_file_format.h"

namespace sora {

int PaletteFileFormatOf(const QString &fileName)
{
    // No dot is looked for, and a name shorter than three letters is compared whole, so "qrc"
    // alone counts as a colour file.
    const QString tail = fileName.right(3).toLower();
    if (tail == QLatin1StringView("qrc"))
        return PaletteFileFormat::ColourFile;
    if (tail == QLatin1StringView("dxf"))
        return PaletteFileFormat::Dxf;
    if (tail == QLatin1StringView("v3i"))
        return PaletteFileFormat::V3i;
    if (tail == QLatin1StringView("qrm"))
        return PaletteFileFormat::Qrm;
    if (tail == QLatin1StringView("bmp"))
        return PaletteFileFormat::Bitmap;
    if (tail == QLatin1StringView("mtb"))
        return PaletteFileFormat::TextureBank;
    return PaletteFileFormat::Unknown;
}

int PaletteIndexOfKind(int paletteKind, int current)
{
    if (paletteKind >= 1 && paletteKind <= 4)
        return paletteKind - 1;
    if (paletteKind == 7 || paletteKind == 8)
        return paletteKind - 4;
    return current;
}

} // namespace sora
