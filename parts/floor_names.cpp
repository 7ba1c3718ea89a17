/*
 * Translates engine part names into floor captions and picks tab colours by looking for floor
 * words in a caption. The captions double as keys: the colour functions search for the same
 * full-width digits and padding spaces that FloorNameOf writes, so a changed spelling must be
 * changed in both places. Tests run from top to bottom and the first match wins.
 */
#include "parts/floor_names.h"

namespace sora {

namespace {

const QString kFullWidthSpace = QStringLiteral("　");

/// The full-width digit of a name's first character "1", "2" or "3"; empty otherwise.
QString storeyDigit(const QString &name)
{
    // front() may not be called on an empty string.
    if (name.isEmpty())
        return {};
    switch (name.front().unicode()) {
    case '1': return QStringLiteral("１");
    case '2': return QStringLiteral("２");
    case '3': return QStringLiteral("３");
    default: return {};
    }
}

bool isWholeScene(const QString &caption)
{
    return caption == WholeSceneFloorCaption() || caption == QStringLiteral("　敷地　");
}

} // namespace

QString WholeSceneFloorCaption() { return QStringLiteral("　全体　"); }
QString ExteriorLayerCaption() { return QStringLiteral("▼エクステリア"); }
QString TopLayerCaption() { return QStringLiteral("最上層"); }

QString FloorNameOf(const QString &engineName)
{
    // The mark goes first so that the exact comparison with "基礎" and the leading digit test also
    // work for marked names.
    QString name = engineName;
    if (name.startsWith(QStringLiteral("▼")))
        name.remove(0, 1);
    if (name == QStringLiteral("基礎"))
        return QStringLiteral("　敷地　");
    const QString digit = storeyDigit(name);
    if (!digit.isEmpty()) {
        // Matches anywhere in the name, so "1階外壁A" also becomes "１階外壁" and several parts can share
        // one caption. A digit with none of the three words falls through to the tests below.
        if (name.contains(QStringLiteral("階外壁")))
            return digit + QStringLiteral("階外壁");
        if (name.contains(QStringLiteral("階屋根")))
            return digit + QStringLiteral("階屋根");
        if (name.contains(QStringLiteral("階インテリア")))
            return kFullWidthSpace + digit + QStringLiteral("階") + kFullWidthSpace;
    }
    if (name.contains(QStringLiteral("地下インテリア")))
        return QStringLiteral("　地下　");
    if (name.contains(QStringLiteral("地下外壁")))
        return QStringLiteral("地下外壁");
    return name;
}

bool OfferedAsFloor(const QString &engineName) { return !engineName.startsWith(kFullWidthSpace); }

QColor FloorTabBackground(const QString &caption)
{
    // Finds the full-width digit only, so wall, roof and interior captions of one storey share a
    // colour.
    if (caption.contains(QStringLiteral("１階")))
        return QColor(139, 145, 179);
    if (caption.contains(QStringLiteral("２階")))
        return QColor(169, 139, 179);
    if (caption.contains(QStringLiteral("３階")))
        return QColor(179, 139, 139);
    if (caption == WholeSceneFloorCaption())
        return QColor(150, 180, 150);
    if (caption == QStringLiteral("　敷地　") || caption.contains(QStringLiteral("地下")))
        return QColor(139, 163, 179);
    return QColor(143, 179, 155);
}

QColor FloorTabHighlight(const QString &caption)
{
    // Tested first, so a caption containing "インテリア" takes this colour even if it also names the
    // second or third storey.
    if (caption.contains(QStringLiteral("１階")) || caption.contains(QStringLiteral("インテリア"))
        || caption == QStringLiteral("外壁"))
        return QColor(203, 210, 255);
    if (caption.contains(QStringLiteral("２階")))
        return QColor(243, 204, 255);
    if (caption.contains(QStringLiteral("３階")))
        return QColor(255, 204, 204);
    // An exact match: "地下外壁" goes on to the list colour at the end, though its background is that
    // of the basement.
    if (caption == QStringLiteral("　地下　"))
        return QColor(204, 234, 255);
    if (isWholeScene(caption))
        return QColor(205, 225, 205);
    return ListTabBackground();
}

QColor ListTabBackground() { return QColor(193, 255, 214); }

FloorStripLook EnabledStripLook()
{
    // The values fill role0, role1, role2 and role4 in that order; the fourth is role 4, not 3.
    return {QColor(255, 255, 255), QColor(230, 230, 230), QColor(0, 0, 0), QColor(128, 128, 128)};
}

FloorStripLook DisabledStripLook()
{
    // Only roles 0 and 1 differ from the enabled look.
    return {QColor(190, 190, 190), QColor(160, 160, 160), QColor(0, 0, 0), QColor(128, 128, 128)};
}

QColor DisabledTabBackground() { return QColor(120, 120, 120); }
QColor DisabledTabText() { return QColor(80, 80, 80); }

} // namespace sora
