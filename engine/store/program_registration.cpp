/*
 * Turns the entries under one settings key into a checked list of programs. The document overload
 * does the filtering and leaves paths as they were written. The store overload first picks the
 * root, hands that root's document to the other overload, and then makes the paths absolute
 * against the folder of the same root, so document and folder must be chosen together.
 */
#include "store/program_registration.h"

#include "store/settings_store.h"

#include <QDir>

#include <algorithm>
#include <variant>

namespace qv {

namespace {

// A number stored as text, such as "s:5", gives nothing here, whereas textValue turns a stored
// integer into its decimal text.
std::optional<qint32> intValue(const SettingsDocument &doc, const QString &key, const char *name)
{
    const SettingsEntry *entry = doc.find(key, QLatin1String(name));
    if (!entry || !std::holds_alternative<qint32>(entry->value))
        return std::nullopt;
    return std::get<qint32>(entry->value);
}

QString textValue(const SettingsDocument &doc, const QString &key, const char *name)
{
    const SettingsEntry *entry = doc.find(key, QLatin1String(name));
    return entry ? settingsValueText(entry->value) : QString();
}

} // namespace

std::vector<RegisteredProgram> ReadRegistration(const SettingsDocument &doc, const RegistrationLayout &layout)
{
    const QString key = QLatin1String(layout.key);
    const int count = std::max(0, intValue(doc, key, layout.count).value_or(0));
    const QStringList subKeys = doc.childKeys(key);
    std::vector<RegisteredProgram> programs;
    // The count limits the sub-keys looked at, not the programs returned: with a count of 2 and a
    // rejected first sub-key, at most one program comes back and a third sub-key is not reached.
    for (int i = 0; i < count && i < subKeys.size(); ++i) {
        const QString path = key + u'/' + subKeys.at(i);
        RegisteredProgram program;
        program.id = intValue(doc, path, layout.id).value_or(0);
        program.name = textValue(doc, path, layout.name);
        program.exePath = textValue(doc, path, layout.exePath);
        program.iconPath = textValue(doc, path, layout.iconPath);
        if (program.id <= 0 || program.name.isEmpty())
            continue;
        // Only accepted programs are compared, so a sub-key dropped for a bad id does not block a
        // later one with its name.
        const bool taken = std::any_of(programs.begin(), programs.end(), [&](const RegisteredProgram &p) {
            return p.id == program.id || p.name.compare(program.name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            programs.push_back(std::move(program));
    }
    return programs;
}

std::vector<RegisteredProgram> ReadRegistration(const SettingsStore &store, const RegistrationLayout &layout)
{
    const SettingsDocument &machine = store.contents(SettingsStore::Root::Machine);
    const SettingsEntry *version = machine.find(QStringLiteral("VersionInfo"), QStringLiteral("CurrentVersion"));
    const bool installed = version && !settingsValueText(version->value).trimmed().isEmpty();
    std::vector<RegisteredProgram> programs =
        ReadRegistration(installed ? machine : store.contents(SettingsStore::Root::User), layout);
    const QString folder = installed ? store.machineFolder() : store.userFolder();
    for (RegisteredProgram &p : programs) {
        p.exePath = resolveRegisteredPath(p.exePath, folder);
        p.iconPath = resolveRegisteredPath(p.iconPath, folder);
    }
    return programs;
}

QString resolveRegisteredPath(const QString &path, const QString &settingsFolder)
{
    if (path.isEmpty() || settingsFolder.isEmpty() || !QDir::isRelativePath(path))
        return path;
    // cleanPath folds ".." by text alone: "../bin/x" from "/opt/share" becomes "/opt/bin/x".
    return QDir::cleanPath(QDir(settingsFolder).absoluteFilePath(path));
}

} // namespace qv
