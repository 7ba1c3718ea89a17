#pragma once
// Cell references of a worksheet as the workbook writes them: column letters
// then the row number ("C12"), both counted from 1.

#include <QString>
#include <QStringView>

#include <optional>

namespace sora {

struct CellPosition {
    int row = 0;    ///< 1 .. kMaxRow
    int column = 0; ///< 1 .. kMaxColumn ("A" .. "XFD")
    friend bool operator==(const CellPosition &, const CellPosition &) = default;

    static constexpr int kMaxRow = 1048576;
    static constexpr int kMaxColumn = 16384;
    bool valid() const { return row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn; }
};

/// "A" for 1, "Z" for 26, "AA" for 27 ...; empty outside 1 .. kMaxColumn.
QString ColumnLetters(int column);
/// The reference of `at` ("C12"); empty for a position outside the sheet.
QString CellReference(CellPosition at);
/// The position `text` names: upper-case column letters followed at once by
/// the row number without sign or leading zero, inside the sheet's bounds.
/// Anything else (lower case, "$", blanks, a range) gives nothing.
std::optional<CellPosition> ParseCellReference(QStringView text);

} // namespace sora
