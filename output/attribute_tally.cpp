/*
 * Turns the engine's attribute listing into counted entries and writes them out.
 * readAttributeListing splits the bytes into records, TallyList::of folds equal records into
 * fixed-width slots, and text() and csv() render those slots in order of first appearance.
 * SlotField finds a column by position alone, so the slots must keep their full, unshifted width.
 */
#include "output/attribute_tally.h"

#include "parts/maker_data.h"

#include <QHash>

namespace sora {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

/// `text` cut to `length` code units, never within a surrogate pair.
QString cut(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // Here the text is longer than length, so the result is non-empty for a length above zero,
    // which back() needs.
    QString out = text.left(length);
    if (out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

/// The slot key two records are compared by.
QString keyOf(const QString &record) { return TrimmedSpaces(cut(record, TallyList::kSlotLength)); }

QString padded(const char *utf8, int width) { return QString::fromUtf8(utf8).leftJustified(width, u' '); }

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

// On text of spaces alone the two indexes meet, and mid() gives an empty string.
QString TrimmedSpaces(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString SlotField(const QString &slot, int index)
{
    // The offset is the sum of the widths before the field: for Price 48 + 48 = 96, counted from
    // zero.
    int from = 0;
    for (int i = 0; i < index; ++i)
        from += AttributeText::kWidths[std::size_t(i)];
    return slot.mid(from, AttributeText::kWidths[std::size_t(index)]);
}

QString SlotPrice(const QString &slot)
{
    QString price = TrimmedSpaces(SlotField(slot, AttributeText::Price));
    price.remove(u',');
    return price;
}

QStringList readAttributeListing(const QByteArray &listing)
{
    const QString text = QString::fromUtf8(listing);
    QStringList records;
    qsizetype at = 0;
    const qsizetype end = text.size();
    while (true) {
        while (at < end && isBlank(text.at(at)))
            ++at;
        if (at >= end)
            break;
        QString record;
        if (text.at(at) == u'"') {
            for (++at; at < end; ++at) {
                if (text.at(at) == u'"') {
                    // A doubled quote adds one quote and reading goes on, so "12""A" gives 12"A. A
                    // lone quote ends the record; if none comes, the record runs to the end of the
                    // listing.
                    if (at + 1 < end && text.at(at + 1) == u'"') {
                        record += u'"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                record += text.at(at);
            }
        } else {
            while (at < end && text.at(at) != u',' && text.at(at) != u'\r' && text.at(at) != u'\n')
                record += text.at(at++);
        }
        // Taking exactly one comma keeps the loop moving and lets two commas in a row yield an
        // empty record.
        if (at < end && text.at(at) == u',')
            ++at;
        records << record;
    }
    return records;
}

TallyList TallyList::of(const QStringList &records)
{
    TallyList list;
    // Holds indexes rather than pointers, because push_back may move the entries.
    QHash<QString, std::size_t> byKey;
    for (const QString &record : records) {
        const QString key = keyOf(record);
        const auto found = byKey.constFind(key);
        if (found != byKey.cend()) {
            ++list.m_entries[*found].count;
            continue;
        }
        byKey.insert(key, list.m_entries.size());
        // The first record of a key supplies the slot, its leading spaces included. Padding comes
        // after the cut, which may return 254 units when a surrogate pair straddles the limit.
        list.m_entries.push_back({cut(record, kSlotLength).leftJustified(kSlotLength, u' '), 1});
    }
    return list;
}

QByteArray TallyList::text() const
{
    QString out = padded("名称", 48) + padded("品番", 48) + padded("金額", 16) + padded("備考", 144)
                  + QStringLiteral("数量") + kLineEnd;
    for (const Entry &e : m_entries) {
        QString slot = e.slot;
        // One space replaces each CR and each LF, so the slot keeps its width and the count its
        // column.
        slot.replace(u'\r', u' ').replace(u'\n', u' ');
        out += slot + QString::number(e.count) + kLineEnd;
    }
    return out.toUtf8();
}

QString csvField(const QString &field)
{
    const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n');
    if (!quoted)
        return field;
    QString out = field;
    // Quotes are doubled before the enclosing pair is added, so a"b becomes "a""b".
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QByteArray TallyList::csv() const
{
    QString out = padded("名称", 48) + u',' + padded("品番", 48) + u',' + padded("金額", 16) + u','
                  + QStringLiteral("数量") + kLineEnd;
    for (const Entry &e : m_entries) {
        out += csvField(SlotField(e.slot, AttributeText::Name)) + u','
               + csvField(SlotField(e.slot, AttributeText::ModelNumber)) + u',' + csvField(SlotPrice(e.slot)) + u',' + QString::number(e.count) + kLineEnd;
    }
    // The byte-order mark lets spreadsheet programs recognise the file as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace sora
