#pragma once
// The one place where palette files are renamed, moved and copied. None of
// these ever loses a user's file:
// - nothing is overwritten unless the user asked for it (a rename answered
//   "上書き" replaces the other file in one step);
// - a name clash in the destination gets a numbered name: the name before
//   its extension + "_00" .. "_99" + the extension; when all hundred are
//   taken nothing is copied;
// - a copy is written under a temporary name in the destination folder, its
//   size compared with the source, and only then renamed into place; a
//   failed copy leaves no partial file behind;
// - a move is a plain rename within one file system; across file systems it
//   is a verified complete copy, and only then is the source deleted;
// - a read-only source is never deleted: a move of it ends as a copy.
//
// The byte copy, the read-only test and the file-system test are seams, so
// that tests can make a copy fail half-way or call a file read-only without
// depending on permission bits (which do not stop root).

#include <QString>

#include <functional>

namespace sora {

/// What a move or copy ended with.
struct TransferOutcome {
    enum class Result {
        Done,       ///< the file is at `destination` (a move: and gone from the source)
        SamePlace,  ///< source and destination folder are the same: nothing changed
        ClashLimit, ///< the name and all its numbered names exist: nothing copied
        CopyFailed, ///< nothing written, the source untouched; `reason` says why
        SourceKept, ///< a move copied to `destination` but the source stays (read-only or not deletable)
    };
    Result result = Result::CopyFailed;
    QString destination; ///< the file written (Done, SourceKept)
    QString reason;      ///< CopyFailed: what went wrong; SourceKept: why the source stays
    bool sourceReadOnly = false; ///< SourceKept: the source is read-only
};

/// What a rename ended with.
struct RenameOutcome {
    enum class Result {
        Done,      ///< renamed (or nothing to do: the same name)
        Exists,    ///< another file has the new name and replacing was not allowed
        Refused,   ///< the file system refused or the name is unusable; nothing changed
    };
    Result result = Result::Refused;
    QString reason;
};

class PaletteFileTransfer {
public:
    /// Copies the bytes of `from` into the new file `to` (created or
    /// truncated); answers false and a reason on failure. What it has written
    /// by then may remain: the caller removes it.
    using ByteCopier = std::function<bool(const QString &from, const QString &to, QString *reason)>;
    /// True when the file or folder at the path must not be changed.
    using ReadOnlyTest = std::function<bool(const QString &path)>;
    /// True when the two folders lie on one file system.
    using SameFileSystemTest = std::function<bool(const QString &folderA, const QString &folderB)>;

    PaletteFileTransfer();

    /// The seams; an empty function restores the real one.
    void setByteCopier(ByteCopier copier);
    void setReadOnlyTest(ReadOnlyTest test);
    void setSameFileSystemTest(SameFileSystemTest test);

    /// The real byte copy, in blocks, with every read and write checked.
    static bool copyBytes(const QString &from, const QString &to, QString *reason);
    /// The real read-only test: not writable (QFileInfo::isWritable) or on a
    /// read-only file system (QStorageInfo::isReadOnly).
    static bool isReadOnlyPath(const QString &path);
    /// The real file-system test: the same storage device.
    static bool onSameFileSystem(const QString &folderA, const QString &folderB);

    /// The read-only test in use (the real one or a test's).
    bool isReadOnly(const QString &path) const;

    /// The numbered name for `fileName` with the number `n` (0..99):
    /// "chair.qrm", 1 -> "chair_01.qrm". The extension starts at the last dot
    /// (a leading dot does not count); a name without one gets the number at
    /// its end.
    static QString NumberedName(const QString &fileName, int n);

    /// The first name in `folder` that no file or folder uses: `fileName`
    /// itself, else NumberedName 0..99. Empty when all are taken.
    static QString FreeName(const QString &folder, const QString &fileName);

    /// Copies the file `source` into `destinationFolder` under its own name
    /// or the first free numbered name.
    TransferOutcome copy(const QString &source, const QString &destinationFolder) const;

    /// Moves the file `source` into `destinationFolder` under its own name or
    /// the first free numbered name: a rename on one file system, otherwise a
    /// verified copy followed by the delete of the source. A read-only source
    /// is copied and kept (SourceKept).
    TransferOutcome move(const QString &source, const QString &destinationFolder) const;

    /// Renames `folder` + `oldName` to `folder` + `newName`. A new name that
    /// names the file itself (the same name, or another spelling of it on a
    /// file system that ignores case) never deletes it: the name is changed
    /// through a temporary name. Another file of the new name is replaced only
    /// when `replaceExisting`; the replacement is one step, so a failure
    /// keeps both files. An empty name or one holding "/" is refused.
    RenameOutcome rename(const QString &folder, const QString &oldName, const QString &newName,
                         bool replaceExisting) const;

    /// True when the two paths are one existing file (the same device and inode).
    static bool sameFile(const QString &a, const QString &b);

private:
    TransferOutcome transfer(const QString &source, const QString &destinationFolder, bool move) const;
    bool verifiedCopy(const QString &source, const QString &destination, QString *reason) const;

    ByteCopier m_copier;
    ReadOnlyTest m_readOnly;
    SameFileSystemTest m_sameFileSystem;
};

} // namespace sora
