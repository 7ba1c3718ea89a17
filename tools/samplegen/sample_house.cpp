/*
 * Turns a tab-separated table into script text and the list of pictures its textures need.
 * HouseOfTable feeds the rows in order to one TableReader, where `read` picks a handler by the
 * shape column and the handler adds lines to its section. Parts and textures get short keys such
 * as p0 or t0, by which other lines refer to them. A parent or a texture must stand above the row
 * that uses it, whereas routes, sensors and path actions may name parts further down, because
 * `house` resolves those at the end. The first fault refuses the whole table.
 */
#include "samplegen/sample_house.h"

#include "samplegen/row_params.h"
#include "samplegen/shape_lines.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace samplegen {

namespace {

// Fills a cell that does not apply to the row's kind. The handlers compare the whole cell with it,
// so an empty cell does not do instead.
const QString kDash = QStringLiteral("-");

/// The kinds of row besides those that make shapes.
const QStringList &otherKinds()
{
    // A kind added here also needs its parameter names in paramsOfKind and a branch in `read`,
    // which otherwise hands the row to readPart.
    static const QStringList kinds{QStringLiteral("group"), QStringLiteral("view"), QStringLiteral("viewpoint"),
                                   QStringLiteral("key"), QStringLiteral("light"), QStringLiteral("texture"),
                                   QStringLiteral("sensor")};
    return kinds;
}

/// The parameters of a part row's action (any part, a group too).
const std::vector<QString> &actionParams()
{
    // actionLines walks this same list to refuse turn=, slide= and the others when action= is
    // missing, so a name added here falls under that rule as well.
    static const std::vector<QString> params{QStringLiteral("action"), QStringLiteral("turn"),
                                             QStringLiteral("slide"), QStringLiteral("seconds"),
                                             QStringLiteral("repeat"), QStringLiteral("sounds")};
    return params;
}

// The names RowParams will accept for a row of this shape; one outside the list makes the row a
// fault. A group gets the action names, route and hide but none of a shape's own.
std::vector<QString> paramsOfKind(const QString &shape)
{
    if (makesShapes(shape) || shape == QLatin1String("group")) {
        std::vector<QString> params = makesShapes(shape) ? shapeParams(shape) : std::vector<QString>{};
        params.insert(params.end(), actionParams().begin(), actionParams().end());
        params.insert(params.end(), {QStringLiteral("route"), QStringLiteral("hide")});
        return params;
    }
    if (shape == QLatin1String("view") || shape == QLatin1String("viewpoint"))
        return {QStringLiteral("angle")};
    if (shape == QLatin1String("key"))
        return {QStringLiteral("angle"), QStringLiteral("time"), QStringLiteral("act")};
    if (shape == QLatin1String("light"))
        return {QStringLiteral("type"), QStringLiteral("elevation"), QStringLiteral("direction"),
                QStringLiteral("ambient")};
    if (shape == QLatin1String("texture"))
        return textureParams();
    if (shape == QLatin1String("sensor"))
        return {QStringLiteral("on"), QStringLiteral("event"), QStringLiteral("target")};
    // `read` does not get here, as it turns away unknown shapes first and the known ones are
    // handled above.
    return {};
}

/// One row's cells, trimmed.
struct Row {
    // `params` alone arrives untrimmed, as RowParams skips surplus blanks itself.
    QString name, layer, location, size, shape, colour, params;
};

/// Reads the table row by row into the script's sections.
class TableReader {
public:
    void read(const Row &row);
    std::optional<SampleHouse> house(QString *error) const;

private:
    void readLight(const Row &row, const RowParams &params);
    void readView(const Row &row, const RowParams &params);
    void readKey(const Row &row, const RowParams &params);
    void readTexture(const Row &row, const RowParams &params);
    void readPart(const Row &row, const RowParams &params);
    void readSensor(const Row &row, const RowParams &params);
    /// The script key of the part of full name `name`; a fault when none.
    QString partKey(const QString &name) const;
    QString colourKey(const QString &leaf, const Triple &rgb, double opacity);
    Dressing dressingOf(const QString &shape, const RowParams &params) const;
    QString textureKey(const QString &name) const;

