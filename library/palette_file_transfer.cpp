/*
 * Copies, moves and renames palette files, building each verified copy under a temporary name
 * first. copy and move both run through transfer, which checks the two ends, picks a free name,
 * tries a direct rename for a move and otherwise calls verifiedCopy. That fills a hidden file in
 * the destination folder, compares sizes and renames it into place; a move deletes its source only
 * after this. rename stays within one folder and tells a second name of the same file from a clash
 * with another file. The copier and two tests are replaceable functions, which the constructor
 * sets to defaults.
 */
#include "library/palette_file_transfer.h"

#include "core/basics/file_error_text.h"
#include "core/basics/file_util_class.h"
#include "core/basics/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include <cerrno>

namespace sora {

namespace {

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// A name no file in `folder` uses yet, hidden (the palette lists skip dot
// files) and created empty, so that nothing else can take it meanwhile.
QString CreateTemporaryName(const QString &folder, const QString &fileName, QString *reason)
{
    // `folder` must end in "/", because the name is joined straight on: "a/" and "x.bmp" give
    // "a/.x.bmp.part-" and a random hexadecimal number. NewOnly makes the open fail when the name
    // exists, so checking and claiming it are one step.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString candidate = folder + QLatin1Char('.') + fileName + QStringLiteral(".part-")
                                  + QString::number(QRandomGenerator::global()->generate(), 16);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return candidate;
        }
        // An open error while the folder is there is treated as a taken name and another number is
        // tried. Any other error, or a missing folder, ends the search at once.
        if (file.error() != QFileDevice::OpenError || !QFileInfo(folder).isDir()) {
            setReason(reason, FileErrorText(FileAction::Write, fileName, errno));
            return {};
        }
    }
    setReason(reason, QStringLiteral("作業用のファイルを作れませんでした。"));
    return {};
}

bool PathExists(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and answers false for a link whose target is gone; such a link still
    // occupies the name, hence the second test.
    return info.exists() || info.isSymLink();
}

} // namespace

PaletteFileTransfer::PaletteFileTransfer()
{
    setByteCopier({});
    setReadOnlyTest({});
    setSameFileSystemTest({});
}

void PaletteFileTransfer::setByteCopier(ByteCopier copier)
{
    // An empty function brings the default back, so m_copier can be called without a check. The
    // constructor relies on this to set its defaults.
    m_copier = copier ? std::move(copier) : ByteCopier(&PaletteFileTransfer::copyBytes);
}

void PaletteFileTransfer::setReadOnlyTest(ReadOnlyTest test)
{
    m_readOnly = test ? std::move(test) : ReadOnlyTest(&PaletteFileTransfer::isReadOnlyPath);
}

void PaletteFileTransfer::setSameFileSystemTest(SameFileSystemTest test)
{
    m_sameFileSystem = test ? std::move(test) : SameFileSystemTest(&PaletteFileTransfer::onSameFileSystem);
}

// On failure `to` may be left partly written; verifiedCopy, which passes its temporary file here,
// removes it.
bool PaletteFileTransfer::copyBytes(const QString &from, const QString &to, QString *reason)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        setReason(reason, FileErrorText(FileAction::Read, QFileInfo(from).fileName(), errno));
        return false;
    }
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setReason(reason, FileErrorText(FileAction::Write, QFileInfo(to).fileName(), errno));
        return false;
    }
    QByteArray block;
    while (!in.atEnd()) {
        // Blocks of 65536 bytes keep memory use independent of the file size. An empty block is a
        // failure only when the file also reports an error.
        block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            setReason(reason, FileErrorText(FileAction::Read, QFileInfo(from).fileName(), errno));
            return false;
        }
        if (out.write(block) != block.size()) {
            setReason(reason, FileErrorText(FileAction::Write, QFileInfo(to).fileName(), errno));
            return false;
        }
    }
    // Writes are buffered, so an error such as a full disk may show only when the last bytes are
    // flushed. Without this test the copy could be reported as complete.
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        setReason(reason, FileErrorText(FileAction::Write, QFileInfo(to).fileName(), errno));
        return false;
    }
    out.close();
    return true;
}

bool PaletteFileTransfer::isReadOnlyPath(const QString &path)
{
    const QFileInfo info(path);
    // The file's own read-only mark counts for every user, the administrator too.
    if (HasReadOnlyAttribute(path))
        return true;
    // A file without the mark still counts as read-only when its volume is mounted that way. A
    // volume that can't be determined counts as writable.
    const QStorageInfo storage(info.isDir() ? path : info.absolutePath());
    return storage.isValid() && storage.isReadOnly();
}

