/*
 * Reads one texture row's parameters into a description of the picture to paint and the script
 * line that refers to it. textureOfRow checks the parameters one after another and throws RowFault
 * at the first bad one, so a row that is returned has passed all its checks. Nothing is painted or
 * written to disk here.
 */
#include "samplegen/texture_rows.h"

#include "librarygen/library_table.h"
#include "samplegen/shape_lines.h"

#include <QRegularExpression>
#include <QStringList>

namespace samplegen {

namespace {

/// A plain relative path of ASCII names ending in ".bmp", nothing that
/// could leave the share folder.
bool plainPicturePath(const QString &file)
{
    // Each part needs at least one character between dots, so ".", ".." and "a..b" fail while
    // "brick.v2.bmp" matches.
    static const QRegularExpression names(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*$"));
    if (!file.endsWith(QLatin1String(".bmp")))
        return false;
    // Splitting keeps empty parts, and the pattern refuses those: "/a.bmp" and "walls//a.bmp" both
    // fail.
    const QStringList parts = file.split(u'/');
    for (const QString &part : parts)
        if (!names.match(part).hasMatch())
            return false;
    return true;
}

// n & (n - 1) clears the lowest set bit, which leaves 0 only for a power of two: 128 & 127 is 0,
// but 96 & 95 is 64. The test n > 0 keeps out 0, which would pass otherwise.
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

std::vector<QString> textureParams()
{
    return {QStringLiteral("file"), QStringLiteral("recipe"), QStringLiteral("accent"), QStringLiteral("tile"),
            QStringLiteral("side")};
}

TextureRow textureOfRow(const QString &key, const Triple &base, const RowParams &params)
{
    TextureRow row;
    TexturePicture &picture = row.picture;
    picture.file = params.text(QStringLiteral("file"));
    if (!plainPicturePath(picture.file))
        throw RowFault{QStringLiteral("file takes a relative path of plain names ending in .bmp")};
    picture.recipe = params.text(QStringLiteral("recipe"));
    const QStringList recipes = sora::librarygen::texturePainterRecipes();
    if (!recipes.contains(picture.recipe))
        throw RowFault{QStringLiteral("\"%1\" is no recipe of the texture painter").arg(picture.recipe)};
    const auto accent = params.numbers(QStringLiteral("accent"), 3);
    if (!accent)
        throw RowFault{QStringLiteral("accent takes R,G,B")};
    picture.accent = {(*accent)[0], (*accent)[1], (*accent)[2]};
    picture.base = base;
    for (const Triple &colour : {picture.base, picture.accent})
        for (double c : colour)
            if (c < 0 || c > 1)
                throw RowFault{QStringLiteral("colours take numbers from 0 to 1")};
    picture.side = params.whole(QStringLiteral("side"), 16, 1024, 128);
    if (!powerOfTwo(picture.side))
        throw RowFault{QStringLiteral("side takes a power of two")};
    const auto tile = params.numbers(QStringLiteral("tile"), 2);
    // Written as !(x > 0) rather than x <= 0 so that a NaN is refused too. The test of tile itself
    // must come first, as the others dereference it.
    if (!tile || !((*tile)[0] > 0) || !((*tile)[1] > 0) || (*tile)[0] > 100 || (*tile)[1] > 100)
        throw RowFault{QStringLiteral("tile takes WIDTH,HEIGHT in metres, above 0 and at most 100")};
    // Mode 7: a box projection in tiles of a true size, which the script
    // takes in millimetres.
    row.line = QStringLiteral("texture %1 %2 repeat %3 %4 mode 7\n")
                   .arg(key, quoted(picture.file), number((*tile)[0] * 1000), number((*tile)[1] * 1000));
    return row;
}

} // namespace samplegen
