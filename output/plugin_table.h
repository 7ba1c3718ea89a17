#pragma once
// The installed shape plug-ins as the plug-in chooser lists them, read once
// a run from the engine's plug-in list (the same registration the plug-in
// menu switch counts), and the files a shape plug-in exchanges with this
// program in the work folder.

#include <QString>
#include <QStringList>

#include <vector>

namespace sora {

/// A plug-in of the table.
struct PluginEntry {
    int PluginID = 0;
    QString PluginName;
    QString ExePath;
    friend bool operator==(const PluginEntry &, const PluginEntry &) = default;
};

class PluginTable {
public:
    /// Reads the table once a run: true when plug-ins were read or already
    /// were. With none installed it answers false and reads again next time.
    bool Mdl_LoadPluginInfo();
    const std::vector<PluginEntry> &g_PluginEntries() const { return m_entries; }
    int g_PluginCount() const { return int(m_entries.size()); }
    bool g_PluginInfoLoaded() const { return m_loaded; }

    /// True when the table has a plug-in with `id`; `name` and `exePath` then
    /// become that entry's (the installation may have moved the program).
    bool Mdl_CheckPluginExist(int id, QString &name, QString &exePath);

private:
    std::vector<PluginEntry> m_entries;
    bool m_loaded = false;
};

/// The exchange files of a shape plug-in in the work folder.
class PluginWorkFiles {
public:
    explicit PluginWorkFiles(const QString &workFolder) : m_folder(workFolder) {}

    QString script() const { return path("~QRPLG.QRS"); }
    QString parameters() const { return path("~QRPLG.QRP"); }
    QString output() const { return path("~QRPLG.QRO"); }
    /// The plug-in's arguments: the script, the parameter file and the third file.
    QStringList arguments() const { return {script(), parameters(), output()}; }
    /// Deletes the three files where they exist; false when one stays.
    bool removeAll() const;
    /// Deletes what a run writes, the script and the third file, and keeps
    /// the parameter file that hands a re-edit its recorded parameters;
    /// false when one stays.
    bool removeResults() const;

private:
    QString path(const char *name) const { return m_folder + u'/' + QLatin1String(name); }
    QString m_folder;
};

} // namespace sora
