#pragma once
// The settings of the parts list's spreadsheet output (key "ExcelLink"): the
// template workbook and where the entries and the total go in its sheet.

#include "core/settings/setting_decl.h"

#include <QString>

#include <optional>

namespace sora {

namespace excel_link {
inline constexpr const char *Key = "ExcelLink";
/// The template workbook; its default lies in the install folder (TallySheetLink::defaults).
inline constexpr TextSetting File{Key, "File", ""};
inline constexpr IntSetting StartR{Key, "StartR", 10, 1, 32767, OutOfRange::Keep};
inline constexpr IntSetting StartC{Key, "StartC", 2, 1, 32767, OutOfRange::Keep};
inline constexpr IntSetting SumR{Key, "SumR", 7, 1, 32767, OutOfRange::Keep};
inline constexpr IntSetting SumC{Key, "SumC", 4, 1, 32767, OutOfRange::Keep};
/// The worksheet the list is written into.
inline constexpr const char *SheetName = "Sheet1";
/// The default template below the install folder.
inline constexpr const char *DefaultTemplate = "sample/集計表.xlsx";
} // namespace excel_link

/// The template and the cells of the spreadsheet output, 1-based.
struct TallySheetLink {
    QString file;
    int startRow = 10, startColumn = 2; ///< the first entry's name cell
    int sumRow = 7, sumColumn = 4;      ///< the total cell

    /// The defaults: the install's template (`installDir` ends in "/") and 10, 2, 7, 4.
    static TallySheetLink defaults(const QString &installDir);
    /// The stored settings; nothing when the key is missing (nothing is written then).
    /// A missing value reads as its default.
    static std::optional<TallySheetLink> load(const QString &installDir);
    /// Writes all five values (the file as typed).
    void save() const;
};

} // namespace sora
