/*
 * Writes a document so that the target is replaced in one step or left as it was. write() saves
 * the preview as a BMP into a temporary file in the target's folder, completeDocument() has the
 * engine save the document into that file, and after a flush replaceTarget() renames it over the
 * target. A failure on the way returns with the target not replaced, and QTemporaryFile then
 * removes the temporary.
 */
#include "core/documents/document_file_writer.h"

#include "core/basics/held_temporary.h"
#include "core/basics/new_file_mode.h"
#include "qvi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sora {

namespace {

/// Flushes a file's data to the disk; true when the system says it is there.
bool syncFile(const QString &path)
{
    // fsync acts on the file, not on one descriptor's writes, so a read-only descriptor opened
    // afterwards is enough.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

/// Flushes a folder's entries (the rename) to the disk; failures are harmless.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// Must match the template in write(), where QTemporaryFile puts six characters in place of XXXXXX,
// as in ".~tsysave-aBcDeF.tmp"; otherwise the clean-up there would not find leftovers.
const QRegularExpression &DocumentFileWriter::temporaryName()
{
    static const QRegularExpression name(QStringLiteral("^\\.~tsysave-[A-Za-z0-9]{6}\\.tmp$"));
    return name;
}

DocumentWriteResult DocumentFileWriter::write(const QString &target, const QImage &preview, int level,
                                              const QString &comment, int flags)
{
    QString finalPath = QFileInfo(target).absoluteFilePath();
    const QFileInfo targetInfo(finalPath);
    // A rename onto a symbolic link would replace the link itself, so the file it points to
    // becomes the target.
    if (targetInfo.isSymLink())
        finalPath = targetInfo.symLinkTarget();
    const QFileInfo finalInfo(finalPath);
    const QString folder = finalInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {DocumentWriteOutcome::FolderMissing, QStringLiteral("no folder %1").arg(folder)};

    RemoveLeftoverTemporaries(folder, temporaryName());
    // Created in the target's own folder, because rename() cannot move a file between file
    // systems.
    QTemporaryFile temporary(folder + QStringLiteral("/.~tsysave-XXXXXX.tmp"));
    temporary.setAutoRemove(true);
    if (!temporary.open())
        return {DocumentWriteOutcome::WriteFailed, temporary.errorString()};
    const QString temporaryPath = temporary.fileName();
    // Held until the file is in place, so that no clean-up takes it.
    const HeldTemporary hold(temporaryPath);
    if (!hold.held())
        return {DocumentWriteOutcome::WriteFailed, QStringLiteral("could not hold %1").arg(temporaryPath)};
    // A null QImage cannot be saved, and the steps below need a BMP to measure, so a single pixel
    // stands in.
    const QImage picture = preview.isNull() ? QImage(1, 1, QImage::Format_RGB32) : preview;
    if (!picture.save(&temporary, "BMP") || !temporary.flush())
        return {DocumentWriteOutcome::WriteFailed, QStringLiteral("preview: %1").arg(temporary.errorString())};
    temporary.close();

    int width = 0, height = 0, bits = 0, previewSize = 0;
    if (Qvi_GetBmpSize(temporaryPath, width, height, bits, previewSize) != 0)
        return {DocumentWriteOutcome::WriteFailed, QStringLiteral("preview not readable")};
    if (!completeDocument(temporaryPath, level, comment, previewSize, flags))
        return {DocumentWriteOutcome::WriteFailed, QStringLiteral("the engine could not write the data")};
    // This comes before the rename: otherwise a crash could leave the target's name on data that
    // never reached the disk.
    if (!syncFile(temporaryPath))
        return {DocumentWriteOutcome::WriteFailed, QStringLiteral("could not flush %1").arg(temporaryPath)};

    // The rename carries the temporary's permissions along, and QTemporaryFile creates it for the
    // owner alone, so they are set first.
    QFile::setPermissions(temporaryPath, finalInfo.exists() ? QFile::permissions(finalPath) : NewFilePermissions());
    QString error;
    if (!replaceTarget(temporaryPath, finalPath, error))
        return {DocumentWriteOutcome::WriteFailed, error};
    temporary.setAutoRemove(false);
    syncFolder(folder);
    return {DocumentWriteOutcome::Written, {}};
}

bool DocumentFileWriter::completeDocument(const QString &temporaryPath, int level, const QString &comment,
                                          int previewSize, int flags)
{
    QString c = comment;
    return Qvi_SaveFile(level, temporaryPath, c, previewSize, flags) == 0;
}

bool DocumentFileWriter::replaceTarget(const QString &temporaryPath, const QString &target, QString &error)
{
    // rename() replaces an existing file atomically, so whoever opens the target finds the old
    // document or the new one, not a mixture.
    if (::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace sora
