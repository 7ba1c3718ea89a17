/*
 * Adds up to two folders to list 0 and later takes off as many entries as m_added counted,
 * skipping empty or refused ones.
 */
#include "core/documents/load_search_folders.h"

#include "qvi.h"

namespace sora {

LoadSearchFolders::LoadSearchFolders(const QString &folder, const QString &tempFolder)
{
    for (const QString &f : {folder, tempFolder})
        if (!f.isEmpty() && Qvi_SetSearchPath(0, 0, f) == 0)
            ++m_added;
}

LoadSearchFolders::~LoadSearchFolders()
{
    while (m_added-- > 0)
        Qvi_DeleteSearchPath(0, 0);
}

} // namespace sora
