/*
 * Keeps one settings document per root in memory and answers reads from there. The folders are
 * worked out by locate, which then reloads both files. Changes go to the user's document alone,
 * through changeUser, which has the file written before it reports success; the machine's document
 * is read-only here. A handle ties a number to the root and path that were current at openKey. A
 * reload drops the handles, so keys must be opened again after the folders or the product code are
 * set.
 */
#include "store/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcStore, "qv.store")

namespace qv {

namespace {

SettingsDocument loadFile(const QString &path, bool keepCorruptCopy)
{
    // A missing file is an ordinary empty document and gives no warning.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore, "cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return {};
    }
    std::optional<SettingsDocument> doc = SettingsDocument::parse(file.readAll());
    if (doc)
        return std::move(*doc);

    qCWarning(lcStore, "%s is not a valid settings file; reading it as empty", qPrintable(path));
    if (keepCorruptCopy) {
        // The next change rewrites the file; keep what was there for inspection.
        const QString copy = path + QStringLiteral(".corrupt");
        // QFile::copy does not overwrite an existing file, so an older copy has to go first.
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            qCWarning(lcStore, "cannot keep a copy of %s", qPrintable(path));
    }
    return {};
}

bool saveFile(const QString &path, const SettingsDocument &doc)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcStore, "cannot create %s", qPrintable(info.absolutePath()));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failure on
    // the way leaves the previous settings in place.
    QSaveFile file(path);
    const QByteArray bytes = doc.serialize();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcStore, "cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QString defaultMachineFolder()
{
    // Installed: <prefix>/bin/<program> with <prefix>/share/soraberuta.
    // Build tree: a share/soraberuta folder beside the program.
    if (!QCoreApplication::instance())
        return {};
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString candidates[] = {
        QDir::cleanPath(appDir + QStringLiteral("/../share/soraberuta")),
        QDir::cleanPath(appDir + QStringLiteral("/share/soraberuta")),
    };
    for (const QString &dir : candidates) {
        // A folder counts only when it holds the settings file, not by merely existing; if neither
        // does, the installed layout is assumed.
        if (QFileInfo::exists(dir + u'/' + QLatin1String(SettingsStore::kFileName)))
            return dir;
    }
    return candidates[0];
}

} // namespace

SettingsStore &SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore()
{
    locate();
}

// Two empty strings take the overrides away, and the environment variable or the default folders
// apply again.
void SettingsStore::setFolders(const QString &machineDir, const QString &userDir)
{
    SettingsStore &store = instance();
    store.m_machineOverride = machineDir;
    store.m_userOverride = userDir;
    store.locate();
}

void SettingsStore::setProductCode(int code)
{
    m_productCode = code;
    locate();
}

QString SettingsStore::productRoot() const
{
    if (m_productCode == 0)
        return {};
    return QStringLiteral("product-%1").arg(m_productCode);
}

QString SettingsStore::machineFile() const
{
    return m_machineDir.isEmpty() ? QString() : m_machineDir + u'/' + QLatin1String(kFileName);
}

QString SettingsStore::userFile() const
{
    return m_userDir.isEmpty() ? QString() : m_userDir + u'/' + QLatin1String(kFileName);
}

void SettingsStore::locate()
{
    const QString env = qEnvironmentVariable(kFolderEnv);
    // One override is enough to rule out the other sources for both roots: with just a user folder
    // given, the machine folder is empty rather than the default.
    if (!m_machineOverride.isEmpty() || !m_userOverride.isEmpty()) {
        m_machineDir = m_machineOverride;
        m_userDir = m_userOverride;
    } else if (!env.isEmpty()) {
        m_machineDir = env + QStringLiteral("/machine");
        m_userDir = env + QStringLiteral("/user");
    } else {
        m_machineDir = defaultMachineFolder();
        // Without a product code there is no user folder, and openKey refuses user keys until
        // setProductCode has run. Code 7 gives a last level of "product-7".
        m_userDir = productRoot().isEmpty()
            ? QString()
            : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/soraberuta/") + productRoot();
    }
    reload();
}

void SettingsStore::reload()
{
    // The handle counter is not set back here, so a number from before the reload does not come to
    // mean a newly opened key.
    m_handles.clear();
    m_defaultRoot = Root::User;
    m_machine = loadFile(machineFile(), false);
    m_user = loadFile(userFile(), true);
}

const SettingsDocument &SettingsStore::document(Root root) const
{
    return root == Root::Machine ? m_machine : m_user;
}

