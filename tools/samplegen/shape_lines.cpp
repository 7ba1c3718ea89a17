/*
 * Turns the shape, size and parameters of one row into script text. shapeLines picks a builder by
 * the kind of shape: stairs and fences are split into cuboids, each dressed by boxLines, while the
 * other kinds make one shape whose colour and maps are added at the end. Two static tables, face
 * numbers and own parameters, decide which kinds exist and what a row of each kind may carry. A
 * builder that meets an unsuitable parameter throws RowFault, so no half-built text is returned.
 * Callers ask makesShapes first, because shapeParams and shapeLines expect a known kind.
 */
#include "samplegen/shape_lines.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace samplegen {

namespace {

const QString kTexture = QStringLiteral("texture");

/// The faces that take their own texture, by their number in the engine's
/// mesh of each type (docs/formats/script.md): a cuboid's front faces -Y,
/// a wall's front -Y before it is turned along Y.
const std::map<QString, std::vector<std::pair<QString, int>>> &faceNumbers()
{
    // The numbers depend on the type as well as the face: "back" is 2 on a cuboid but 1 on a wall,
    // so a face name means nothing without its shape. Kinds left out here have no faces of their
    // own to texture.
    static const std::map<QString, std::vector<std::pair<QString, int>>> faces{
        {QStringLiteral("cuboid"),
         {{QStringLiteral("front"), 0}, {QStringLiteral("back"), 2}, {QStringLiteral("top"), 4},
          {QStringLiteral("bottom"), 5}}},
        {QStringLiteral("wall"),
         {{QStringLiteral("front"), 0}, {QStringLiteral("back"), 1}, {QStringLiteral("top"), 2}}},
        {QStringLiteral("roof"), {{QStringLiteral("bottom"), 5}}},
    };
    return faces;
}

/// The parameters of each kind besides its face names and "texture".
const std::map<QString, std::vector<QString>> &ownParams()
{
    // The keys double as the list of kinds that make shapes, since makesShapes looks only here. A
    // new kind needs an entry here and a branch in shapeLines; with the entry alone it would be
    // accepted but yield only its dressing.
    static const std::map<QString, std::vector<QString>> params{
        {QStringLiteral("cuboid"), {QStringLiteral("opacity")}},
        {QStringLiteral("roof"), {QStringLiteral("type"), QStringLiteral("ridge"), QStringLiteral("along")}},
        {QStringLiteral("wall"), {QStringLiteral("along"), QStringLiteral("door"), QStringLiteral("window")}},
        {QStringLiteral("stairs"), {QStringLiteral("steps"), QStringLiteral("climb")}},
        {QStringLiteral("fence"), {QStringLiteral("along"), QStringLiteral("posts"), QStringLiteral("boards")}},
        {QStringLiteral("cylinder"), {QStringLiteral("divisions"), QStringLiteral("top")}},
        {QStringLiteral("sphere"), {QStringLiteral("divisions")}},
        {QStringLiteral("revolution"),
         {QStringLiteral("divisions"), QStringLiteral("span"), QStringLiteral("smooth"), QStringLiteral("profile")}},
        {QStringLiteral("extrusion"), {QStringLiteral("profile"), QStringLiteral("along")}},
        {QStringLiteral("sweep"), {QStringLiteral("path"), QStringLiteral("profile")}},
    };
    return params;
}

// Writes the colour first, then the map of the whole shape if there is one, then one map line for
// each named face the shape knows. A wall with the face "top" and key K gets "map K face 2".
QString dressingLines(const QString &shape, const Dressing &dressing)
{
    QString lines = QStringLiteral("paint %1\n").arg(dressing.paint);
    if (!dressing.texture.isEmpty())
        lines += QStringLiteral("map %1\n").arg(dressing.texture);
    // A kind without numbered faces ends here with its colour and whole map; entries in
    // dressing.faces are then ignored.
    const auto known = faceNumbers().find(shape);
    if (known == faceNumbers().end())
        return lines;
    // Lines follow the order of dressing.faces, not of the table. A face name the shape doesn't
    // have matches nothing and is dropped without a fault.
    for (const auto &[face, key] : dressing.faces)
        for (const auto &[name, index] : known->second)
            if (name == face)
                lines += QStringLiteral("map %1 face %2\n").arg(key).arg(index);
    return lines;
}

/// A point list "A,B[,C],FLAG;..." of `name` as the script writes it: its
/// count, then each point's numbers and flag. `coordinates` is 2 for a
/// profile, 3 for a path; every coordinate lies within +-64 and the flag is
/// 0 (a corner) or 1 (smooth).
QString pointList(const RowParams &params, const QString &name, int coordinates)
{
    // Empty parts are skipped, so a closing ";" is harmless and the count written below matches
    // the points that follow. As a profile, "0,0,0;0.5,0,1;" becomes "2 0 0 0 0.5 0 1".
    const QStringList points = params.text(name).split(u';', Qt::SkipEmptyParts);
    const QString fault = QStringLiteral("%1 takes 2 to 4096 points \"%2,FLAG\" separated by \";\"")
                              .arg(name, coordinates == 2 ? QStringLiteral("X,Y") : QStringLiteral("X,Y,Z"));
    if (points.size() < 2 || points.size() > 4096)
        throw RowFault{fault};
    QString list = QString::number(points.size());
    for (const QString &point : points) {
        const QStringList parts = point.split(u',');
        if (parts.size() != coordinates + 1)
            throw RowFault{fault};
        // Runs one past the coordinates, so the last turn reads the flag.
        for (int i = 0; i <= coordinates; ++i) {
            bool ok = false;
            const double value = parts[i].trimmed().toDouble(&ok);
            const bool flag = i == coordinates;
            // The finite test is needed beside the limit: a NaN compares false with 64 and would
            // otherwise pass.
            if (!ok || !std::isfinite(value) || std::abs(value) > 64 || (flag && value != 0 && value != 1))
                throw RowFault{fault};
            list += u' ' + number(value);
        }
    }
    return list;
}

/// The profile shapes: a solid of revolution, an extrusion or a sweep.
QString profileShapeLines(const QString &shape, const QString &name, const Triple &size, const RowParams &params)
{
    // Gathers the words of the params line, each piece starting with its own blank. Left empty, no
    // params line is written at all and the engine's default form applies.
    QString values;
    if (shape == QLatin1String("revolution")) {
        const auto span = params.numbers(QStringLiteral("span"), 2);
        // A missing span and a malformed one both give no numbers; has() tells them apart, so only
        // the malformed one is a fault. A missing span is written as start 0, end 0, the equal
        // angles that stand for a full turn.
        if (params.has(QStringLiteral("span")) && (!span || std::abs((*span)[0]) > 360 || std::abs((*span)[1]) > 360))
            throw RowFault{QStringLiteral("span takes START,END in degrees within +-360")};
        values = QStringLiteral(" divisions %1 start %2 end %3 smoothing %4")
                     .arg(params.whole(QStringLiteral("divisions"), 2, 80, 24))
                     .arg(number(span ? (*span)[0] : 0), number(span ? (*span)[1] : 0))
                     .arg(params.whole(QStringLiteral("smooth"), 0, 1, 1));
    }
    if (shape == QLatin1String("sweep") && params.has(QStringLiteral("path")))
        values += QStringLiteral(" route ") + pointList(params, QStringLiteral("path"), 3);
    if (params.has(QStringLiteral("profile")))
        values += QStringLiteral(" profile ") + pointList(params, QStringLiteral("profile"), 2);
    QString lines = QStringLiteral("shape %1 %2\n").arg(shape, quoted(name));
    Triple ownSize = size;
    if (shape == QLatin1String("extrusion")) {
        // Lying along X or Y: the shape's own Z (the way it is pulled) turned
        // onto that axis, its size given in its own axes.
        const QString along = params.choice(QStringLiteral("along"),
                                            {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
                                            QStringLiteral("z"));
        if (along == QLatin1String("x")) {
            lines += QStringLiteral("rotation 0 90 0\n");
            // After the quarter turn about Y the shape's own Z lies along X and its own X is
            // upright, so W and H change places: a box 4 1 2 is written as size 2 1 4.
            ownSize = {size[2], size[1], size[0]};
        } else if (along == QLatin1String("y")) {
            lines += QStringLiteral("rotation -90 0 0\n");
            // Here the turn is about X, so D and H change places: a box 4 1 2 is written as size 4
            // 2 1.
            ownSize = {size[0], size[2], size[1]};
        }
    }
    if (!values.isEmpty())
        lines += QStringLiteral("params") + values + u'\n';
    return lines + QStringLiteral("size %1\n").arg(joined(ownSize));
}

/// One box of a row that makes several: its place within the part.
QString boxLines(const QString &name, const Triple &centre, const Triple &size, const Dressing &dressing)
{
    // Each box carries its own location and dressing, so a texture given to stairs or a fence is
    // repeated on every block. The boxes are dressed as cuboids whatever the row's kind.
    return QStringLiteral("shape cuboid %1\nlocation %2\nsize %3\n").arg(quoted(name), joined(centre), joined(size))
           + dressingLines(QStringLiteral("cuboid"), dressing);
}

/// The wall with its opening as fractions of its length and height.
QString wallLines(const QString &name, const Triple &size, const RowParams &params)
{
    const QString along = params.choice(QStringLiteral("along"), {QStringLiteral("x"), QStringLiteral("y")},
                                        QStringLiteral("x"));
    const bool door = params.has(QStringLiteral("door"));
    if (door && params.has(QStringLiteral("window")))
        throw RowFault{QStringLiteral("a wall takes one opening")};
    QString lines = QStringLiteral("shape wall %1\n").arg(quoted(name));
    // Only the rotation differs for a wall along Y. The size stays length, thickness, height in
    // the wall's own axes, so the opening is worked out the same way for both directions.
    if (along == QLatin1String("y"))
        lines += QStringLiteral("rotation 0 0 90\n");
    if (door || params.has(QStringLiteral("window"))) {
        const auto values = door ? params.numbers(QStringLiteral("door"), 3) : params.numbers(QStringLiteral("window"), 4);
        if (!values)
            throw RowFault{door ? QStringLiteral("door takes LEFT,WIDTH,HEIGHT")
                                : QStringLiteral("window takes LEFT,WIDTH,HEIGHT,SILL")};
        const double left = (*values)[0], width = (*values)[1], height = (*values)[2];
        const double sill = door ? 0 : (*values)[3];
        const double length = size[0], wallHeight = size[2];
        // The 1e-9 absorbs rounding in sums such as 0.1 + 0.2, which comes out slightly above 0.3.
        // An opening may span the full length or the full height, but not both, as no wall would
        // be left.
        const bool fits = left >= 0 && width > 0 && height > 0 && sill >= 0 && left + width <= length + 1e-9
                          && sill + height <= wallHeight + 1e-9 && !(width >= length && height >= wallHeight);
        if (!fits)
            throw RowFault{QStringLiteral("the opening does not fit in the wall")};
        // Opening 1 is a door, 2 a window, and only a window writes a sill. In a wall 4 long and
        // 2.5 high, window=1,2,1,1 gives width 0.5, height 0.4, left 0.25 and sill 0.4.
        lines += QStringLiteral("params opening %1 width %2 height %3 left %4")
                     .arg(door ? 1 : 2)
                     .arg(number(width / length), number(height / wallHeight), number(left / length));
        if (!door)
            lines += QStringLiteral(" sill %1").arg(number(sill / wallHeight));
        lines += u'\n';
    }
    return lines + QStringLiteral("size %1\n").arg(joined(size));
}

/// A hip roof rises from all four eaves to a ridge; a gable roof from two.
QString roofLines(const QString &name, const Triple &size, const RowParams &params)
{
    const QString type = params.choice(QStringLiteral("type"), {QStringLiteral("hip"), QStringLiteral("gable")},
                                       QStringLiteral("hip"));
    const bool alongY = params.choice(QStringLiteral("along"), {QStringLiteral("x"), QStringLiteral("y")},
                                      QStringLiteral("x"))
                        == QLatin1String("y");
    QString shapeParams;
    if (type == QLatin1String("hip")) {
        const double ridge = params.number(QStringLiteral("ridge"), 0, 1, 0.5);
        // The ridge's share goes to the axis it runs along and the other gets 0: ridge=0.5 with
        // along=y writes x-fraction 0 and y-fraction 0.5. A ridge of 0 brings the roof to a point.
        shapeParams = QStringLiteral("type 0 x-fraction %1 y-fraction %2")
                          .arg(number(alongY ? 0 : ridge), number(alongY ? ridge : 0));
    } else {
        if (params.has(QStringLiteral("ridge")))
            throw RowFault{QStringLiteral("a gable roof's ridge is its whole length: no ridge=")};
        shapeParams = QStringLiteral("type 1 direction %1").arg(alongY ? 1 : 0);
    }
    return QStringLiteral("shape roof %1\nparams %2\nsize %3\n").arg(quoted(name), shapeParams, joined(size));
}

/// A straight flight: one solid block per step, each from the flight's
/// bottom up to its tread.
QString stairLines(const QString &name, const Triple &size, const RowParams &params, const Dressing &dressing)
{
    // The number of steps has no default, so its absence is reported before it is read.
    if (!params.has(QStringLiteral("steps")))
        throw RowFault{QStringLiteral("stairs take steps=N, a whole number from 1 to 100")};
    const int steps = params.whole(QStringLiteral("steps"), 1, 100);
    const QString climb = params.choice(QStringLiteral("climb"),
                                        {QStringLiteral("+x"), QStringLiteral("-x"), QStringLiteral("+y"),
                                         QStringLiteral("-y")},
                                        QStringLiteral("+y"));
    const int axis = climb.endsWith(u'x') ? 0 : 1;
    const double sign = climb.startsWith(u'+') ? 1 : -1;
    const double run = size[std::size_t(axis)] / steps;
    const double rise = size[2] / steps;
    QString lines;
    for (int i = 0; i < steps; ++i) {
        Triple centre{0, 0, 0};
        Triple block = size;
        // Steps are counted from the foot of the flight, and the sign mirrors them for a climb
        // towards -X or -Y. With D 3, H 1.5 and steps=3, climb=+y puts the centres at Y -1, 0 and
        // 1; climb=-y puts the first at 1.
        centre[std::size_t(axis)] = sign * (-size[std::size_t(axis)] / 2 + run * (i + 0.5));
        block[std::size_t(axis)] = run;
        block[2] = rise * (i + 1);
        // Keeps every block's underside on the bottom of the box while its height grows. In the
        // same flight the first block is 0.5 high, centred at Z -0.5, and the last is 1.5 high,
        // centred at 0.
        centre[2] = -size[2] / 2 + block[2] / 2;
        lines += boxLines(QStringLiteral("%1 %2").arg(name).arg(i + 1), centre, block, dressing);
    }
    return lines;
}

/// Square posts of the box's depth at both ends and about every `posts`
/// metres between, and boards a third as deep through them, spread over the
/// height above a gap at the ground.
QString fenceLines(const QString &name, const Triple &size, const RowParams &params, const Dressing &dressing)
{
    const bool alongY = params.choice(QStringLiteral("along"), {QStringLiteral("x"), QStringLiteral("y")},
                                      QStringLiteral("x"))
                        == QLatin1String("y");
    const double spacing = params.number(QStringLiteral("posts"), 0.3, 10, 1.8);
    const int boards = params.whole(QStringLiteral("boards"), 1, 20, 3);
    const double length = size[0], depth = size[1], height = size[2];
    // Keeps the distance between the end posts' centres, length - depth, above zero, so that the
    // posts don't coincide.
    if (!(depth < length))
        throw RowFault{QStringLiteral("a fence is longer than its posts are deep")};
    // A fence along Y is laid out along X and turned by exchanging X and Y.
    const auto placed = [alongY](Triple t) {
        if (alongY)
            std::swap(t[0], t[1]);
        return t;
    };
    // The spacing is a wish: the gap count is rounded and the posts are then spread evenly. Length
    // 4, depth 0.1 and spacing 1.8 give 3.9 / 1.8, rounded to 2 gaps, so 3 posts at -1.95, 0 and
    // 1.95. The minimum of 2 keeps both ends and avoids a division by zero below.
    const int postCount = std::max(2, int(std::lround((length - depth) / spacing)) + 1);
    QString lines;
    for (int i = 0; i < postCount; ++i) {
        const double x = -length / 2 + depth / 2 + i * (length - depth) / (postCount - 1);
        lines += boxLines(QStringLiteral("%1 柱%2").arg(name).arg(i + 1), placed({x, 0, 0}),
                          placed({depth, depth, height}), dressing);
    }
    // The boards share the band from 15% to 95% of the height in equal slots, each board filling
    // 65% of its slot and centred in it. At height 1 with 3 boards a slot is about 0.267 and a
    // board about 0.173 high.
    const double bottom = -height / 2 + 0.15 * height, slot = 0.8 * height / boards;
    for (int i = 0; i < boards; ++i)
        lines += boxLines(QStringLiteral("%1 板%2").arg(name).arg(i + 1), placed({0, 0, bottom + slot * (i + 0.5)}),
                          placed({length, depth / 3, 0.65 * slot}), dressing);
    return lines;
}

} // namespace

bool makesShapes(const QString &shape) { return ownParams().count(shape) > 0; }

// Starts from a copy, so the shared table stays unchanged. An unknown kind makes at() throw
// std::out_of_range rather than RowFault.
std::vector<QString> shapeParams(const QString &shape)
{
    std::vector<QString> params = ownParams().at(shape);
    params.push_back(kTexture);
    for (const QString &face : faceNames(shape))
        params.push_back(face);
    return params;
}

// Empty for a kind without faces of its own, in which case shapeParams adds only "texture" to that
// kind's parameters.
std::vector<QString> faceNames(const QString &shape)
{
    std::vector<QString> names;
    const auto found = faceNumbers().find(shape);
    if (found != faceNumbers().end())
        for (const auto &face : found->second)
            names.push_back(face.first);
    return names;
}

QString shapeLines(const QString &shape, const QString &name, const Triple &size, const RowParams &params,
                   const Dressing &dressing)
{
    // These two return early because their boxes are already dressed one by one; the dressing at
    // the end would add a stray second set of lines.
    if (shape == QLatin1String("stairs"))
        return stairLines(name, size, params, dressing);
    if (shape == QLatin1String("fence"))
        return fenceLines(name, size, params, dressing);
    QString lines;
    if (shape == QLatin1String("cuboid")) {
        lines = QStringLiteral("shape cuboid %1\nsize %2\n").arg(quoted(name), joined(size));
    } else if (shape == QLatin1String("wall")) {
        lines = wallLines(name, size, params);
    } else if (shape == QLatin1String("roof")) {
        lines = roofLines(name, size, params);
    } else if (shape == QLatin1String("cylinder")) {
        const int divisions = params.whole(QStringLiteral("divisions"), 3, 64, 12);
        const double top = params.number(QStringLiteral("top"), 0, 1, 1);
        lines = QStringLiteral("shape cylinder %1\nparams divisions %2 top-ratio %3\nsize %4\n")
                    .arg(quoted(name))
                    .arg(divisions)
                    .arg(number(top), joined(size));
    } else if (shape == QLatin1String("revolution") || shape == QLatin1String("extrusion")
               || shape == QLatin1String("sweep")) {
        lines = profileShapeLines(shape, name, size, params);
    } else if (shape == QLatin1String("sphere")) {
        const int divisions = params.whole(QStringLiteral("divisions"), 4, 64, 12);
        // The sphere has half as many divisions from pole to pole as around, rounded down: 12
        // gives 6, 7 gives 3, and the least, 4, gives 2.
        lines = QStringLiteral("shape sphere %1\nparams vertical-divisions %2 horizontal-divisions %3\nsize %4\n")
                    .arg(quoted(name))
                    .arg(divisions / 2)
                    .arg(divisions)
                    .arg(joined(size));
    }
    return lines + dressingLines(shape, dressing);
}

QString number(double v)
{
    // Whole micrometres at most: no noise from the divisions above.
    const double rounded = std::round(v * 1e6) / 1e6;
    // A tiny negative such as -1e-7 rounds to minus zero, which would print as "-0"; the test
    // swaps it for a plain 0.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

QString joined(const Triple &t) { return number(t[0]) + u' ' + number(t[1]) + u' ' + number(t[2]); }

QString quoted(QString text)
{
    // Backslashes must be doubled before the quotes are escaped. The other way round, the
    // backslash put before each quote would itself be doubled and the quote would end the string
    // early.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace samplegen
