/*
 * Reads the two stored percentages and gives a point only when both are present, so a half-stored
 * cross counts as none.
 */
#include "stored_split_cross.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"

namespace sora {

std::optional<QPoint> StoredSplitCross(const RegistryKey &environment)
{
    const std::optional<int> x = PeekSetting(environment, env::SplitCrossX);
    const std::optional<int> y = PeekSetting(environment, env::SplitCrossY);
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

} // namespace sora
