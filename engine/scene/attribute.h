#pragma once
// The attribute record of an instance group: the maker data the program's
// part property and attribute dialogs edit and its parts list counts. The
// engine only keeps it; the layout of the attribute text is the program's.

#include <QString>
#include <QStringList>

namespace qv {

struct Attribute {
    /// Longest attribute text kept, in UTF-16 code units (the program's four
    /// fixed-width fields fill it exactly).
    static constexpr int kTextLength = 256;
    /// Longest maker text kept, in UTF-16 code units.
    static constexpr int kMakerLength = 256;

    QString maker;
    QString text;  ///< at most kTextLength
    int tally = 0; ///< 1: counted by the parts list, 0 not
    /// Linked files, in order: a click on the group's part in the
    /// walk-through opens them.
    QStringList objects;

    /// `value` cut to at most `length` code units, never within a surrogate pair.
    static QString bounded(const QString &value, int length)
    {
        if (value.size() <= length)
            return value;
        const bool splitsPair = length > 0 && value.at(length - 1).isHighSurrogate();
        return value.left(splitsPair ? length - 1 : length);
    }
    /// The record with its texts cut to their bounds and the switch made 0 or 1.
    Attribute normalised() const
    {
        return {bounded(maker, kMakerLength), bounded(text, kTextLength), tally != 0 ? 1 : 0, objects};
    }
    friend bool operator==(const Attribute &, const Attribute &) = default;
};

} // namespace qv
