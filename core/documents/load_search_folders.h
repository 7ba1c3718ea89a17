#pragma once
// For the length of one load or save, the file's folder and then the run's
// temp folder stand at the head of the engine's per-load search list (list
// 0), so that what the file refers to by name is found there first; both are
// taken off again however the load or save ends.

#include <QString>

namespace sora {

class LoadSearchFolders {
public:
    LoadSearchFolders(const QString &folder, const QString &tempFolder);
    ~LoadSearchFolders();
    LoadSearchFolders(const LoadSearchFolders &) = delete;
    LoadSearchFolders &operator=(const LoadSearchFolders &) = delete;

private:
    int m_added = 0;
};

} // namespace sora