template <typename Change>
SettingsStore::Status SettingsStore::changeUser(Change change)
{
    // The copy shares its data with m_user until the change makes that detach, so it costs little.
    // It serves both the comparison and the way back when saving fails, which keeps memory in step
    // with the file.
    const SettingsDocument before = m_user;
    change(m_user);
    // A write of what the file already holds costs a flush to the disk and
    // changes nothing: the program's start writes many such.
    if (m_user.serialize() == before.serialize())
        return Status::Ok;
    if (!saveFile(userFile(), m_user)) {
        m_user = before;
        return Status::SaveFailed;
    }
    return Status::Ok;
}

int SettingsStore::openKey(const QString &keyName)
{
    const QString path = normalizeSettingsKey(keyName);
    // Opening a missing key creates and saves it under the user's root. Under the machine root a
    // handle is given out even for a missing key, and reads through it find nothing. A result of 0
    // means failure.
    if (m_defaultRoot == Root::User) {
        if (m_userDir.isEmpty()) {
            qCWarning(lcStore, "no settings folder yet: the product code is not set");
            return 0;
        }
        if (!m_user.hasKey(path)
            && changeUser([&](SettingsDocument &doc) { doc.createKey(path); }) != Status::Ok)
            return 0;
    }
    const int handle = m_nextHandle++;
    m_handles.insert(handle, KeyHandle{m_defaultRoot, path});
    return handle;
}

bool SettingsStore::closeKey(int handle)
{
    return m_handles.remove(handle);
}

bool SettingsStore::keyExists(const QString &keyName) const
{
    return document(m_defaultRoot).hasKey(normalizeSettingsKey(keyName));
}

SettingsStore::Status SettingsStore::deleteKey(const QString &keyName)
{
    const QString path = normalizeSettingsKey(keyName);
    if (m_defaultRoot == Root::Machine)
        return Status::ReadOnly;
    // removeKey on the empty path would take out all the sections at once.
    if (path.isEmpty()) {
        qCWarning(lcStore, "refusing to delete the product root");
        return Status::NotFound;
    }
    if (!m_user.hasKey(path))
        return Status::NotFound;
    return changeUser([&](SettingsDocument &doc) { doc.removeKey(path); });
}

std::optional<SettingsValue> SettingsStore::value(int handle, const QString &name) const
{
    const auto key = m_handles.constFind(handle);
    if (key == m_handles.cend())
        return std::nullopt;
    const SettingsEntry *entry = document(key->root).find(key->path, name);
    if (!entry)
        return std::nullopt;
    return entry->value;
}

SettingsStore::Status SettingsStore::setValue(int handle, const QString &name, const SettingsValue &value)
{
    const auto key = m_handles.constFind(handle);
    if (key == m_handles.cend())
        return Status::NotFound;
    if (key->root == Root::Machine)
        return Status::ReadOnly;
    const QString path = key->path;
    // Deleting a key leaves its handles open, so a write through such a handle creates the key
    // again.
    return changeUser([&](SettingsDocument &doc) { doc.set(path, name, value); });
}

SettingsStore::Status SettingsStore::deleteValue(int handle, const QString &name)
{
    const auto key = m_handles.constFind(handle);
    if (key == m_handles.cend())
        return Status::NotFound;
    if (key->root == Root::Machine)
        return Status::ReadOnly;
    // This has to be asked beforehand: changeUser would see an unchanged document and report Ok
    // for a value that was not there.
    if (!m_user.find(key->path, name))
        return Status::NotFound;
    const QString path = key->path;
    return changeUser([&](SettingsDocument &doc) { doc.remove(path, name); });
}

std::optional<std::pair<QString, SettingsValue>> SettingsStore::valueAt(int handle, int index) const
{
    const auto key = m_handles.constFind(handle);
    if (key == m_handles.cend())
        return std::nullopt;
    const SettingsEntry *entry = document(key->root).entryAt(key->path, index);
    if (!entry)
        return std::nullopt;
    return std::pair(entry->name, entry->value);
}

std::optional<QString> SettingsStore::subKeyAt(int handle, int index) const
{
    const auto key = m_handles.constFind(handle);
    if (key == m_handles.cend())
        return std::nullopt;
    // The list is built anew on each call, so the indexes shift when keys are created or removed
    // between calls.
    const QStringList children = document(key->root).childKeys(key->path);
    if (index < 0 || index >= children.size())
        return std::nullopt;
    return children.at(index);
}

} // namespace qv
