#include "options/run_object_table.h"

#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"

namespace sora {

std::optional<QString> runObjectProgram(const QString &extension)
{
    const QString key = QString::fromLatin1(layout::RunObject);
    // Opening the user's key would create it: look first.
    if (extension.isEmpty() || RegistryKey::check(key, RegistryKey::User) != 0)
        return std::nullopt;
    const RegistryKey table(key);
    const std::optional<QString> program = table.readString(extension);
    if (!program)
        return std::nullopt;
    return program->trimmed();
}

} // namespace sora
