/*
 * Copies the user's stored folders into the engine's list and closes gaps: with a count of 3 and
 * folder 1 empty, folders 0 and 2 are given positions 0 and 1.
 */
#include "core/settings/search_paths.h"

#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"

#include "qvi.h"

namespace sora {

void LoadSearchPaths()
{
    constexpr int UserList = 1;
    Qvi_ClearSearchPath(UserList);
    RegistryKey key(QLatin1String(layout::Directories));
    const int count = ReadSetting(key, layout::SearchPathNum);
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const QString folder =
            key.readString(QLatin1String(layout::SearchPath) + QString::number(i)).value_or(QString()).trimmed();
        if (folder.isEmpty())
            continue;
        // A refused folder does not advance the index, so the next one is offered the same
        // position.
        if (Qvi_SetSearchPath(UserList, index, folder) == 0)
            ++index;
    }
}

} // namespace sora