bool PaletteFileTransfer::onSameFileSystem(const QString &folderA, const QString &folderB)
{
    const QStorageInfo a(folderA);
    const QStorageInfo b(folderB);
    // An unknown volume answers false, which makes transfer copy instead of rename. The root paths
    // must match too, since a rename between two mount points fails even when the device behind
    // them is the same.
    return a.isValid() && b.isValid() && a.device() == b.device() && a.rootPath() == b.rootPath();
}

bool PaletteFileTransfer::isReadOnly(const QString &path) const
{
    return m_readOnly(path);
}

QString PaletteFileTransfer::NumberedName(const QString &fileName, int n)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 starts a hidden name, not an extension. With n = 3, "a.b.bmp" gives
    // "a.b_03.bmp", ".bmp" gives ".bmp_03" and "a" gives "a_03".
    const bool hasExtension = dot > 0;
    const QString rest = hasExtension ? fileName.left(dot) : fileName;
    const QString extension = hasExtension ? fileName.mid(dot) : QString();
    return rest + QStringLiteral("_%1").arg(n, 2, 10, QLatin1Char('0')) + extension;
}

// Tries the name itself, then "_00" to "_99", and answers empty text when all 101 are taken, which
// transfer reports as ClashLimit. The name found is not reserved; the later rename into place has
// to cope if it is taken meanwhile.
QString PaletteFileTransfer::FreeName(const QString &folder, const QString &fileName)
{
    const QString base = WithTrailingSlash(folder);
    if (!PathExists(base + fileName))
        return fileName;
    for (int n = 0; n <= 99; ++n) {
        const QString candidate = NumberedName(fileName, n);
        if (!PathExists(base + candidate))
            return candidate;
    }
    return {};
}

// Compares device and inode, so two spellings or two hard links of one file match. stat follows
// symbolic links, and a path it can't read gives false.
bool PaletteFileTransfer::sameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool PaletteFileTransfer::verifiedCopy(const QString &source, const QString &destination, QString *reason) const
{
    const QString temporary = CreateTemporaryName(FolderPart(destination), FileNamePart(destination), reason);
    if (temporary.isEmpty())
        return false;
    QString why;
    // The copier's text goes to a local first, so that a copier which fails without giving a
    // reason still yields a general message.
    if (!m_copier(source, temporary, &why)) {
        QFile::remove(temporary);
        setReason(reason, why.isEmpty() ? QStringLiteral("コピーが途中で止まりました。") : why);
        return false;
    }
    // Only sizes are compared, not contents. The source is measured after the copy, so if 65536
    // bytes were copied and the source has 70000 by now, the copy is dropped.
    const qint64 expected = QFileInfo(source).size();
    const qint64 written = QFileInfo(temporary).size();
    if (written != expected) {
        QFile::remove(temporary);
        setReason(reason, QStringLiteral("コピーしたファイルの大きさ（%1 バイト）が元のファイル（%2 バイト）と違います。")
                              .arg(written)
                              .arg(expected));
        return false;
    }
    // QFile::rename never replaces an existing file: a name taken meanwhile
    // fails here instead of being overwritten.
    QFile file(temporary);
    if (!file.rename(destination)) {
        setReason(reason, FileErrorText(FileAction::Write, QFileInfo(destination).fileName(), errno));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

TransferOutcome PaletteFileTransfer::transfer(const QString &source, const QString &destinationFolder, bool move) const
{
    TransferOutcome outcome;
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile()) {
        outcome.reason = QStringLiteral("元のファイルが見つかりません。");
        return outcome;
    }
    const QString folder = WithTrailingSlash(destinationFolder);
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir()) {
        outcome.reason = QStringLiteral("コピー先のフォルダが見つかりません。");
        return outcome;
    }
    // Canonical paths resolve links and "..", so a different spelling of the source's own folder
    // is recognised. Without this test the file would clash with itself and get a numbered
    // duplicate.
    if (folderInfo.canonicalFilePath() == sourceInfo.canonicalPath()) {
        outcome.result = TransferOutcome::Result::SamePlace;
        return outcome;
    }
    const QString name = FreeName(folder, sourceInfo.fileName());
    if (name.isEmpty()) {
        outcome.result = TransferOutcome::Result::ClashLimit;
        return outcome;
    }
    const QString destination = folder + name;
    // Asked only for a move and before anything is written, because the answer decides both
    // whether a rename is tried and whether the source is deleted. Renaming depends on the
    // folder's permissions, so a read-only mark on the file would not stop it by itself.
    const bool sourceReadOnly = move && isReadOnly(source);

    if (move && !sourceReadOnly && m_sameFileSystem(sourceInfo.absolutePath(), folder)) {
        QFile file(source);
        if (file.rename(destination)) {
            outcome.result = TransferOutcome::Result::Done;
            outcome.destination = destination;
            return outcome;
        }
        // Otherwise the source is still where it was: copy it instead.
    }

    if (!verifiedCopy(source, destination, &outcome.reason)) {
        outcome.result = TransferOutcome::Result::CopyFailed;
        return outcome;
    }
    outcome.destination = destination;
    outcome.result = TransferOutcome::Result::Done;
    // From here on the copy is in place, so a source that stays behind is reported as SourceKept
    // with the destination filled in, not as a failed copy.
    if (!move)
        return outcome;
    if (sourceReadOnly) {
        outcome.result = TransferOutcome::Result::SourceKept;
        outcome.sourceReadOnly = true;
        return outcome;
    }
    QFile file(source);
    if (!file.remove()) {
        outcome.result = TransferOutcome::Result::SourceKept;
        outcome.reason = QStringLiteral("元のファイルを削除できませんでした。\n") + SystemErrorReason(errno);
    }
    return outcome;
}

