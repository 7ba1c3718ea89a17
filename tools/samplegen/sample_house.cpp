#include "samplegen/sample_house.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>
#include <cmath>

namespace samplegen {

namespace {

using Triple = std::array<double, 3>;

/// Three numbers separated by blanks, or nothing.
std::optional<Triple> triple(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    Triple values{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

/// Numbers separated by commas, exactly `count` of them, or nothing.
std::optional<std::vector<double>> numberList(const QString &text, int count)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (const QString &p : parts) {
        bool ok = false;
        values.push_back(p.trimmed().toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return values;
}

QString number(double v)
{
    // Whole millimetres at most: no noise from the divisions below.
    const double rounded = std::round(v * 1e6) / 1e6;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

QString joined(const Triple &t) { return number(t[0]) + u' ' + number(t[1]) + u' ' + number(t[2]); }

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

/// The parameters each kind of row takes.
const QHash<QString, QSet<QString>> &knownShapes()
{
    static const QHash<QString, QSet<QString>> shapes{
        {QStringLiteral("cuboid"), {}},
        {QStringLiteral("roof"), {}},
        {QStringLiteral("group"), {}},
        {QStringLiteral("wall"), {QStringLiteral("along"), QStringLiteral("door"), QStringLiteral("window")}},
        {QStringLiteral("stairs"), {QStringLiteral("steps"), QStringLiteral("climb")}},
        {QStringLiteral("view"), {QStringLiteral("angle")}},
        {QStringLiteral("viewpoint"), {QStringLiteral("angle")}},
        {QStringLiteral("light"),
         {QStringLiteral("type"), QStringLiteral("elevation"), QStringLiteral("direction"), QStringLiteral("ambient")}},
    };
    return shapes;
}

struct Failure {
    QString reason;
};

/// The script lines of a wall: its shape with the opening as fractions.
QString wallShape(const QString &name, const Triple &size, const QHash<QString, QString> &params)
{
    const QString along = params.value(QStringLiteral("along"), QStringLiteral("x"));
    if (along != QLatin1String("x") && along != QLatin1String("y"))
        throw Failure{QStringLiteral("along must be x or y")};
    if (params.contains(QStringLiteral("door")) && params.contains(QStringLiteral("window")))
        throw Failure{QStringLiteral("a wall takes one opening")};
    QString lines = QStringLiteral("shape wall %1\n").arg(quoted(name));
    if (along == QLatin1String("y"))
        lines += QStringLiteral("rotation 0 0 90\n");
    const bool door = params.contains(QStringLiteral("door"));
    if (door || params.contains(QStringLiteral("window"))) {
        const auto values = door ? numberList(params.value(QStringLiteral("door")), 3)
                                 : numberList(params.value(QStringLiteral("window")), 4);
        if (!values)
            throw Failure{door ? QStringLiteral("door takes LEFT,WIDTH,HEIGHT")
                               : QStringLiteral("window takes LEFT,WIDTH,HEIGHT,SILL")};
        const double left = (*values)[0], width = (*values)[1], height = (*values)[2];
        const double sill = door ? 0 : (*values)[3];
        const double length = size[0], wallHeight = size[2];
        const bool fits = left >= 0 && width > 0 && height > 0 && sill >= 0 && left + width <= length + 1e-9
                          && sill + height <= wallHeight + 1e-9 && !(width >= length && height >= wallHeight);
        if (!fits)
            throw Failure{QStringLiteral("the opening does not fit in the wall")};
        lines += QStringLiteral("params opening %1 width %2 height %3 left %4")
                     .arg(door ? 1 : 2)
                     .arg(number(width / length), number(height / wallHeight), number(left / length));
        if (!door)
            lines += QStringLiteral(" sill %1").arg(number(sill / wallHeight));
        lines += u'\n';
    }
    lines += QStringLiteral("size %1\n").arg(joined(size));
    return lines;
}

/// The script lines of a straight flight: one solid block per step, each
/// from the flight's bottom up to its tread.
QString stairShapes(const QString &name, const Triple &size, const QHash<QString, QString> &params,
                    const QString &paint)
{
    bool ok = false;
    const int steps = params.value(QStringLiteral("steps")).toInt(&ok);
    if (!ok || steps < 1 || steps > 100)
        throw Failure{QStringLiteral("stairs take steps=N, a whole number from 1 to 100")};
    const QString climb = params.value(QStringLiteral("climb"), QStringLiteral("+y"));
    static const QStringList climbs{QStringLiteral("+x"), QStringLiteral("-x"), QStringLiteral("+y"),
                                    QStringLiteral("-y")};
    if (!climbs.contains(climb))
        throw Failure{QStringLiteral("climb must be +x, -x, +y or -y")};
    const int axis = climb.endsWith(u'x') ? 0 : 1;
    const double sign = climb.startsWith(u'+') ? 1 : -1;
    const double run = size[axis] / steps;
    const double rise = size[2] / steps;
    QString lines;
    for (int i = 0; i < steps; ++i) {
        Triple centre{0, 0, 0};
        Triple block = size;
        centre[axis] = sign * (-size[axis] / 2 + run * (i + 0.5));
        block[axis] = run;
        block[2] = rise * (i + 1);
        centre[2] = -size[2] / 2 + block[2] / 2;
        lines += QStringLiteral("shape cuboid %1\n").arg(quoted(QStringLiteral("%1 %2").arg(name).arg(i + 1)));
        lines += QStringLiteral("location %1\nsize %2\npaint %3\n").arg(joined(centre), joined(block), paint);
    }
    return lines;
}

QString viewLine(const QString &command, const Triple &eye, const Triple &direction,
                 const QHash<QString, QString> &params)
{
    bool ok = true;
    const double angle = params.contains(QStringLiteral("angle")) ? params.value(QStringLiteral("angle")).toDouble(&ok)
                                                                  : 60.0;
    if (!ok || angle <= 0 || angle >= 180)
        throw Failure{QStringLiteral("angle takes degrees above 0 and below 180")};
    if (direction == Triple{0, 0, 0})
        throw Failure{QStringLiteral("a view's direction must not be zero")};
    return QStringLiteral("%1 eye %2 direction %3 angle %4\n").arg(command, joined(eye), joined(direction), number(angle));
}

/// A light of the scene: by default a parallel light; the reader checks the
/// values.
QString lightLine(const QString &name, const std::optional<Triple> &position, const Triple &colour,
                  const QHash<QString, QString> &params)
{
    const QString type = params.value(QStringLiteral("type"), QStringLiteral("parallel"));
    if (type != QLatin1String("parallel") && type != QLatin1String("point"))
        throw Failure{QStringLiteral("type must be parallel or point")};
    if (type == QLatin1String("point") && !position)
        throw Failure{QStringLiteral("a point light needs its location")};
    QString line = QStringLiteral("light %1 %2 colour %3").arg(quoted(name), type, joined(colour));
    if (position)
        line += QStringLiteral(" position %1").arg(joined(*position));
    for (const char *option : {"elevation", "direction", "ambient"}) {
        const QString key = QString::fromLatin1(option);
        if (!params.contains(key))
            continue;
        bool ok = false;
        const double value = params.value(key).toDouble(&ok);
        if (!ok)
            throw Failure{QStringLiteral("%1 takes a number").arg(key)};
        line += QStringLiteral(" %1 %2").arg(key, number(value));
    }
    return line + u'\n';
}

} // namespace

std::optional<QByteArray> ScriptOfTable(const QByteArray &table, QString *error)
{
    const auto fail = [error](int row, const QString &reason) -> std::optional<QByteArray> {
        if (error)
            *error = QStringLiteral("row %1: %2").arg(row).arg(reason);
        return std::nullopt;
    };
    QString script = QStringLiteral("qrs 1\n# Made from a sample house's table.\nunit m\n");
    QString views;
    QString lights;
    QString viewpoint;
    QHash<QString, QString> partKeys;   // full name -> script key
    QHash<QString, QString> colourKeys; // "R G B" -> script key
    const QStringList lines = QString::fromUtf8(table).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        const int row = i + 1;
        if (cells.size() != 6 && cells.size() != 7)
            return fail(row, QStringLiteral("six or seven columns wanted, %1 found").arg(cells.size()));
        const QString name = cells[0].trimmed();
        const QString layer = cells[1].trimmed();
        const auto location = triple(cells[2]);
        const QString shape = cells[4].trimmed();
        if (name.isEmpty() || name.endsWith(u'/') || name.startsWith(u'/'))
            return fail(row, QStringLiteral("the name is empty"));
        if (layer != QLatin1String("listed") && layer != QLatin1String("-"))
            return fail(row, QStringLiteral("the layer column must be \"listed\" or \"-\""));
        if (!knownShapes().contains(shape))
            return fail(row, QStringLiteral("the shape must be cuboid, roof, group, wall, stairs, view, viewpoint or light"));
        QHash<QString, QString> params;
        const QStringList words = cells.size() == 7 ? cells[6].split(u' ', Qt::SkipEmptyParts) : QStringList();
        for (const QString &word : words) {
            const qsizetype equals = word.indexOf(u'=');
            const QString key = word.left(equals);
            if (equals <= 0 || !knownShapes().value(shape).contains(key) || params.contains(key))
                return fail(row, QStringLiteral("\"%1\" is no parameter of %2").arg(word, shape));
            params.insert(key, word.mid(equals + 1));
        }
        if (shape == QLatin1String("light")) {
            const auto rgb = triple(cells[5]);
            const bool noLocation = cells[2].trimmed() == QLatin1String("-");
            if (name.contains(u'/') || layer != QLatin1String("-") || cells[3].trimmed() != QLatin1String("-"))
                return fail(row, QStringLiteral("a light is no part: no \"/\" in its name, layer and size \"-\""));
            if (!rgb || (!noLocation && !triple(cells[2])))
                return fail(row, QStringLiteral("a light takes a colour and a location or \"-\""));
            try {
                lights += lightLine(name, noLocation ? std::nullopt : triple(cells[2]), *rgb, params);
            } catch (const Failure &failure) {
                return fail(row, failure.reason);
            }
            continue;
        }
        const bool isGroup = shape == QLatin1String("group");
        const bool isView = shape == QLatin1String("view") || shape == QLatin1String("viewpoint");
        const auto size = triple(cells[3]);
        const auto rgb = triple(cells[5]);
        const bool noSize = cells[3].trimmed() == QLatin1String("-");
        const bool noColour = cells[5].trimmed() == QLatin1String("-");
        if (isGroup && !(noSize && noColour))
            return fail(row, QStringLiteral("a group takes \"-\" for size and colour"));
        if (isView && !noColour)
            return fail(row, QStringLiteral("a view takes \"-\" for colour"));
        if (!location || (!isGroup && !size) || (!isGroup && !isView && !rgb))
            return fail(row, QStringLiteral("location, size and colour take three numbers each"));

        try {
            if (isView) {
                if (name.contains(u'/') || layer != QLatin1String("-"))
                    return fail(row, QStringLiteral("a view is no part: no \"/\" in its name, layer \"-\""));
                if (shape == QLatin1String("view")) {
                    views += viewLine(QStringLiteral("view %1").arg(quoted(name)), *location, *size, params);
                } else {
                    if (!viewpoint.isEmpty())
                        return fail(row, QStringLiteral("one viewpoint at most"));
                    viewpoint = viewLine(QStringLiteral("viewpoint"), *location, *size, params);
                }
                continue;
            }
            const qsizetype slash = name.lastIndexOf(u'/');
            const QString parent = slash < 0 ? QString() : name.left(slash);
            const QString leaf = name.mid(slash + 1);
            if (!parent.isEmpty() && !partKeys.contains(parent))
                return fail(row, QStringLiteral("no part \"%1\" above this row").arg(parent));
            if (partKeys.contains(name))
                return fail(row, QStringLiteral("a second part \"%1\"").arg(name));
            const QString key = QStringLiteral("p%1").arg(partKeys.size());
            partKeys.insert(name, key);

            // One scene colour for each colour of the table, named after
            // the first row that uses it.
            QString paint;
            if (!isGroup) {
                paint = colourKeys.value(joined(*rgb));
                if (paint.isEmpty()) {
                    paint = QStringLiteral("c%1").arg(colourKeys.size());
                    colourKeys.insert(joined(*rgb), paint);
                    script += QStringLiteral("colour %1 %2 %3\n").arg(paint, quoted(leaf), joined(*rgb));
                }
            }
            // The part stands where its shape stands, so that resizing or
            // turning the part works about its own centre.
            script += QStringLiteral("part %1 as %2").arg(quoted(leaf), key);
            if (!parent.isEmpty())
                script += QStringLiteral(" in %1").arg(partKeys.value(parent));
            script += QStringLiteral("\nlocation %1\n").arg(joined(*location));
            if (layer == QLatin1String("listed"))
                script += QStringLiteral("layer\n");
            if (shape == QLatin1String("cuboid")) {
                script += QStringLiteral("shape cuboid %1\nsize %2\npaint %3\n").arg(quoted(leaf), joined(*size), paint);
            } else if (shape == QLatin1String("roof")) {
                script += QStringLiteral("shape pole %1\nparams top-ratio 0 corners 4\nsize %2\npaint %3\n")
                              .arg(quoted(leaf), joined(*size), paint);
            } else if (shape == QLatin1String("wall")) {
                script += wallShape(leaf, *size, params) + QStringLiteral("paint %1\n").arg(paint);
            } else if (shape == QLatin1String("stairs")) {
                script += stairShapes(leaf, *size, params, paint);
            }
        } catch (const Failure &failure) {
            return fail(row, failure.reason);
        }
    }
    if (partKeys.isEmpty())
        return fail(0, QStringLiteral("the table has no part"));
    script += lights + views;
    // Without a viewpoint of its own: from the south-west corner of the
    // garden, a little above the roof.
    script += viewpoint.isEmpty() ? QStringLiteral("viewpoint eye -16 -20 12 direction 0.58 0.73 -0.36\n") : viewpoint;
    return script.toUtf8();
}

} // namespace samplegen
