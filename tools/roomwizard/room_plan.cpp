/*
 * Converts a room plan to and from its parameter text and writes the script that builds the room.
 * SetValue is the single place where a name and number become a field, both for parameter lines
 * and for settings from outside. It does not test the size limits; CheckPlan does, so a plan
 * changed through SetValue needs that check before it is used. ScriptText places the floor and
 * four walls around the origin, with wallText writing each wall.
 */
#include "room_plan.h"

#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace roomwizard {

namespace {

// The reader wants exactly this first line, so changing it makes parameter files written earlier
// unreadable.
const QString kMagic = QStringLiteral("roomwizard 1");

/// One wall: its centre, length and turn.
QString wallText(const QString &name, double x, double y, double length, bool turned, const RoomPlan &plan,
                 bool door)
{
    QString text = QStringLiteral("part \"%1\" in room\nshape wall \"%1\"\n").arg(name);
    text += QStringLiteral("size %1 %2 %3\n").arg(length).arg(plan.wallThickness).arg(plan.height);
    // The location is the wall's centre, so half the height puts its foot at 0: a 2400 mm wall is
    // centred at 1200.
    text += QStringLiteral("location %1 %2 %3\n").arg(x).arg(y).arg(plan.height / 2.0);
    if (turned)
        text += QStringLiteral("rotation 0 0 90\n");
    // The door is written as fractions of the wall and centred in it. For a wall 6120 long and
    // 2400 high it is 900 by 2000, giving a width of about 0.147, a height of 0.833 and a left
    // edge at 2610 / 6120, about 0.426. The limits keep it inside small walls: one 1500 long gets
    // a 750 door.
    if (door) {
        const double doorWidth = std::min(900.0, length * 0.5);
        const double doorHeight = std::min(2000.0, plan.height * 0.9);
        text += QStringLiteral("params opening 1 width %1 height %2 left %3\n")
                    .arg(doorWidth / length)
                    .arg(doorHeight / plan.height)
                    .arg((length - doorWidth) / 2 / length);
    }
    return text + QStringLiteral("paint wall\n");
}

} // namespace

// Returns the first problem found, or an empty string for a good plan. The limits themselves are
// allowed values.
QString CheckPlan(const RoomPlan &p)
{
    if (p.width < kMinSide || p.width > kMaxSide || p.depth < kMinSide || p.depth > kMaxSide)
        return QStringLiteral("幅と奥行きは%1～%2mmです。").arg(kMinSide).arg(kMaxSide);
    if (p.height < kMinHeight || p.height > kMaxHeight)
        return QStringLiteral("高さは%1～%2mmです。").arg(kMinHeight).arg(kMaxHeight);
    if (p.wallThickness < kMinThickness || p.wallThickness > kMaxThickness)
        return QStringLiteral("壁の厚さは%1～%2mmです。").arg(kMinThickness).arg(kMaxThickness);
    return QString();
}

// The words here must stay the names SetValue knows, or ReadParamText rejects the whole file.
QString ParamText(const RoomPlan &p)
{
    return QStringLiteral("%1\nwidth %2\ndepth %3\nheight %4\nthickness %5\ndoor %6\n")
        .arg(kMagic)
        .arg(p.width)
        .arg(p.depth)
        .arg(p.height)
        .arg(p.wallThickness)
        .arg(p.door ? 1 : 0);
}

// When this returns false the plan is unchanged.
bool SetValue(RoomPlan &plan, const QString &assignment)
{
    const QStringList parts = assignment.split(QLatin1Char('='));
    if (parts.size() != 2)
        return false;
    bool ok = false;
    const int value = parts[1].trimmed().toInt(&ok);
    if (!ok)
        return false;
    const QString name = parts[0].trimmed();
    if (name == QLatin1String("width"))
        plan.width = value;
    else if (name == QLatin1String("depth"))
        plan.depth = value;
    else if (name == QLatin1String("height"))
        plan.height = value;
    else if (name == QLatin1String("thickness"))
        plan.wallThickness = value;
    else if (name == QLatin1String("door") && (value == 0 || value == 1))
        plan.door = value == 1;
    else
        return false;
    return true;
}

std::optional<RoomPlan> ReadParamText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst().trimmed() != kMagic)
        return std::nullopt;
    // A value without a line keeps what a new RoomPlan holds; of repeated lines the last counts.
    // One unknown or malformed line rejects the whole text.
    RoomPlan plan;
    for (const QString &line : lines) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() != 2 || !SetValue(plan, words[0] + QLatin1Char('=') + words[1]))
            return std::nullopt;
    }
    if (!CheckPlan(plan).isEmpty())
        return std::nullopt;
    return plan;
}

// Width and depth are measured between the walls' centre lines. With 6000 x 4000 and walls 120
// thick, the front and back walls are 6120 long and cover the corners. The side walls, centred at
// x = -3000 and 3000, are 3880 long and just fill the gap between the inner faces at y = -1940 and
// 1940, so no walls overlap.
QString ScriptText(const RoomPlan &p)
{
    const double w = p.width, d = p.depth, t = p.wallThickness;
    QString text = QStringLiteral("qrs 1\n# 部屋ウィザードの作った部屋\nunit mm\n");
    text += QStringLiteral("house %1 %2 150\n").arg(p.wallThickness).arg(p.height);
    text += QStringLiteral("colour wall \"壁\" 0.95 0.93 0.88\ncolour floor \"床\" 0.72 0.55 0.38\n");
    text += QStringLiteral("part \"部屋\" as room\n");
    // A slab 150 thick centred at -75 has its top at 0, where the walls stand.
    text += QStringLiteral("part \"床\" in room\nshape cuboid \"床\"\nsize %1 %2 150\nlocation 0 0 -75\npaint floor\n")
                .arg(w + t)
                .arg(d + t);
    text += wallText(QStringLiteral("前の壁"), 0, -d / 2, w + t, false, p, p.door);
    text += wallText(QStringLiteral("後ろの壁"), 0, d / 2, w + t, false, p, false);
    text += wallText(QStringLiteral("左の壁"), -w / 2, 0, d - t, true, p, false);
    text += wallText(QStringLiteral("右の壁"), w / 2, 0, d - t, true, p, false);
    return text;
}

bool WriteFileText(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace roomwizard
