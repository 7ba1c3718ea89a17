#include "samplegen/sample_house.h"

#include <QList>
#include <QStringList>

namespace samplegen {

namespace {

/// Three numbers separated by blanks, or nothing.
std::optional<QStringList> triple(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString &p : parts) {
        bool ok = false;
        p.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return parts;
}

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

std::optional<QByteArray> ScriptOfTable(const QByteArray &table, QString *error)
{
    const auto fail = [error](int row, const QString &reason) -> std::optional<QByteArray> {
        if (error)
            *error = QStringLiteral("row %1: %2").arg(row).arg(reason);
        return std::nullopt;
    };
    QString script = QStringLiteral("qrs 1\n# Made from the sample house's table.\nunit m\n");
    const QStringList lines = QString::fromUtf8(table).split(QLatin1Char('\n'));
    int colour = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        const int row = i + 1;
        if (cells.size() != 6)
            return fail(row, QStringLiteral("six columns wanted, %1 found").arg(cells.size()));
        const QString name = cells[0].trimmed();
        const QString layer = cells[1].trimmed();
        const auto location = triple(cells[2]);
        const auto size = triple(cells[3]);
        const QString shape = cells[4].trimmed();
        const auto rgb = triple(cells[5]);
        if (name.isEmpty())
            return fail(row, QStringLiteral("the name is empty"));
        if (layer != QLatin1String("listed") && layer != QLatin1String("-"))
            return fail(row, QStringLiteral("the layer column must be \"listed\" or \"-\""));
        if (!location || !size || !rgb)
            return fail(row, QStringLiteral("location, size and colour take three numbers each"));
        if (shape != QLatin1String("cuboid") && shape != QLatin1String("roof"))
            return fail(row, QStringLiteral("the shape must be \"cuboid\" or \"roof\""));

        const QString key = QStringLiteral("c%1").arg(colour++);
        script += QStringLiteral("colour %1 %2 %3\n").arg(key, quoted(name), rgb->join(QLatin1Char(' ')));
        // The part stands where its shape stands, so that resizing or turning
        // the part works about its own centre.
        script += QStringLiteral("part %1\n").arg(quoted(name));
        script += QStringLiteral("location %1\n").arg(location->join(QLatin1Char(' ')));
        if (layer == QLatin1String("listed"))
            script += QStringLiteral("layer\n");
        script += QStringLiteral("shape %1 %2\n").arg(shape == QLatin1String("roof") ? QStringLiteral("pole")
                                                                                       : QStringLiteral("cuboid"),
                                                      quoted(name));
        if (shape == QLatin1String("roof"))
            script += QStringLiteral("params top-ratio 0 corners 4\n");
        script += QStringLiteral("size %1\n").arg(size->join(QLatin1Char(' ')));
        script += QStringLiteral("paint %1\n").arg(key);
    }
    if (colour == 0)
        return fail(0, QStringLiteral("the table has no part"));
    // Seen from the south-west corner of the garden, a little above the roof.
    script += QStringLiteral("viewpoint eye -16 -20 12 direction 0.58 0.73 -0.36\n");
    return script.toUtf8();
}

} // namespace samplegen
