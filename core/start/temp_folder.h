#pragma once
// The run's private temp folder: a new folder below the system temp folder,
// readable by this user only, with a name no other run can have. Nothing in
// it survives the run: quit removes it (remove()), and so does the object's
// end. Two runs, or two users, never share it, so nothing another run left
// behind is ever read or deleted.

#include <QString>

#include <memory>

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

    /// Creates the folder below `parent` (the system temp folder when empty),
    /// creating `parent` first when it is missing. A folder created before is
    /// removed first. False, with errorString(), when it cannot be created.
    bool create(const QString &parent = QString());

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
    QString m_error;
};

} // namespace sora
