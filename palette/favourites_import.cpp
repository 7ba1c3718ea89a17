#include "palette/favourites_import.h"

#include "library/palette_class.h"

namespace sora {

QString UserKindCaption(int paletteKind)
{
    if (paletteKind == PaletteKind::Parts)
        return QStringLiteral("ユーザーパーツ");
    if (paletteKind == PaletteKind::Textures)
        return QStringLiteral("ユーザーテクスチャ");
    return QStringLiteral("ユーザー色");
}

int UserTabOf(const PaletteClass &model)
{
    for (int t = 0; t < model.TabNum(); ++t)
        if (model.TabPath(t).value_or(QString()).contains(QLatin1String("99MY"), Qt::CaseSensitive))
            return t;
    return 0;
}

int KindButtonOfSavedFile(const QString &path)
{
    const QString ending = path.right(4).toLower();
    if (ending == QLatin1String(".qrc"))
        return 3;
    if (ending == QLatin1String(".mtb") || ending == QLatin1String(".bmp"))
        return 2;
    return 1;
}

QString FavouriteDragCursor(DragSourceKind source, int fileType)
{
    if (source == DragSourceKind::Palette) {
        switch (fileType) {
        case 1: return QStringLiteral("bitmap/DragQRM2.cur");
        case 2: return QStringLiteral("bitmap/DragBMP2.cur");
        case 3: return QStringLiteral("bitmap/DragCOL2.cur");
        default: return {};
        }
    }
    switch (fileType) {
    case 1: return QStringLiteral("bitmap/DragQRM2.cur");
    case 2: return QStringLiteral("bitmap/DragBMP.cur");
    default: return {};
    }
}

QString CopiedToFavouritesText(const QString &fileName) { return fileName + QStringLiteral(" をお気に入りへコピーしました"); }

} // namespace sora
