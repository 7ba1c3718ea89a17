#pragma once
// The engine's settings store: two roots of keys and values kept in text
// files (format: docs/formats/settings.md).
//
//  - Root::Machine holds what the installer wrote. It is read-only: its file
//    is <folder>/settings.ini in the install's share folder. Opening a missing
//    key there still yields a handle; it reads as empty and refuses writes.
//  - Root::User is the user's, <XDG config>/soraberuta/<product root>/settings.ini,
//    where the product root comes from the product code ("product-9646").
//    Every change is written at once, through a temporary file renamed into
//    place, so a crash leaves the old or the new file, never a broken one.
//    A write that changes nothing leaves the file alone.
//
// The folders can be redirected: SORABERUTA_SETTINGS_DIR holds machine/ and
// user/ subfolders, and setFolders() (used by tests) names both directly.
// A missing, unreadable or corrupt file reads as empty; a corrupt user file is
// copied to settings.ini.corrupt before it would be overwritten.
//
// Handles are small positive integers, never reused within a session. A
// handle remembers the root it was opened under. The store is used from the
// program's main thread only.

#include "store/settings_document.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

namespace qv {

class SettingsStore {
public:
    enum class Root { Machine = 0, User = 1 };

    enum class Status {
        Ok = 0,
        NotFound = 1,   ///< no such value or key
        WrongType = 2,  ///< the value is not of the type asked for
        ReadOnly = 3,   ///< a change under the machine-wide root
        SaveFailed = 4, ///< the user file could not be written; nothing changed
    };

    static constexpr const char *kFileName = "settings.ini";
    static constexpr const char *kFolderEnv = "SORABERUTA_SETTINGS_DIR";

    static SettingsStore &instance();

    /// Redirects both roots to these folders (each holds settings.ini) and
    /// reloads; open handles are dropped. Two empty strings return to the
    /// default folders.
    static void setFolders(const QString &machineDir, const QString &userDir);

    /// Sets the product code the user folder is derived from, and reloads.
    void setProductCode(int code);
    int productCode() const { return m_productCode; }
    /// "product-<code>", or empty while no product code is set.
    QString productRoot() const;

    QString machineFolder() const { return m_machineDir; }
    /// Empty while neither a product code nor a folder override is known.
    QString userFolder() const { return m_userDir; }
    QString machineFile() const;
    QString userFile() const;

    /// Re-reads both files, as a restart would; open handles are dropped.
    void reload();

    void setDefaultRoot(Root root) { m_defaultRoot = root; }
    Root defaultRoot() const { return m_defaultRoot; }

    /// Opens a key under the default root, creating it under the user root
    /// when missing. Returns 0 when the user folder is unknown or the new key
    /// could not be saved.
    int openKey(const QString &keyName);
    bool closeKey(int handle);
    bool isOpen(int handle) const { return m_handles.contains(handle); }

    /// Under the default root.
    bool keyExists(const QString &keyName) const;
    /// Deletes a key, its values and the keys below it, under the default root.
    Status deleteKey(const QString &keyName);

    // The handle must be open (see isOpen).
    std::optional<SettingsValue> value(int handle, const QString &name) const;
    /// A key deleted while its handle was open is created again by a write.
    Status setValue(int handle, const QString &name, const SettingsValue &value);
    Status deleteValue(int handle, const QString &name);
    /// Values in the order first written.
    std::optional<std::pair<QString, SettingsValue>> valueAt(int handle, int index) const;
    /// Keys directly below the handle's key, in the order first created.
    std::optional<QString> subKeyAt(int handle, int index) const;

    /// Everything one root holds, for readers that only look (no handle,
    /// nothing created, the default root left as it is).
    const SettingsDocument &contents(Root root) const { return document(root); }

private:
    struct KeyHandle {
        Root root;
        QString path;
    };

    SettingsStore();
    void locate();
    const SettingsDocument &document(Root root) const;
    /// Applies `change` to the user document and saves it; on failure the
    /// document is left as it was.
    template <typename Change>
    Status changeUser(Change change);

    int m_productCode = 0;
    Root m_defaultRoot = Root::User;
    QString m_machineOverride;
    QString m_userOverride;
    QString m_machineDir;
    QString m_userDir;
    SettingsDocument m_machine;
    SettingsDocument m_user;
    QHash<int, KeyHandle> m_handles;
    int m_nextHandle = 1;
};

} // namespace qv
