/*
 * Reads text files into lists of lines and works on those lists. One function collects the name
 * and value pairs of an INI-style section, one changes a single entry by loading the whole file,
 * editing the list and writing everything back, and one checks that given lines occur in order. A
 * file that cannot be read becomes an empty list, so a rewrite then stops at the section search,
 * before anything is opened for writing.
 */
#include "program_files.h"

#include <QFile>

namespace sora::test {

namespace {

bool isSectionLine(const QString &line) { return line.startsWith(u'[') && line.endsWith(u']'); }

} // namespace

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Text ending in "\n" splits into one extra empty piece: "a\nb\n" gives "a", "b" and "". Only
    // that piece goes; earlier blank lines stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QMap<QString, QString> readSettingsSection(const QString &path, const QString &section)
{
    QMap<QString, QString> values;
    const QString header = u'[' + section + u']';
    bool inside = false;
    for (const QString &raw : readLines(path)) {
        const QString line = raw.trimmed();
        if (isSectionLine(line)) {
            inside = line.compare(header, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Cutting at the first "=" keeps later ones in the value: "a=b=c" gives "a" -> "b=c".
        if (inside && equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

bool writeSettingsValue(const QString &path, const QString &section, const QString &name, const QString &stored)
{
    QStringList lines = readLines(path);
    const QString header = u'[' + section + u']';
    const qsizetype start = lines.indexOf(header);
    if (start < 0)
        return false;
    qsizetype end = start + 1;
    while (end < lines.size() && !isSectionLine(lines[end].trimmed()))
        ++end;
    const QString entry = name + u'=' + stored;
    bool replaced = false;
    for (qsizetype i = start + 1; i < end && !replaced; ++i) {
        if (lines[i].startsWith(name + u'=')) {
            lines[i] = entry;
            replaced = true;
        }
    }
    if (!replaced)
        lines.insert(end, entry);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write((lines.join(u'\n') + u'\n').toUtf8()) >= 0;
}

std::optional<QString> firstStepOutOfOrder(const QStringList &lines, const QStringList &steps)
{
    qsizetype from = 0;
    for (const QString &step : steps) {
        const qsizetype at = lines.indexOf(step, from);
        if (at < 0)
            return step;
        // Going on just after the match means a step listed twice needs two lines.
        from = at + 1;
    }
    return std::nullopt;
}

} // namespace sora::test
