/*
 * Reads the installed wizards from the registry into a table and answers look-ups by id from the
 * engine's lists. The two sources are separate: LoadWizardList checks the files of each entry,
 * while the static look-ups never touch the table. The table is cached through m_loaded until
 * forgetLists, and both it and the menu switches take their counts from the root that
 * registrationRoot picks.
 */
#include "output/wizard_registry.h"

#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "output/wizard_settings.h"
#include "qvi.h"

#include <QFileInfo>

namespace sora {

namespace {

QString text(const char *name) { return QString::fromLatin1(name); }

/// The stored count of `decl`, 0 when it is missing or not an integer.
int storedCount(const IntSetting &decl, int root)
{
    // A missing key answers 0, the same as a missing value, without a RegistryKey being opened on
    // it.
    if (RegistryKey::check(text(decl.key), RegistryKey::Root(root)) != 0)
        return 0;
    const RegistryKey key(text(decl.key), RegistryKey::Root(root));
    return key.readInt(text(decl.name)).value_or(0);
}

/// Reads `decl` of "Environment"; with `forceOff` it is written 0 first.
// Off while there is nothing to offer, but the 0 is not stored: a stored 0
// would keep the entry off after a wizard or plug-in is installed, and
// nothing else ever turns it back on.
int menuSwitch(const IntSetting &decl, bool forceOff)
{
    RegistryKey environment(text(decl.key));
    const int stored = ReadSetting(environment, decl);
    // forceOff changes only the answer for this run: a stored 1 gives 0 now and counts again once
    // something is installed.
    return forceOff ? 0 : stored;
}

bool isProgram(const QString &path)
{
    // Both tests are needed, since a folder can count as executable too. An empty path fails the
    // first.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

WizardRegistry::WizardRegistry(QvRegistClass &regist)
    : m_regist(regist)
{
}

int WizardRegistry::registrationRoot()
{
    return m_regist.CurrentVersion().isEmpty() ? RegistryKey::User : RegistryKey::Machine;
}

bool WizardRegistry::LoadWizardList()
{
    // forgetLists clears only this flag, so g_WizardList keeps the old entries until the next load
    // empties it.
    if (m_loaded)
        return true;
    const int root = registrationRoot();
    RegistryKey wizards(text(wiz::WizardKey), RegistryKey::Root(root));
    const QString countName = text(wiz::WizardNum.name);
    // Only the user's root gets the missing count; under the machine-wide root it is merely taken
    // as 0.
    if (!wizards.has(countName) && root == RegistryKey::User)
        wizards.writeInt(countName, 0);
    const int count = wizards.readInt(countName).value_or(0);
    m_list.clear();
    if (count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        WizardEntry entry;
        // The count limits how many sub-keys are asked for, not how many are kept: with 3 counted
        // and one unreadable, the table has at most 2.
        if (wizards.handle() == 0 || Qvi_RegEnumKeyString(wizards.handle(), i, entry.KeyName) != 0)
            continue;
        const RegistryKey sub(text(wiz::WizardKey) + u'\\' + entry.KeyName, RegistryKey::Root(root));
        entry.WizardID = sub.readInt(text(wiz::WizardID)).value_or(0);
        entry.ExePath = sub.readString(text(wiz::WizardExePath)).value_or(QString());
        entry.IconPath = sub.readString(text(wiz::WizardIcon)).value_or(QString());
        entry.WizardName = sub.readString(text(wiz::WizardName)).value_or(QString());
        // Missing values were read as 0 or an empty text, so this one test drops incomplete
        // entries as well. The name is not tested and may be empty.
        if (entry.WizardID > 0 && isProgram(entry.ExePath) && QFileInfo(entry.IconPath).isFile())
            m_list.push_back(std::move(entry));
    }
    m_loaded = true;
    return true;
}

void WizardRegistry::InitWizardMenuFlags()
{
    const int root = registrationRoot();
    // The limits differ: a count of 0, which also stands for a missing one, leaves the wizard
    // entry as stored but turns the plug-in entry off.
    m_wizardMenuShow = menuSwitch(wiz::WizardMenuShow, storedCount(wiz::WizardNum, root) < 0);
    m_pluginMenuShow = menuSwitch(wiz::PluginMenuShow, storedCount(wiz::PluginNum, root) < 1);
}

bool WizardRegistry::GetWizardExePath(int id, QString &name, QString &exePath)
{
    int first = 0;
    Qvi_GetWizardFirstNum(first);
    QString found;
    Qvi_GetWizardName(id, found);
    // The name alone decides whether the id is known. The path is then looked up by that name and,
    // unlike in LoadWizardList, not checked on disk.
    if (found.isEmpty())
        return false;
    QString path;
    Qvi_GetWizardExePathforName(found, path);
    name = found;
    exePath = path;
    return true;
}

bool WizardRegistry::GetPlugInExePath(int id, QString &name, QString &exePath)
{
    int first = 0;
    Qvi_GetPlugInFirstNum(first);
    QString found;
    Qvi_GetPlugInName(id, found);
    // Same rule as for wizards, but against the engine's plug-in list.
    if (found.isEmpty())
        return false;
    QString path;
    Qvi_GetPlugInExePathforName(found, path);
    name = found;
    exePath = path;
    return true;
}

} // namespace sora
