#pragma once
// The parts list of パーツリスト出力: the attribute texts of the counted
// parts (the engine's attribute listing, docs/formats/attotal.md) grouped
// into entries of equal texts with their counts, and written as a
// fixed-column text file or as CSV.
//
// An entry's slot holds the first 255 characters of an attribute text
// (name 1-48, number 49-96, price 97-112, remark 113-255), padded with
// spaces; characters count UTF-16 code units, as the attribute text does.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace sora {

/// The records of an attribute listing: each quoted record with its doubled
/// quotes undone; an unquoted one (a listing of another writer) runs to the
/// next comma or line end. Blanks and line ends between records are skipped.
QStringList readAttributeListing(const QByteArray &listing);

class TallyList {
public:
    static constexpr int kSlotLength = 255;

    struct Entry {
        QString slot; ///< kSlotLength characters
        int count = 0;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    /// Counts `records`: a record, cut to the slot length and without the
    /// spaces at both ends, joins the first entry whose slot reads the same,
    /// else it starts a new entry at the end. Texts compare character by
    /// character (letter case included).
    static TallyList of(const QStringList &records);

    const std::vector<Entry> &entries() const { return m_entries; }
    int entryCount() const { return int(m_entries.size()); }

    /// The text file: a heading line and one line per entry, its slot and
    /// then its count; UTF-8, lines ending in CR LF. A line end inside a slot
    /// is written as spaces, so that each entry stays on its line.
    QByteArray text() const;
    /// The CSV file (RFC 4180, UTF-8 with a byte-order mark, CR LF): a heading
    /// line and one line per entry of name, number, price (trimmed, digit
    /// grouping commas removed) and count; the remark is not written. Name and
    /// number keep their padding. Fields holding a comma, a quote or a line
    /// end are quoted, quotes inside doubled.
    QByteArray csv() const;

private:
    std::vector<Entry> m_entries;
};

/// Field `field` (AttributeText's Name, ModelNumber, Price, Remark) of an
/// entry's slot, as stored (with its padding).
QString SlotField(const QString &slot, int field);
/// The price of a slot as the lists write it: without the spaces at both
/// ends and without digit-grouping commas ("12,000" gives "12000").
QString SlotPrice(const QString &slot);
/// `text` without the spaces at both ends (tabs and line ends stay).
QString TrimmedSpaces(const QString &text);

/// One CSV field as RFC 4180 wants it: as it is, or quoted when it holds a
/// comma, a double quote, a CR or an LF.
QString csvField(const QString &field);

} // namespace sora
