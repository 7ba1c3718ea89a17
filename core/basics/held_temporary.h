#pragma once
// The temporary files a save writes before it renames them into place, and
// the clean-up of those that a save killed half-way left behind.
//
// While a save writes its temporary it holds an advisory lock (flock) on it.
// The lock ends with the holder or with the process, however that ends, so a
// temporary that nobody holds is a leftover: RemoveLeftoverTemporaries
// deletes only such files, and only those whose names the caller's pattern
// gives as the program's own. A save in progress, in this instance or in
// another one writing into the same folder, keeps its file.

#include <QString>

class QRegularExpression;

namespace sora {

class HeldTemporary {
public:
    /// Opens `path` (creating it, empty, when `create` is true and it does
    /// not exist) and locks it. held() is false when the file cannot be
    /// opened or locked, or when `path` no longer names the opened file (a
    /// clean-up took it away in the meantime).
    explicit HeldTemporary(const QString &path, bool create = false);
    ~HeldTemporary();
    HeldTemporary(const HeldTemporary &) = delete;
    HeldTemporary &operator=(const HeldTemporary &) = delete;

    bool held() const { return m_fd >= 0; }
    /// Lets go of the lock (the file stays).
    void release();

private:
    int m_fd = -1;
};

/// Deletes the regular files directly in `folder` whose whole names match
/// `ownName` and that no one holds (symbolic links and folders are left).
/// Returns how many it deleted.
int RemoveLeftoverTemporaries(const QString &folder, const QRegularExpression &ownName);

} // namespace sora
