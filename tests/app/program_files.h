#pragma once
// Readers for the files the program leaves behind: the operation log and the
// settings file (docs/formats/settings.md).

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace sora::test {

/// The file's lines (UTF-8, "\n" ends), without line ends; empty when the
/// file is missing.
QStringList readLines(const QString &path);

/// The values of one section of a settings file: value name -> stored text
/// as written after "=" (e.g. "i:11"). Empty when the section is missing.
QMap<QString, QString> readSettingsSection(const QString &path, const QString &section);

/// Replaces or adds `name` in `section` of a settings file with `stored`
/// (e.g. "i:3"); false when the file cannot be rewritten or has no such section.
bool writeSettingsValue(const QString &path, const QString &section, const QString &name, const QString &stored);

/// The first of `steps` that does not appear in `lines` after the steps
/// before it; nothing when all appear in that order.
std::optional<QString> firstStepOutOfOrder(const QStringList &lines, const QStringList &steps);

} // namespace sora::test