TransferOutcome PaletteFileTransfer::copy(const QString &source, const QString &destinationFolder) const
{
    return transfer(source, destinationFolder, false);
}

TransferOutcome PaletteFileTransfer::move(const QString &source, const QString &destinationFolder) const
{
    return transfer(source, destinationFolder, true);
}

RenameOutcome PaletteFileTransfer::rename(const QString &folder, const QString &oldName, const QString &newName,
                                          bool replaceExisting) const
{
    RenameOutcome outcome;
    // A "/" in the new name would take the file out of its folder, and "." and ".." name folders.
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName == QLatin1String(".")
        || newName == QLatin1String("..")) {
        outcome.reason = QStringLiteral("このファイル名は使えません。");
        return outcome;
    }
    const QString base = WithTrailingSlash(folder);
    const QString oldPath = base + oldName;
    const QString newPath = base + newName;
    // Succeeds before the disk is looked at, so an unchanged name gives Done even when no such
    // file exists.
    if (oldName == newName) {
        outcome.result = RenameOutcome::Result::Done;
        return outcome;
    }
    if (!PathExists(oldPath)) {
        outcome.reason = QStringLiteral("元のファイルが見つかりません。");
        return outcome;
    }
    if (PathExists(newPath)) {
        if (sameFile(oldPath, newPath)) {
            // Another spelling of the file itself (a file system that ignores
            // case): go through a free temporary name, never through a delete.
            QString why;
            const QString temporary = CreateTemporaryName(base, oldName, &why);
            if (temporary.isEmpty()) {
                outcome.reason = why;
                return outcome;
            }
            std::error_code error;
            // The temporary name already exists as an empty placeholder. std::filesystem::rename
            // replaces it, where QFile::rename would refuse.
            std::filesystem::rename(QFile::encodeName(oldPath).toStdString(),
                                    QFile::encodeName(temporary).toStdString(), error);
            if (error) {
                // The file has not moved yet, so the temporary name still holds just the
                // placeholder and can be deleted.
                QFile::remove(temporary);
                outcome.reason = SystemErrorReason(error.value());
                return outcome;
            }
            std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                                    QFile::encodeName(newPath).toStdString(), error);
            // Now the temporary name holds the file itself, so it is moved back to the old name
            // and not deleted. The error reported is that of the failed step, not of the way back.
            if (error) {
                std::error_code back;
                std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                                        QFile::encodeName(oldPath).toStdString(), back);
                outcome.reason = SystemErrorReason(error.value());
                return outcome;
            }
            // When the new name was a second link to the file, the last step
            // changed nothing and the temporary link is one too many.
            if (PathExists(temporary) && sameFile(temporary, newPath))
                QFile::remove(temporary);
            outcome.result = RenameOutcome::Result::Done;
            return outcome;
        }
        // Both files are untouched at this point, so the caller can repeat the call with
        // replaceExisting set.
        if (!replaceExisting) {
            outcome.result = RenameOutcome::Result::Exists;
            return outcome;
        }
        // A folder is not replaced, even with replaceExisting set.
        if (QFileInfo(newPath).isDir()) {
            outcome.reason = QStringLiteral("同じ名前のフォルダがあります。");
            return outcome;
        }
        // One step: the other file is replaced only when the rename succeeds.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(oldPath).toStdString(), QFile::encodeName(newPath).toStdString(),
                                error);
        if (error) {
            outcome.reason = SystemErrorReason(error.value());
            return outcome;
        }
        outcome.result = RenameOutcome::Result::Done;
        return outcome;
    }
    // The new name was free when checked. QFile::rename refuses an existing target, so a file that
    // appeared there since makes this fail and is not overwritten.
    QFile file(oldPath);
    if (!file.rename(newPath)) {
        outcome.reason = SystemErrorReason(errno);
        return outcome;
    }
    outcome.result = RenameOutcome::Result::Done;
    return outcome;
}

} // namespace sora
