/*
 * Converts between the in-memory switches and one stored integer per kind. The enum value is the
 * index into both kSettings and `shown`, and it is also the digit in the setting's name, so
 * renumbering a kind would attach it to another kind's stored value.
 */
#include "parts/tree_item_switches.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"

namespace sora {

namespace {

/// One declaration per kind, in kind order: hidden unless stored otherwise.
constexpr IntSetting kSettings[TreeItemSwitches::Count] = {
    {env::Key, "LevItemVisible0", 0}, {env::Key, "LevItemVisible1", 0}, {env::Key, "LevItemVisible2", 0},
    {env::Key, "LevItemVisible3", 0}, {env::Key, "LevItemVisible4", 0}, {env::Key, "LevItemVisible5", 0},
    {env::Key, "LevItemVisible6", 0}, {env::Key, "LevItemVisible7", 0}, {env::Key, "LevItemVisible8", 0},
    {env::Key, "LevItemVisible9", 0},
};

} // namespace

TreeItemSwitches TreeItemSwitches::all()
{
    TreeItemSwitches s;
    s.shown.fill(true);
    return s;
}

namespace TreeItemSettings {

IntSetting setting(TreeItemKind kind)
{
    // There is no range check: the kind must lie between 0 and Count - 1.
    return kSettings[int(kind)];
}

TreeItemSwitches read()
{
    RegistryKey key(QString::fromLatin1(env::Key));
    TreeItemSwitches switches;
    // Any non-zero value counts as shown, so the -1 that write() stores reads back as true.
    for (int i = 0; i < TreeItemSwitches::Count; ++i)
        switches.shown[std::size_t(i)] = ReadSetting(key, setting(TreeItemKind(i))) != 0;
    return switches;
}

void write(const TreeItemSwitches &switches)
{
    RegistryKey key(QString::fromLatin1(env::Key));
    for (int i = 0; i < TreeItemSwitches::Count; ++i)
        key.writeInt(QString::fromLatin1(kSettings[i].name), switches.shown[std::size_t(i)] ? -1 : 0);
}

} // namespace TreeItemSettings
} // namespace sora
