/*
 * Names the auto-saved copies and recognises them again, so that deletion stays limited to files
 * the program wrote. The two halves depend on each other: a change to the form of a name must also
 * be made in both patterns, or such copies are no longer cleaned up. deleteOwnCopy() goes through
 * isOwnCopy(), which checks the name, the kind of file and the folder in turn.
 */
#include "core/lifecycle/auto_save_copies.h"

#include "core/basics/held_temporary.h"

#include <QStandardPaths>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace sora {

namespace {

// Both patterns below spell this suffix out, so they must change with it.
const QString kPartialSuffix = QStringLiteral(".saving");

/// The folder as the file system names it, symbolic links resolved, so a
/// path with ".." or a link cannot pass for a file in the folder.
QString canonicalFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist; the cleaned path stands in
    // for it.
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

} // namespace

QString AutoSaveCopies::folder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("soraberuta/ZELV2004TEMP"));
}

qint64 AutoSaveCopies::dayNumber(const QDate &date) { return QDate(1899, 12, 30).daysTo(date); }

QString AutoSaveCopies::fileName(const QDateTime &time)
{
    // The seconds are not padded: 00:01:05 gives "65", so names differ in length and do not sort
    // by time.
    const qint64 seconds = QTime(0, 0).secsTo(time.time());
    return QStringLiteral("~qrtmp%1%2").arg(dayNumber(time.date())).arg(seconds);
}

QString AutoSaveCopies::comment(const QString &date, const QString &time)
{
    return QStringLiteral("自動保存ファイル  (") + date + u' ' + time + u')';
}

QString AutoSaveCopies::partialName(const QString &fileName) { return fileName + kPartialSuffix; }

const QRegularExpression &AutoSaveCopies::partialNamePattern()
{
    static const QRegularExpression name(
        QStringLiteral("^(~qrtmp\\d+(-\\d+)?|emergency-\\d{8}-\\d{6}-\\d{3}\\.qrm)\\.saving$"));
    return name;
}

int AutoSaveCopies::removeLeftoverPartials() { return RemoveLeftoverTemporaries(folder(), partialNamePattern()); }

bool AutoSaveCopies::isOwnCopy(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    static const QRegularExpression ownName(QStringLiteral(
        "^(~qrtmp\\d+(-\\d+)?|emergency-\\d{8}-\\d{6}-\\d{3}\\.qrm)(\\.saving)?$"));
    const QFileInfo info(path.trimmed());
    if (!ownName.match(info.fileName()).hasMatch())
        return false;
    // A missing file passes this test, which lets deleteOwnCopy() treat it as already gone.
    if (info.isSymLink() || info.isDir())
        return false;
    const QString ownFolder = QFileInfo(folder()).canonicalFilePath();
    // Without the folder on disk nothing can be an own copy.
    return !ownFolder.isEmpty() && canonicalFolderOf(info.absoluteFilePath()) == ownFolder;
}

bool AutoSaveCopies::deleteOwnCopy(const QString &path)
{
    if (!isOwnCopy(path))
        return false;
    const QString file = path.trimmed();
    // remove() also fails for a file that is not there, hence the second test.
    return QFile::remove(file) || !QFileInfo::exists(file);
}

} // namespace sora