    // The sections hold finished script lines and are joined only in `house`, so a colour first
    // met at the tenth part is still written ahead of the first part.
    QString m_tables;   // colours and textures
    QString m_parts;
    QString m_lights;
    QString m_views;
    QString m_viewpoint;
    // QHash keeps no order of its own, hence this separate list of names.
    QStringList m_pathNames;               // walk paths in the order of their first keys
    QHash<QString, QString> m_pathKeys;    // walk path name -> its key lines
    QHash<QString, double> m_pathTimes;    // walk path name -> the time its next key starts at
    /// Path actions: the path, the time and the full name of the part.
    struct PathAction {
        QString path;
        double time;
        // Turned into a key only in `house`, as the part's row may come later than the walk
        // path's.
        QString part;
    };
    std::vector<PathAction> m_pathActions;
    // The size of this map numbers the next part key, and the two below work the same way for
    // colours and textures. Entries must therefore never be removed, or a key would be given out
    // twice.
    QHash<QString, QString> m_partKeys;    // full name -> script key
    QHash<QString, QString> m_colourKeys;  // "R G B A" -> script key
    QHash<QString, QString> m_textureKeys; // row name -> script key
    /// Lines naming parts that may come later: routes and sensors, each
    /// with the full names its keys stand for ("{0}", "{1}").
    std::vector<std::pair<QString, QStringList>> m_pendingLines;
    // The files claimed so far, so that no two texture rows paint into the same one.
    QSet<QString> m_pictureFiles;
    std::vector<TexturePicture> m_pictures;
};

void TableReader::read(const Row &row)
{
    // With no slash at either end, readPart finds neither an empty leaf nor an empty parent when
    // it splits a name that has one.
    if (row.name.isEmpty() || row.name.endsWith(u'/') || row.name.startsWith(u'/'))
        throw RowFault{QStringLiteral("the name is empty")};
    if (row.layer != QLatin1String("listed") && row.layer != kDash)
        throw RowFault{QStringLiteral("the layer column must be \"listed\" or \"-\"")};
    if (!makesShapes(row.shape) && !otherKinds().contains(row.shape))
        throw RowFault{QStringLiteral("the shape must be cuboid, roof, group, wall, stairs, fence, cylinder, "
                                      "sphere, revolution, extrusion, sweep, view, viewpoint, key, light or texture")};
    // Parameter names are checked here for every kind of row, their values only once a handler
    // asks for them.
    const RowParams params(row.params, row.shape, paramsOfKind(row.shape));
    if (row.shape == QLatin1String("light"))
        readLight(row, params);
    else if (row.shape == QLatin1String("view") || row.shape == QLatin1String("viewpoint"))
        readView(row, params);
    else if (row.shape == QLatin1String("key"))
        readKey(row, params);
    else if (row.shape == QLatin1String("texture"))
        readTexture(row, params);
    else if (row.shape == QLatin1String("sensor"))
        readSensor(row, params);
    else
        readPart(row, params);
}

/// A light: by default a parallel light; the script's reader checks the
/// values.
void TableReader::readLight(const Row &row, const RowParams &params)
{
    const auto rgb = tripleOf(row.colour);
    // Keeps "-" apart from a location that fails to parse: the first is allowed, the second is a
    // fault.
    const bool noLocation = row.location == kDash;
    const auto position = tripleOf(row.location);
    if (row.name.contains(u'/') || row.layer != kDash || row.size != kDash)
        throw RowFault{QStringLiteral("a light is no part: no \"/\" in its name, layer and size \"-\"")};
    if (!rgb || (!noLocation && !position))
        throw RowFault{QStringLiteral("a light takes a colour and a location or \"-\"")};
    const QString type = params.choice(QStringLiteral("type"), {QStringLiteral("parallel"), QStringLiteral("point")},
                                       QStringLiteral("parallel"));
    if (type == QLatin1String("point") && noLocation)
        throw RowFault{QStringLiteral("a point light needs its location")};
    QString line = QStringLiteral("light %1 %2 colour %3").arg(quoted(row.name), type, joined(*rgb));
    // A parallel light may have a location too, and it is then written like a point light's.
    if (position)
        line += QStringLiteral(" position %1").arg(joined(*position));
    // Options not given are left out of the line, and the order of this list is their order in it,
    // whatever the row's.
    for (const char *option : {"elevation", "direction", "ambient"}) {
        const QString key = QString::fromLatin1(option);
        if (!params.has(key))
            continue;
        bool ok = false;
        const double value = params.text(key).toDouble(&ok);
        if (!ok)
            throw RowFault{QStringLiteral("%1 takes a number").arg(key)};
        line += QStringLiteral(" %1 %2").arg(key, number(value));
    }
    m_lights += line + u'\n';
}

void TableReader::readView(const Row &row, const RowParams &params)
{
    const auto eye = tripleOf(row.location);
    const auto direction = tripleOf(row.size);
    if (row.colour != kDash)
        throw RowFault{QStringLiteral("a view takes \"-\" for colour")};
    if (!eye || !direction)
        throw RowFault{QStringLiteral("location, size and colour take three numbers each")};
    if (row.name.contains(u'/') || row.layer != kDash)
        throw RowFault{QStringLiteral("a view is no part: no \"/\" in its name, layer \"-\"")};
    bool ok = true;
    const double angle = params.has(QStringLiteral("angle")) ? params.text(QStringLiteral("angle")).toDouble(&ok) : 60.0;
    // Written as a negated "inside the range" so that NaN, for which both comparisons are false,
    // is refused as well. The limits 0 and 180 themselves are out.
    if (!ok || !(angle > 0 && angle < 180))
        throw RowFault{QStringLiteral("angle takes degrees above 0 and below 180")};
    if (*direction == Triple{0, 0, 0})
        throw RowFault{QStringLiteral("a view's direction must not be zero")};
    const bool registered = row.shape == QLatin1String("view");
    // The stored line doubles as the mark that a viewpoint was read, since it is never empty once
    // set. Rows of kind view have no such limit.
    if (!registered && !m_viewpoint.isEmpty())
        throw RowFault{QStringLiteral("one viewpoint at most")};
    const QString command = registered ? QStringLiteral("view %1").arg(quoted(row.name)) : QStringLiteral("viewpoint");
    const QString line = QStringLiteral("%1 eye %2 direction %3 angle %4\n")
                             .arg(command, joined(*eye), joined(*direction), number(angle));
    if (registered)
        m_views += line;
    else
        m_viewpoint = line;
}

/// One key of a walk path, the path named by the name column: its rows in
/// their order are its keys.
void TableReader::readKey(const Row &row, const RowParams &params)
{
    const auto eye = tripleOf(row.location);
    const auto direction = tripleOf(row.size);
    if (row.name.contains(u'/') || row.layer != kDash || row.colour != kDash)
        throw RowFault{QStringLiteral("a key is no part: no \"/\" in its name, layer and colour \"-\"")};
    if (!eye || !direction)
        throw RowFault{QStringLiteral("a key takes three numbers each for location and size")};
    if (*direction == Triple{0, 0, 0})
        throw RowFault{QStringLiteral("a key's direction must not be zero")};
    const double angle = params.number(QStringLiteral("angle"), 1, 179, 60);
    const double time = params.number(QStringLiteral("time"), 0, 3600, 0);
    // A path takes its place in the script from its first key; rows of other paths may stand
    // between its keys.
    if (!m_pathKeys.contains(row.name))
        m_pathNames << row.name;
    m_pathKeys[row.name] += QStringLiteral("key eye %1 direction %2 angle %3 time %4\n")
                                .arg(joined(*eye), joined(*direction), number(angle), number(time));
    // The action is filed at the sum of the times of the path's earlier keys, and a path not seen
    // before starts at 0. Keys with time= 2, 3 and 0 start at 0, 2 and 5, so act= on the third is
    // filed at 5.
    if (params.has(QStringLiteral("act")))
        m_pathActions.push_back({row.name, m_pathTimes.value(row.name), params.text(QStringLiteral("act"))});
    // Has to follow the action above, which needs the total without this key's own time.
    m_pathTimes[row.name] += time;
}

void TableReader::readTexture(const Row &row, const RowParams &params)
{
    const auto base = tripleOf(row.colour);
    if (row.layer != kDash || row.location != kDash || row.size != kDash || row.name.contains(u'/'))
        throw RowFault{QStringLiteral("a texture is no part: no \"/\" in its name, layer, location and size \"-\"")};
    if (!base)
        throw RowFault{QStringLiteral("a texture takes its base colour")};
    if (m_textureKeys.contains(row.name))
        throw RowFault{QStringLiteral("a second texture \"%1\"").arg(row.name)};
    // Counts up from t0 in row order; the size must be read before the insert below.
    const QString key = QStringLiteral("t%1").arg(m_textureKeys.size());
    TextureRow texture = textureOfRow(key, *base, params);
    if (m_pictureFiles.contains(texture.picture.file))
        throw RowFault{QStringLiteral("a second texture in %1").arg(texture.picture.file)};
    m_pictureFiles.insert(texture.picture.file);
    m_textureKeys.insert(row.name, key);
    m_tables += texture.line;
    // Moved out last, because the file name in it is still read by the check and the insert above.
    m_pictures.push_back(std::move(texture.picture));
}

QString TableReader::textureKey(const QString &name) const
{
    const QString key = m_textureKeys.value(name);
    // A stored key is "t" and a number, so an empty one can only mean that the texture is missing.
    if (key.isEmpty())
        throw RowFault{QStringLiteral("no texture \"%1\" above this row").arg(name)};
    return key;
}

Dressing TableReader::dressingOf(const QString &shape, const RowParams &params) const
{
    Dressing dressing;
    if (params.has(QStringLiteral("texture")))
        dressing.texture = textureKey(params.text(QStringLiteral("texture")));
    // Faces are added in the order of faceNames, not in the order the row gives them. A face takes
    // its texture by the same rule as the shape: the texture's row must stand above.
    for (const QString &face : faceNames(shape))
        if (params.has(face))
            dressing.faces.emplace_back(face, textureKey(params.text(face)));
    return dressing;
}

/// One scene colour for each colour of the table, named after the first row
/// that uses it.
QString TableReader::colourKey(const QString &leaf, const Triple &rgb, double opacity)
{
    // Opacity is part of a colour's identity: the same red at 1 and at 0.5 becomes two entries,
    // say c0 and c1. What is compared is the formatted text, so values that print alike share one
    // entry.
    const QString values = joined(rgb) + u' ' + number(opacity);
    QString key = m_colourKeys.value(values);
    if (key.isEmpty()) {
        key = QStringLiteral("c%1").arg(m_colourKeys.size());
        m_colourKeys.insert(values, key);
        m_tables += QStringLiteral("colour %1 %2 %3").arg(key, quoted(leaf), joined(rgb));
        if (opacity < 1)
            m_tables += QStringLiteral(" opacity %1").arg(number(opacity));
        m_tables += u'\n';
    }
    return key;
}

/// The part's action lines: action=TYPE (1, 2 or 3) with its end pose,
/// turn=X,Y,Z degrees and slide=X,Y,Z metres from where the part stands,
/// reached seconds=S (1) after its start, repeat=N (1; 0 until stopped)
/// runs. Nothing without action=.
QString actionLines(const RowParams &params)
{
    if (!params.has(QStringLiteral("action"))) {
        // Stray action parameters are refused, not silently dropped. route= and hide= are not in
        // the list and may stand without action=.
        for (const QString &name : actionParams())
            if (params.has(name))
                throw RowFault{QStringLiteral("%1 needs action=").arg(name)};
        return {};
    }
    const int type = params.whole(QStringLiteral("action"), 1, 3);
    const int repeat = params.whole(QStringLiteral("repeat"), 0, 32767, 1);
    const double seconds = params.number(QStringLiteral("seconds"), 0.01, 3600, 1);
    // A missing list means no movement and gives zeros; only a list that is present but malformed
    // is a fault.
    const auto triple = [&](const QString &name) {
        const auto values = params.numbers(name, 3);
        if (params.has(name) && !values)
            throw RowFault{QStringLiteral("%1 takes X,Y,Z").arg(name)};
        return values ? Triple{(*values)[0], (*values)[1], (*values)[2]} : Triple{0, 0, 0};
    };
    // sounds=START,END,BACK-START,BACK-END: file names, any of them empty.
    const QStringList sounds = params.text(QStringLiteral("sounds")).split(u',');
    // Without sounds= the split gives one empty entry, which the loop at the end skips.
    if (sounds.size() > 4)
        throw RowFault{QStringLiteral("sounds takes at most four file names")};
    // Two keys are written: a bare one at 0 and one with the end pose. With just action=1 and
    // turn=0,0,90 the second key stands at 1 second, with a zero location and the rotation 0, 0,
    // 90. The single calls fill %1 to %3 before the last call fills %4 to %6 together.
    QString lines = QStringLiteral("action %1 repeat %2%3\naction-key 0\naction-key %4 location %5 rotation %6\n")
                        .arg(type)
                        .arg(repeat)
                        .arg(params.has(QStringLiteral("sounds")) ? QStringLiteral(" sound") : QString())
                        .arg(number(seconds), joined(triple(QStringLiteral("slide"))),
                             joined(triple(QStringLiteral("turn"))));
    // An entry's position is its sound's number, so "a.wav,,b.wav" writes numbers 0 and 2.
    // Dropping empty entries while splitting would shift the later ones.
    for (qsizetype i = 0; i < sounds.size(); ++i)
        if (!sounds[i].isEmpty())
            lines += QStringLiteral("action-sound %1 %2\n").arg(i).arg(quoted(sounds[i]));
    return lines;
}

// Writes the part's block: a head line with its key and parent, the location, layer and hide where
// wanted, the action and last the shape. A group takes the same way but has no size, colour or
// shape lines.
void TableReader::readPart(const Row &row, const RowParams &params)
{
    const bool isGroup = row.shape == QLatin1String("group");
    const auto location = tripleOf(row.location);
    const auto size = tripleOf(row.size);
    const auto rgb = tripleOf(row.colour);
    if (isGroup && !(row.size == kDash && row.colour == kDash))
        throw RowFault{QStringLiteral("a group takes \"-\" for size and colour")};
    if (!location || (!isGroup && (!size || !rgb)))
        throw RowFault{QStringLiteral("location, size and colour take three numbers each")};
    if (!isGroup && !((*size)[0] > 0 && (*size)[1] > 0 && (*size)[2] > 0))
        throw RowFault{QStringLiteral("a shape's size is above 0 each way")};
    // Only the last slash divides: "house/roof/ridge" has the parent "house/roof" and the leaf
    // "ridge". Without a slash the index is -1, so `mid` starts at 0 and the leaf is the whole
    // name.
    const qsizetype slash = row.name.lastIndexOf(u'/');
    const QString parent = slash < 0 ? QString() : row.name.left(slash);
    const QString leaf = row.name.mid(slash + 1);
    // Parents are looked up by full name among the rows already read, which lets the head line
    // below name the parent's key at once and rules out loops.
    if (!parent.isEmpty() && !m_partKeys.contains(parent))
        throw RowFault{QStringLiteral("no part \"%1\" above this row").arg(parent)};
    if (m_partKeys.contains(row.name))
        throw RowFault{QStringLiteral("a second part \"%1\"").arg(row.name)};

    QString lines;
    if (!isGroup) {
        Dressing dressing = dressingOf(row.shape, params);
        const double opacity = params.number(QStringLiteral("opacity"), 0, 1, 1);
        // Has to come before shapeLines, which receives the colour's key in the dressing. A colour
        // not seen before is added to m_tables on the way.
        dressing.paint = colourKey(leaf, *rgb, opacity);
        lines = shapeLines(row.shape, leaf, *size, params, dressing);
    }
    const QString key = QStringLiteral("p%1").arg(m_partKeys.size());
    m_partKeys.insert(row.name, key);
    // The part stands where its shape stands, so that resizing or turning
    // the part works about its own centre.
    m_parts += QStringLiteral("part %1 as %2").arg(quoted(leaf), key);
    if (!parent.isEmpty())
        m_parts += QStringLiteral(" in %1").arg(m_partKeys.value(parent));
    m_parts += QStringLiteral("\nlocation %1\n").arg(joined(*location));
    if (row.layer == QLatin1String("listed"))
        m_parts += QStringLiteral("layer\n");
    // hide=0 is the same as leaving it out; numbers other than 0 and 1 are faults.
    if (params.whole(QStringLiteral("hide"), 0, 1, 0) == 1)
        m_parts += QStringLiteral("hide\n");
    m_parts += actionLines(params);
    m_parts += lines;
    // route=NAME,NAME...: the parts whose actions start with this one's.
    if (params.has(QStringLiteral("route")))
        for (const QString &entry : params.text(QStringLiteral("route")).split(u','))
            m_pendingLines.push_back({QStringLiteral("route {0} {1}\n"), {row.name, entry}});
}

/// A sensor: its name, centre and size (the holding part's space), the
/// holding part on=NAME (the scene without it), event=0..3 (1), target=NAME
/// (the holding part without it).
void TableReader::readSensor(const Row &row, const RowParams &params)
{
    const auto centre = tripleOf(row.location);
    const auto size = tripleOf(row.size);
    if (row.layer != kDash || row.colour != kDash)
        throw RowFault{QStringLiteral("a sensor takes \"-\" for layer and colour")};
    if (!centre || !size || !((*size)[0] > 0 && (*size)[1] > 0 && (*size)[2] > 0))
        throw RowFault{QStringLiteral("a sensor takes a centre and a size above 0 each way")};
    QString line = QStringLiteral("sensor %1 centre %2 size %3 event %4")
                       .arg(quoted(row.name), joined(*centre), joined(*size))
                       .arg(params.whole(QStringLiteral("event"), 0, 3, 1));
    // The marks are numbered as they are used: with both on= and target= they are {0} and {1},
    // with target= alone it is {0}. The list has to grow in step with them, as `house` fills mark
    // i from entry i.
    QStringList names;
    if (params.has(QStringLiteral("on"))) {
        line += QStringLiteral(" on {%1}").arg(names.size());
        names += params.text(QStringLiteral("on"));
    }
    if (params.has(QStringLiteral("target"))) {
        line += QStringLiteral(" target {%1}").arg(names.size());
        names += params.text(QStringLiteral("target"));
    }
    // A sensor that names no part waits here too, with an empty list, and so keeps its place in
    // row order among the routes.
    m_pendingLines.push_back({line + u'\n', names});
}

QString TableReader::partKey(const QString &name) const
{
    // Meant for `house`, when all rows have been read. `house` must catch the fault itself,
    // because HouseOfTable calls it outside its own try block.
    const auto it = m_partKeys.constFind(name);
    if (it == m_partKeys.constEnd())
        throw RowFault{QStringLiteral("no part \"%1\" in the table").arg(name)};
    return *it;
}

std::optional<SampleHouse> TableReader::house(QString *error) const
{
    // Lights, views, keys or textures alone do not make a house.
    if (m_partKeys.isEmpty()) {
        if (error)
            *error = QStringLiteral("row 0: the table has no part");
        return std::nullopt;
    }
    QString script = QStringLiteral("qrs 1\n# Made from a sample house's table.\nunit m\n");
    // The order matters: colours and textures come before the parts that use their keys, and the
    // parts before the pending lines that refer to them.
    script += m_tables + m_parts + m_lights + m_views;
    for (const auto &[line, names] : m_pendingLines) {
        // Works on a copy, since the stored line must stay as it is in a const method.
        QString resolved = line;
        try {
            // For a route between the parts with keys p2 and p5, "route {0} {1}" becomes "route p2
            // p5". A name without a part refuses the whole table, and so does the empty entry left
            // by a trailing comma in route=.
            for (qsizetype i = 0; i < names.size(); ++i)
                resolved.replace(QStringLiteral("{%1}").arg(i), partKey(names[i]));
        } catch (const RowFault &fault) {
            if (error)
                *error = fault.reason;
            return std::nullopt;
        }
        script += resolved;
    }
    for (const QString &path : m_pathNames) {
        // The path's keys come first, then its actions.
        script += QStringLiteral("path %1\n").arg(quoted(path)) + m_pathKeys.value(path);
        // One list holds the actions of all paths, so each path picks out its own, in row order.
        for (const PathAction &action : m_pathActions) {
            if (action.path != path)
                continue;
            try {
                script += QStringLiteral("path-action %1 part %2\n").arg(number(action.time), partKey(action.part));
            } catch (const RowFault &fault) {
                if (error)
                    *error = fault.reason;
                return std::nullopt;
            }
        }
    }
    // Without a viewpoint of its own: from the south-west corner of the
    // garden, a little above the roof.
    script += m_viewpoint.isEmpty() ? QStringLiteral("viewpoint eye -16 -20 12 direction 0.58 0.73 -0.36\n")
                                    : m_viewpoint;
    return SampleHouse{script.toUtf8(), m_pictures};
}

} // namespace

std::optional<SampleHouse> HouseOfTable(const QByteArray &table, QString *error)
{
    TableReader reader;
    const QStringList lines = QString::fromUtf8(table).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Blank lines and those starting with "#" are skipped but still counted, so the row number
        // in a message is the line's number in the table.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Cut from the untrimmed line: trimming would take a leading or trailing tab with it and
        // lose an empty cell.
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        try {
            // Thrown inside the try block so that it gets its row number in the same way as the
            // reader's faults.
            if (cells.size() != 6 && cells.size() != 7)
                throw RowFault{QStringLiteral("six or seven columns wanted, %1 found").arg(cells.size())};
            // With six columns the parameters are empty, which RowParams takes as none given.
            reader.read(Row{cells[0].trimmed(), cells[1].trimmed(), cells[2].trimmed(), cells[3].trimmed(),
                            cells[4].trimmed(), cells[5].trimmed(), cells.size() == 7 ? cells[6] : QString()});
        } catch (const RowFault &fault) {
            if (error)
                *error = QStringLiteral("row %1: %2").arg(i + 1).arg(fault.reason);
            return std::nullopt;
        }
    }
    // Names of parts that no row defines come to light only here, once the last row is in.
    return reader.house(error);
}

} // namespace samplegen
