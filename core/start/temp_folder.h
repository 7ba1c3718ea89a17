#pragma once
// The run's private temp folder: a new folder below the system temp folder,
// readable by this user only, with a name no other run can have. Nothing in
// it survives the run: quit removes it (remove()), and so does the object's
// end. Two runs, or two users, never share it.
//
// A run that was killed cannot remove its folder; the next start does. Each
// run holds a lock file in its folder for as long as it lives, so a start
// removes this user's folders whose lock nobody holds any more, and never
// the folder of a run that still lives (another instance of this user on
// another display included). Another user's folders are never touched.

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

namespace sora {

class TempFolder {
public:
    /// Start of the folder's name; a unique suffix follows.
    static constexpr const char *NamePrefix = "soraberuta-qrtmp-";

    /// The system temp folder: $TMPDIR when set (even when it does not exist
    /// yet), else the platform's.
    static QString systemTempFolder();

    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    /// The lock file a run holds in its folder.
    static constexpr const char *LockName = ".run.lock";

    /// Creates the folder below `parent` (the system temp folder when empty),
    /// creating `parent` first when it is missing, after removing the folders
    /// of ended runs there (removeAbandoned). A folder created before is
    /// removed first. False, with errorString(), when it cannot be created.
    bool create(const QString &parent = QString());

    /// Removes the folders below `parent` that runs of this user left: those
    /// whose run's lock is no longer held, and those without a lock (written
    /// before runs held one) untouched for `locklessSeconds`. Folders of
    /// living runs, of other users and links stay. The number removed.
    static int removeAbandoned(const QString &parent, int locklessSeconds = 600);

    bool isValid() const;
    /// The folder without a trailing "/" (g_TempFolder); empty while there is none.
    QString path() const;
    /// Why the last create() failed.
    QString errorString() const { return m_error; }

    /// Deletes every file directly in the folder; folders in it are left
    /// (ClearTempFolder). Failures are ignored.
    void clearFiles();
    /// Removes the folder with everything in it. True when nothing is left.
    bool remove();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QLockFile> m_lock; ///< held while the run lives
    QString m_error;
};

} // namespace sora
