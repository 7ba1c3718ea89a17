/*
 * Copies the engine's plug-in list into a table that lookups by id then search, and deletes the
 * exchange files in the work folder. A lookup loads the table itself, so no order of calls is
 * needed.
 */
#include "output/plugin_table.h"

#include "qvi.h"

#include <QFile>

namespace sora {

bool PluginTable::Mdl_LoadPluginInfo()
{
    if (m_loaded)
        return true;
    std::vector<PluginEntry> entries;
    int id = -1;
    for (int found = Qvi_GetPlugInFirstNum(id); found == 0; found = Qvi_GetPlugInNextNum(id)) {
        PluginEntry entry;
        entry.PluginID = id;
        // A plug-in whose name or path cannot be read is left out; the others are still listed.
        if (Qvi_GetPlugInName(id, entry.PluginName) != 0 || Qvi_GetPlugInExePath(id, entry.ExePath) != 0)
            continue;
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        return false;
    m_entries = std::move(entries);
    m_loaded = true;
    return true;
}

bool PluginTable::Mdl_CheckPluginExist(int id, QString &name, QString &exePath)
{
    Mdl_LoadPluginInfo();
    for (const PluginEntry &entry : m_entries) {
        if (entry.PluginID != id)
            continue;
        // The outputs are written only on a match; an unknown id leaves the caller's texts as they
        // were.
        name = entry.PluginName;
        exePath = entry.ExePath;
        return true;
    }
    return false;
}

namespace {

bool removeExisting(std::initializer_list<QString> files)
{
    bool removed = true;
    for (const QString &file : files)
        if (QFile::exists(file))
            removed = QFile::remove(file) && removed;
    return removed;
}

} // namespace

bool PluginWorkFiles::removeAll() const { return removeExisting({script(), parameters(), output()}); }

bool PluginWorkFiles::removeResults() const { return removeExisting({script(), output()}); }

} // namespace sora
