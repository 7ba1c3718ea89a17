// The attributes of texture banks opened with OpenMTB.

#include "qvi.h"
#include "qvi_internal.h"

#include "platform/mtbhdl.h"

namespace {

/// The attributes of the bank `handle`; null (logged) for a bad handle.
const std::map<QString, qv::TextureBankAttribute> *bankAttributes(int handle)
{
    const qv::TextureBank *bank = qv::openTextureBank(handle);
    QV_FAIL_IF(!bank, nullptr);
    return &bank->attributes;
}

} // namespace

int Qvi_MTBGetAttributeData(int handle, const QString &key, QString &value)
{
    value.clear();
    const auto *attributes = bankAttributes(handle);
    if (!attributes)
        return -1;
    const auto it = attributes->find(key);
    if (it == attributes->end())
        return 1; // a bank need not have every attribute
    if (const QString *text = std::get_if<QString>(&it->second))
        value = *text;
    else
        value = QString::number(std::get<std::int32_t>(it->second));
    return 0;
}

int Qvi_MTBGetAttributeLong(int handle, const QString &key, int &value)
{
    const auto *attributes = bankAttributes(handle);
    if (!attributes)
        return -1;
    const auto it = attributes->find(key);
    const std::int32_t *number = it == attributes->end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    if (!number)
        return 1; // missing, or a text
    value = *number;
    return 0;
}
