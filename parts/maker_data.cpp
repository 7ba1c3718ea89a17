/*
 * Cuts the fixed-width attribute text into trimmed fields and builds it again; both directions
 * walk the same width table, so a field's place follows from the widths before it.
 */
#include "parts/maker_data.h"

namespace sora {

namespace {

QString trimmedSpaces(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString fitted(const QString &field, int width)
{
    QString out = field.left(width);
    // The cut may end on the first half of a surrogate pair: at width 16 that leaves 15 units, and
    // the padding adds one space.
    if (out.size() == width && out.back().isHighSurrogate())
        out.chop(1);
    return out.leftJustified(width, QLatin1Char(' '));
}

} // namespace

AttributeText::Fields AttributeText::split(const QString &text)
{
    Fields fields;
    qsizetype at = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        const int width = kWidths[std::size_t(i)];
        fields[std::size_t(i)] = trimmedSpaces(text.mid(at, width));
        at += width;
    }
    return fields;
}

QString AttributeText::compose(const Fields &fields)
{
    QString text;
    text.reserve(kLength);
    for (int i = 0; i < kFieldCount; ++i)
        text += fitted(fields[std::size_t(i)], kWidths[std::size_t(i)]);
    return text;
}

} // namespace sora
