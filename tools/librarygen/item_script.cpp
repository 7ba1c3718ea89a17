#include "librarygen/item_script.h"

#include <QHash>

namespace sora::librarygen {

namespace {

QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString numbers(const double *v, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(v[i], 'g', 10);
    return out.join(QLatin1Char(' '));
}

/// How far apart two colours look: the weighted ("redmean") distance of
/// their red, green and blue, which follows the eye better than the plain one.
double colourDistance(const QColor &a, const QColor &b)
{
    const double meanRed = (a.red() + b.red()) / 2.0;
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return (2 + meanRed / 256) * dr * dr + 4 * dg * dg + (2 + (255 - meanRed) / 256) * db * db;
}

/// Colours are defined once each, keyed by their value "#rrggbb". Each is
/// named as the colour palette names the colour nearest to it (a user sees
/// the names in the palette's list of the colours in use); a second colour
/// of the script near the same one takes the name with a number.
class ScriptText {
public:
    explicit ScriptText(const QList<ColourRow> &named)
        : m_named(named)
    {
    }

    QString colourKey(const QColor &colour)
    {
        const QString value = colour.name();
        if (const auto it = m_colours.constFind(value); it != m_colours.constEnd())
            return *it;
        const QString key = QStringLiteral("c%1").arg(m_colours.size());
        m_colours.insert(value, key);
        m_header += QStringLiteral("colour %1 %2 %3 %4 %5\n")
                        .arg(key, quoted(colourName(colour)))
                        .arg(colour.redF(), 0, 'f', 4)
                        .arg(colour.greenF(), 0, 'f', 4)
                        .arg(colour.blueF(), 0, 'f', 4);
        return key;
    }

    void shapes(const QString &name, const QList<ShapeRow> &rows)
    {
        for (const ShapeRow &s : rows) {
            const QString colour = colourKey(s.colour);
            m_body += QStringLiteral("shape %1 %2\n").arg(s.type, quoted(name));
            if (!s.params.isEmpty())
                m_body += QStringLiteral("params %1\n").arg(s.params.join(QLatin1Char(' ')));
            // The table gives the middle of the bottom; the script wants the centre.
            const double centre[3] = {s.at[0], s.at[1], s.at[2] + s.size[2] / 2};
            m_body += QStringLiteral("location %1\n").arg(numbers(centre, 3));
            if (s.rotation[0] != 0 || s.rotation[1] != 0 || s.rotation[2] != 0)
                m_body += QStringLiteral("rotation %1\n").arg(numbers(s.rotation, 3));
            m_body += QStringLiteral("size %1\n").arg(numbers(s.size, 3));
            m_body += QStringLiteral("paint %1\n").arg(colour);
        }
    }

    void line(const QString &text) { m_body += text + QLatin1Char('\n'); }

    /// The action of the part just written: its start pose, then the end pose.
    void action(const std::optional<ActionRow> &action)
    {
        if (!action)
            return;
        m_body += QStringLiteral("action %1\naction-key 0\naction-key %2 location %3 rotation %4\n")
                      .arg(action->type)
                      .arg(action->seconds, 0, 'g', 10)
                      .arg(numbers(action->slide, 3), numbers(action->turn, 3));
    }

    QByteArray script() const
    {
        return (QStringLiteral("qrs 1\n# Made from the starter library's table.\nunit mm\n") + m_header + m_body).toUtf8();
    }

private:
    QString colourName(const QColor &colour)
    {
        const ColourRow *nearest = nullptr;
        for (const ColourRow &row : m_named)
            if (!nearest || colourDistance(row.colour, colour) < colourDistance(nearest->colour, colour))
                nearest = &row;
        if (!nearest)
            return colour.name();
        const int uses = ++m_nameUses[nearest->name];
        return uses == 1 ? nearest->name : QStringLiteral("%1 %2").arg(nearest->name).arg(uses);
    }

    const QList<ColourRow> &m_named;
    QHash<QString, int> m_nameUses;
    QHash<QString, QString> m_colours;
    QString m_header;
    QString m_body;
};

} // namespace

QByteArray itemScript(const LibraryTable &table, const ItemRow &item)
{
    ScriptText text(table.colours);
    text.line(QStringLiteral("part %1 as top").arg(quoted(item.name)));
    text.shapes(item.name, item.shapes);
    text.action(item.action);
    for (const PlaceRow &place : item.places) {
        const ItemRow *part = table.part(place.file);
        if (!part)
            continue;
        text.line(QStringLiteral("part %1 in top").arg(quoted(part->name)));
        text.line(QStringLiteral("location %1").arg(numbers(place.at, 3)));
        if (place.turn != 0)
            text.line(QStringLiteral("rotation 0 0 %1").arg(place.turn));
        text.shapes(part->name, part->shapes);
        text.action(part->action);
    }
    return text.script();
}

} // namespace sora::librarygen
