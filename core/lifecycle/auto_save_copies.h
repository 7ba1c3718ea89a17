#pragma once
// The auto-saved copies on disk: the folder they live in, the names they
// get, their comment, and which files in that folder are the program's own
// (only those are ever deleted).

#include <QDateTime>
#include <QString>

class QRegularExpression;

namespace sora {

class AutoSaveCopies {
public:
    /// The folder of auto-saved and emergency copies (the program's data
    /// folder + "/soraberuta/ZELV2004TEMP"); not created here.
    static QString folder();

    /// Days since 30 December 1899 (the date's serial number).
    static qint64 dayNumber(const QDate &date);
    /// "~qrtmp" + day number + seconds since midnight, both in decimal: a save
    /// on 1 May 2004 at 12:00:00 is "~qrtmp3810843200". No extension.
    static QString fileName(const QDateTime &time);
    /// "自動保存ファイル  (" + date + " " + time + ")".
    static QString comment(const QString &date, const QString &time);

    /// The name of the partial file a copy is written to before it is
    /// renamed into place.
    static QString partialName(const QString &fileName);

    /// True for a file directly in folder() whose name the program gives its
    /// copies ("~qrtmp" + digits, with an optional "-n" suffix; the emergency
    /// copies "emergency-....qrm"; their partial files). Anything else in the
    /// folder, and every file elsewhere, is not the program's to delete.
    static bool isOwnCopy(const QString &path);

    /// The names of the partial files: a copy's name + ".saving".
    static const QRegularExpression &partialNamePattern();
    /// Deletes the partial files in folder() that no save holds: those a
    /// save killed half-way left. How many it deleted.
    static int removeLeftoverPartials();

    /// Deletes `path` when it is an own copy; false when it is not, or the
    /// file could not be deleted (a file already gone counts as deleted).
    static bool deleteOwnCopy(const QString &path);
};

} // namespace sora
