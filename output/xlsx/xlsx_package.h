#pragma once
// The parts of a workbook package (.xlsx, a zip of XML parts) that lead to
// one of its worksheets: the package's relationships name the workbook, the
// workbook lists its sheets by name, and the workbook's relationships name
// each sheet's part.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace sora {

/// The largest part read from a package: a sheet of a parts list is far
/// smaller, and a damaged or hostile package cannot make the program hold more.
inline constexpr qint64 kMaxPackagePartSize = 64 * 1024 * 1024;

/// Reads a part of the package by its name inside the zip ("xl/workbook.xml");
/// nothing when it is missing, damaged or larger than kMaxPackagePartSize.
using PackagePartReader = std::function<std::optional<QByteArray>(const QString &part)>;

/// The workbook part's name ("xl/workbook.xml"); nothing when it cannot be read.
std::optional<QString> WorkbookPart(const PackagePartReader &read);

/// The name inside the package of the worksheet called `sheetName` (matched
/// as written, else without regard to letter case); nothing when the package
/// has no workbook or no worksheet of that name.
std::optional<QString> WorksheetPart(const PackagePartReader &read, const QString &sheetName);

/// `target` of a relationship of the part `source`, as a name inside the
/// package: relative to the source's folder, or from the root when it starts
/// with "/"; "." and ".." resolved. Nothing when it leaves the package.
std::optional<QString> ResolvePartTarget(const QString &source, const QString &target);

} // namespace sora
