/*
 * Ties an engine key handle to the lifetime of one object, beside two static calls that work on
 * key names. The engine resolves a name against its current default root, so opening, checking and
 * deleting a key switch that root, make one call and put the user root back; calls through the
 * handle leave it alone. Reads ask has() first and turn a missing value or a failed read into
 * nullopt.
 */
#include "core/settings/registry_key.h"

#include "qvi.h"

namespace sora {

RegistryKey::RegistryKey(const QString &keyName, Root root)
    : m_name(keyName), m_root(root)
{
    Qvi_RegSetDefaultRoot(root);
    m_handle = Qvi_RegOpenKey(keyName);
    // Set to User outright, whatever root was in force before and even when the open failed.
    Qvi_RegSetDefaultRoot(User);
}

RegistryKey::~RegistryKey()
{
    if (m_handle != 0)
        Qvi_RegCloseKey(m_handle);
}

bool RegistryKey::has(const QString &valueName) const
{
    return m_handle != 0 && Qvi_RegCheckValue(m_handle, valueName) == 0;
}

std::optional<int> RegistryKey::readInt(const QString &valueName) const
{
    if (!has(valueName))
        return std::nullopt;
    int value = 0;
    // A value can exist and still not be an integer, so has() alone does not settle it.
    if (Qvi_RegGetValueLong(m_handle, valueName, value) != 0)
        return std::nullopt;
    return value;
}

std::optional<QString> RegistryKey::readString(const QString &valueName) const
{
    if (!has(valueName))
        return std::nullopt;
    QString value;
    if (Qvi_RegGetValueString(m_handle, valueName, value) != 0)
        return std::nullopt;
    return value;
}

int RegistryKey::writeInt(const QString &valueName, int value)
{
    return Qvi_RegSetValueLong(m_handle, valueName, value);
}

int RegistryKey::writeString(const QString &valueName, const QString &value)
{
    return Qvi_RegSetValueString(m_handle, valueName, value);
}

int RegistryKey::remove(const QString &valueName)
{
    return Qvi_RegDeleteValue(m_handle, valueName);
}

int RegistryKey::check(const QString &keyName, Root root)
{
    Qvi_RegSetDefaultRoot(root);
    const int result = Qvi_RegCheckKey(keyName);
    Qvi_RegSetDefaultRoot(User);
    return result;
}

int RegistryKey::deleteKey(const QString &keyName, Root root)
{
    Qvi_RegSetDefaultRoot(root);
    const int result = Qvi_RegDeleteKey(keyName);
    Qvi_RegSetDefaultRoot(User);
    return result;
}

} // namespace sora
