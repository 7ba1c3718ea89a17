#pragma once
// Writes a document or part file so that a failure at any point leaves the
// file it replaces as it was: the preview picture and the engine's data go
// into a new temporary file in the target's own folder, which is flushed to
// the disk and then renamed over the target in one step. Nothing is deleted
// before the new file is complete, and no temporary file is left behind.
// A save killed half-way leaves its temporary; the next save into the same
// folder deletes such leftovers (its own name pattern only, and only files
// that no save in progress holds).

#include <QImage>
#include <QString>

class QRegularExpression;

namespace sora {

/// How a write ended.
enum class DocumentWriteOutcome {
    Written,       ///< the target now holds the new file
    FolderMissing, ///< the target's folder does not exist
    WriteFailed,   ///< the temporary file could not be created, completed or renamed
};

struct DocumentWriteResult {
    DocumentWriteOutcome outcome = DocumentWriteOutcome::WriteFailed;
    QString detail; ///< what failed, for the log

    bool ok() const { return outcome == DocumentWriteOutcome::Written; }
};

class DocumentFileWriter {
public:
    virtual ~DocumentFileWriter() = default;

    /// The names of the temporary files: ".~tsysave-" + six letters or
    /// digits + ".tmp".
    static const QRegularExpression &temporaryName();

    /// Writes `preview` as a BMP picture followed by the engine's data of the
    /// part `level` and everything below it (0: the whole document) with
    /// `comment` and `flags`, and puts the file at `target`. A target that
    /// is a symbolic link keeps the link: the file it points to is replaced.
    /// A replaced file's permissions carry over to the new one.
    DocumentWriteResult write(const QString &target, const QImage &preview, int level, const QString &comment,
                              int flags);

protected:
    /// Completes the temporary file, whose first `previewSize` bytes hold the
    /// preview, with the engine's data (Qvi_SaveFile). True on success.
    virtual bool completeDocument(const QString &temporaryPath, int level, const QString &comment,
                                  int previewSize, int flags);
    /// Puts the complete temporary file in place of `target` (rename). True
    /// on success; on failure the target is unchanged and `error` says why.
    virtual bool replaceTarget(const QString &temporaryPath, const QString &target, QString &error);
};

} // namespace sora
