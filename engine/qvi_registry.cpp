// Flat functions of the settings store (see store/settings_store.h).

#include "qvi.h"
#include "qvi_internal.h"

#include "store/settings_store.h"

#include <QDir>

namespace {

using qv::SettingsStore;

// Maps calls with plain integers and strings onto the one shared SettingsStore. A key is opened by
// name for a handle, values are read, written and enumerated through that handle, and closing it
// ends its use. The value calls test the handle before they touch the store, and output arguments
// are written only on success.
SettingsStore &store()
{
    return SettingsStore::instance();
}

int status(SettingsStore::Status s)
{
    // The enumerators' numbers are what callers receive, so renumbering Status changes this
    // interface.
    return static_cast<int>(s);
}

} // namespace

int Qvi_RegSetProductCode(int productCode)
{
    QV_FAIL_IF(productCode <= 0, 1);
    store().setProductCode(productCode);
    return 0;
}

int Qvi_RegSetDefaultRoot(int root)
{
    // Checked before the cast below, since static_cast would turn any other integer into a Root
    // without complaint.
    QV_FAIL_IF(root != 0 && root != 1, 1);
    store().setDefaultRoot(static_cast<SettingsStore::Root>(root));
    return 0;
}

int Qvi_RegOpenKey(const QString &keyName)
{
    const int handle = store().openKey(keyName);
    // The store answers 0 when it cannot open the key, so 0 is never a usable handle.
    QV_FAIL_IF(handle == 0, 0);
    return handle;
}

int Qvi_RegCloseKey(int handle)
{
    QV_FAIL_IF(!store().closeKey(handle), 1);
    return 0;
}

int Qvi_RegCheckKey(const QString &keyName)
{
    // 0 means the key exists, in line with the other result codes; read as a truth value, the
    // answer is inverted.
    return store().keyExists(keyName) ? 0 : 1;
}

int Qvi_RegCheckValue(int handle, const QString &valueName)
{
    QV_FAIL_IF(!store().isOpen(handle), 1);
    return store().value(handle, valueName) ? 0 : 1;
}

int Qvi_RegGetValueLong(int handle, const QString &valueName, int &value)
{
    QV_FAIL_IF(!store().isOpen(handle), status(SettingsStore::Status::NotFound));
    const std::optional<qv::SettingsValue> stored = store().value(handle, valueName);
    if (!stored)
        return status(SettingsStore::Status::NotFound);
    // The type is tested first because std::get throws when the variant holds something else. A
    // stored text therefore gives WrongType and leaves value as it was.
    QV_FAIL_IF(!std::holds_alternative<qint32>(*stored), status(SettingsStore::Status::WrongType));
    value = std::get<qint32>(*stored);
    return 0;
}

int Qvi_RegGetValueString(int handle, const QString &valueName, QString &value)
{
    QV_FAIL_IF(!store().isOpen(handle), status(SettingsStore::Status::NotFound));
    const std::optional<qv::SettingsValue> stored = store().value(handle, valueName);
    if (!stored)
        return status(SettingsStore::Status::NotFound);
    // No type is refused here: a value stored as a qint32 is also given as text, where the Long
    // getter insists on its own type.
    value = qv::settingsValueText(*stored);
    return 0;
}

int Qvi_RegSetValueLong(int handle, const QString &valueName, int value)
{
    QV_FAIL_IF(!store().isOpen(handle), status(SettingsStore::Status::NotFound));
    return status(store().setValue(handle, valueName, qint32(value)));
}

int Qvi_RegSetValueString(int handle, const QString &valueName, const QString &value)
{
    QV_FAIL_IF(!store().isOpen(handle), status(SettingsStore::Status::NotFound));
    return status(store().setValue(handle, valueName, value));
}

int Qvi_RegDeleteValue(int handle, const QString &valueName)
{
    QV_FAIL_IF(!store().isOpen(handle), status(SettingsStore::Status::NotFound));
    return status(store().deleteValue(handle, valueName));
}

int Qvi_RegDeleteKey(const QString &keyName)
{
    return status(store().deleteKey(keyName));
}

int Qvi_RegEnumValueString(int handle, int index, QString &name, QString &data)
{
    QV_FAIL_IF(!store().isOpen(handle), 1);
    const auto entry = store().valueAt(handle, index);
    // This is how an enumeration ends: callers count index up from 0 until the result is not 0. A
    // closed handle gives the same 1.
    if (!entry)
        return 1;
    name = entry->first;
    data = qv::settingsValueText(entry->second);
    return 0;
}

int Qvi_RegEnumKeyString(int handle, int index, QString &name)
{
    QV_FAIL_IF(!store().isOpen(handle), 1);
    const std::optional<QString> key = store().subKeyAt(handle, index);
    if (!key)
        return 1;
    name = *key;
    return 0;
}

int Qvi_RegGetRootFolder(int root, QString &folder)
{
    QV_FAIL_IF(root != 0 && root != 1, 1);
    // 0 asks for the machine's folder and 1 for the user's; the check above rules out other
    // numbers.
    const QString found = root == 0 ? store().machineFolder() : store().userFolder();
    if (found.isEmpty())
        return 1;
    folder = QDir::cleanPath(found);
    return 0;
}
