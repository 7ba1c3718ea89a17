/*
 * Turns navigator groups into asset rows whose recipes draw the panel's buttons.
 * NavigationPictureRows() walks groups, states and items; groupRecipe() or itemRecipe() writes the
 * recipe text for one caption and state, and pictureRow() adds the name, kind and size. Nothing is
 * drawn here.
 */
#include "navigation_pictures.h"

namespace sora::assetgen {

namespace {

constexpr const char *kStates = "drcs";

/// A caption safe inside the recipe's quotes.
QString quoted(QString caption)
{
    // A quote inside the caption would end the quoted text early, so quotes are dropped.
    caption.remove(QLatin1Char('"'));
    return QLatin1Char('"') + caption + QLatin1Char('"');
}

// The arrow points right, but down in state 's'. In state 'c' the caption moves one unit right and
// down, from 20 0 to 21 1, while the arrow stays.
QString groupRecipe(const QString &caption, char state)
{
    QString ground, arrow = QStringLiteral("poly 6 8 12 13 6 18 fill=#ffffff"), shift;
    switch (state) {
    case 'r': ground = QStringLiteral("#a8825a..#7d5c3c"); break;
    case 'c': ground = QStringLiteral("#4a3525..#3b2a1a"); shift = QStringLiteral("1"); break;
    case 's':
        ground = QStringLiteral("@sky..#2f6fa8");
        arrow = QStringLiteral("poly 4 10 14 10 9 17 fill=#ffffff");
        break;
    default: ground = QStringLiteral("#8a6a48..#5e452e"); break;
    }
    // The caption is filled in last, so a "%1" inside it is not taken for a place marker.
    const int offset = shift.isEmpty() ? 0 : 1;
    return QStringLiteral("fill %1; %2; rect 0 25 120 1 fill=@ink; text %3 %4 100 26 %5 colour=#ffffff size=14 "
                          "weight=bold align=left")
        .arg(ground, arrow)
        .arg(20 + offset)
        .arg(offset)
        .arg(quoted(caption));
}

QString itemRecipe(const QString &caption, char state)
{
    QString ground, frame, weight = QStringLiteral("normal");
    int offset = 0;
    switch (state) {
    case 'r': ground = QStringLiteral("@skylight"); break;
    case 'c': ground = QStringLiteral("#dcbb88"); offset = 1; break;
    case 's':
        ground = QStringLiteral("#fff6e0");
        // Leaves the brown strip at the left and the line at y = 25 uncovered.
        frame = QStringLiteral("; rect 7 1 112 24 stroke=@sky width=2");
        weight = QStringLiteral("bold");
        break;
    default: ground = QStringLiteral("@tan"); break;
    }
    // Caption and weight go into one arg() call, which replaces both in a single pass and leaves a
    // "%8" in the caption alone.
    return QStringLiteral("fill %1; rect 0 0 6 26 fill=@brown; rect 6 25 114 1 fill=@brown%2; ellipse %3 %4 2 2 "
                          "fill=@ink; text %5 %6 96 26 %7 colour=@ink size=13 weight=%8 align=left")
        .arg(ground, frame)
        .arg(14 + offset)
        .arg(13 + offset)
        .arg(22 + offset)
        .arg(offset)
        .arg(quoted(caption), weight);
}

AssetRow pictureRow(const QString &id, char state, int number, const QString &recipe)
{
    AssetRow row;
    row.name = NavigatorPictureName(id, QChar::fromLatin1(state), number);
    row.kind = AssetKind::Picture;
    row.size = QStringLiteral("120x26");
    row.recipe = recipe;
    return row;
}

} // namespace

QList<AssetRow> NavigationPictureRows(const QList<NavigatorGroup> &groups)
{
    QList<AssetRow> rows;
    for (const NavigatorGroup &group : groups) {
        for (const char *state = kStates; *state; ++state) {
            rows << pictureRow(group.GroupId, *state, 0, groupRecipe(group.GroupCaption, *state));
            // Number 0 is the group's own button, so items count from 1. A group with three items
            // gives 4 x (1 + 3) = 16 rows.
            for (int k = 1; k <= group.ItemCount(); ++k)
                rows << pictureRow(group.GroupId, *state, k, itemRecipe(group.Items[k - 1].PictureCaption, *state));
        }
    }
    return rows;
}

} // namespace sora::assetgen
