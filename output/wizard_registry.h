#pragma once
// The installed wizards and plug-ins as this program sees them: the table of
// wizards read once from the key "WIZARD", the look-ups by id through the
// engine's lists, and the two menu switches "WizardMenuShow" and
// "PluginMenuShow" that the start-up derives from the installed counts.
//
// The registration is read from the machine-wide root when the installation
// recorded its version, else from the user's; "Environment" is always the
// user's. Nothing is ever written to the machine-wide root.

#include <QString>

#include <vector>

namespace sora {

class QvRegistClass;

/// A wizard of the table.
struct WizardEntry {
    QString KeyName; ///< the sub-key below "WIZARD"
    int WizardID = 0;
    QString WizardName;
    QString ExePath;
    QString IconPath;
    friend bool operator==(const WizardEntry &, const WizardEntry &) = default;
};

class WizardRegistry {
public:
    /// `regist` (which knows the installed version) must outlive the object.
    explicit WizardRegistry(QvRegistClass &regist);

    /// Reads the table once a run (again after forgetLists). A missing
    /// "WizardNum" counts as 0 (and is written so under the user's root). A
    /// wizard is kept only when its program is an executable file and its
    /// icon a file, and it has an id above 0. False, with an empty table, when
    /// the count is negative: the next call reads again.
    bool LoadWizardList();
    const std::vector<WizardEntry> &g_WizardList() const { return m_list; }
    int g_WizardCount() const { return int(m_list.size()); }
    bool g_WizardListLoaded() const { return m_loaded; }
    /// The start-up's reset: the table is read again at its next use.
    void forgetLists() { m_loaded = false; }

    /// The start-up's menu switches: "WizardMenuShow" written 0 while the
    /// wizard count is negative, "PluginMenuShow" 0 while the plug-in count is
    /// below 1; otherwise each is written 1 only when missing. Both are then read.
    void InitWizardMenuFlags();
    int g_WizardMenuShow() const { return m_wizardMenuShow; }
    int g_PluginMenuShow() const { return m_pluginMenuShow; }

    /// The name and program of the wizard with `id` in the engine's list;
    /// false, both left as they were, when the list does not know it.
    static bool GetWizardExePath(int id, QString &name, QString &exePath);
    /// The same for plug-ins.
    static bool GetPlugInExePath(int id, QString &name, QString &exePath);

private:
    int registrationRoot();

    QvRegistClass &m_regist;
    std::vector<WizardEntry> m_list;
    bool m_loaded = false;
    int m_wizardMenuShow = 0;
    int m_pluginMenuShow = 0;
};

} // namespace sora
