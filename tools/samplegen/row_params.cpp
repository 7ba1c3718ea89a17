/*
 * Reads choices, numbers and triples out of the text of a table row. A RowParams splits its column
 * once, in the constructor, and checks the names there; values are checked when a getter asks for
 * them. `choice`, `number` and `whole` throw RowFault, while `numbers` and `tripleOf` give nothing
 * and leave the fault to their caller.
 */
#include "samplegen/row_params.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace samplegen {

namespace {

// Joins words for a message: three become "a, b or c", two "a or b", and one stands alone.
QString listed(const std::vector<QString> &words)
{
    QString text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        text += words[i];
    }
    return text;
}

} // namespace

RowParams::RowParams(const QString &column, const QString &shape, const std::vector<QString> &known)
{
    // Blanks separate the words, so no value can hold one.
    for (const QString &word : column.split(u' ', Qt::SkipEmptyParts)) {
        // The first "=" divides the word, so a value may hold another one or be empty. A word
        // without "=" gives -1 and one that starts with it 0; both are refused.
        const qsizetype equals = word.indexOf(u'=');
        const QString key = word.left(equals);
        if (equals <= 0 || std::find(known.begin(), known.end(), key) == known.end() || m_values.contains(key))
            throw RowFault{QStringLiteral("\"%1\" is no parameter of %2").arg(word, shape)};
        m_values.insert(key, word.mid(equals + 1));
    }
}

QString RowParams::choice(const QString &name, const std::vector<QString> &choices, const QString &fallback) const
{
    if (!has(name))
        return fallback;
    const QString value = m_values.value(name);
    if (std::find(choices.begin(), choices.end(), value) == choices.end())
        throw RowFault{QStringLiteral("%1 must be %2").arg(name, listed(choices))};
    return value;
}

double RowParams::number(const QString &name, double low, double high, double fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    const double value = m_values.value(name).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        throw RowFault{QStringLiteral("%1 takes a number from %2 to %3").arg(name).arg(low).arg(high)};
    return value;
}

int RowParams::whole(const QString &name, int low, int high, std::optional<int> fallback) const
{
    if (!has(name) && fallback)
        return *fallback;
    bool ok = false;
    // A missing name without a fallback gets this far, where its empty text fails toInt and so
    // throws.
    const int value = m_values.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        throw RowFault{QStringLiteral("%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high)};
    return value;
}

std::optional<std::vector<double>> RowParams::numbers(const QString &name, int count) const
{
    if (!has(name))
        return std::nullopt;
    // Empty parts are kept: "1,,3" counts as three and then fails on the middle one. A bad list
    // gives the same nothing as a missing one, and the caller tells them apart with `has`.
    const QStringList parts = m_values.value(name).split(u',');
    if (parts.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (const QString &p : parts) {
        bool ok = false;
        values.push_back(p.trimmed().toDouble(&ok));
        if (!ok || !std::isfinite(values.back()))
            return std::nullopt;
    }
    return values;
}

std::optional<Triple> tripleOf(const QString &text)
{
    // Runs of blanks count as one, and a cell of "-" has one part and so gives nothing.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    Triple values{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[std::size_t(i)] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(values[std::size_t(i)]))
            return std::nullopt;
    }
    return values;
}

} // namespace samplegen
