/*
 * Works out the folders that a palette slot's tabs are built from. ReadPaletteLibrarySources
 * normalises the slot number, creates the user's own folder, then takes either the style-pack
 * folder of the install or the roots held in the settings. A slot without a folder or settings
 * prefix yields empty text, which the later steps take as nothing to do. No state is kept between
 * calls, but a call can write: it may create the folder and fill in the user's first root.
 */
#include "palette/palette_library_sources.h"

#include "core/basics/path_helpers.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"


#include <QDir>

namespace sora {

namespace {


} // namespace

int TabSlotOf(int slot)
{
    if (slot == 6)
        return ExteriorStyleSlot;
    if (slot == 7)
        return InteriorStyleSlot;
    return slot;
}

QString LibraryValuePrefix(int slot)
{
    switch (slot) {
    case ColourSlot: return QLatin1String(layout::ColorLibDir);
    case TextureSlot: return QLatin1String(layout::TextureLibDir);
    case PartsSlot: return QLatin1String(layout::PartsLibDir);
    default: return {};
    }
}

QString UserPaletteFolder(int slot, const QString &dataFolder)
{
    QString relative;
    switch (slot) {
    case ColourSlot: relative = QStringLiteral("COLOR/99MYCOL/"); break;
    case TextureSlot: relative = QStringLiteral("TEXTURE/99MYTX/"); break;
    case PartsSlot: relative = QStringLiteral("PARTS/99MYPRTS/"); break;
    case ExteriorStyleSlot: relative = QStringLiteral("Changer/外装/99MyStyle/"); break;
    case InteriorStyleSlot: relative = QStringLiteral("Changer/内装/99MyStyle/"); break;
    default: return {};
    }
    return WithTrailingSlash(NormalizeSeparators(dataFolder)) + relative;
}

QString UserPaletteDataFolder()
{
    return SpecialFolderPath(SpecialFolderUserData) + QStringLiteral("/soraberuta");
}

QString StylePackRoot(int slot, const QString &installDir)
{
    const QString base = WithTrailingSlash(NormalizeSeparators(installDir));
    if (slot == ExteriorStyleSlot)
        return base + QStringLiteral("Changer/外装/");
    if (slot == InteriorStyleSlot)
        return base + QStringLiteral("Changer/内装/");
    return {};
}

QStringList ReadLibraryRoots(const QString &prefix)
{
    QStringList roots;
    if (prefix.isEmpty())
        return roots;
    const QString directories = QLatin1String(layout::Directories);
    const QString first = prefix + u'0';
    RegistryKey user(directories, RegistryKey::User);
    // The loop below reads the user's values alone, so a machine-wide first root must be written
    // there before it runs. With only PartsLibDir1 set by the user and PartsLibDir0 machine-wide,
    // the copy gives two roots; without it the loop would stop at 0 and list none. Machine values
    // from 1 on are not copied.
    if (user.readString(first).value_or(QString()).trimmed().isEmpty()) {
        QString machineFirst;
        if (RegistryKey::check(directories, RegistryKey::Machine) == 0) {
            const RegistryKey machine(directories, RegistryKey::Machine);
            machineFirst = MachineRelativeFolder(machine.readString(first).value_or(QString()).trimmed());
        }
        if (!machineFirst.isEmpty())
            user.writeString(first, machineFirst);
    }
    // Has no upper bound: the first missing or blank value is what ends it.
    for (int k = 0;; ++k) {
        const QString root = user.readString(prefix + QString::number(k)).value_or(QString()).trimmed();
        if (root.isEmpty())
            break;
        roots.append(NormalizeSeparators(root));
    }
    return roots;
}

PaletteLibrarySources ReadPaletteLibrarySources(int slot, const QString &installDir, const QString &dataFolder)
{
    // Must come first, because the folder, prefix and style-pack lookups below know only 0 to 4; a
    // raw 6 would get no folder and no roots.
    slot = TabSlotOf(slot);
    PaletteLibrarySources sources;
    sources.userFolder = UserPaletteFolder(slot, dataFolder);
    if (!sources.userFolder.isEmpty())
        QDir().mkpath(sources.userFolder);
    if (slot == ExteriorStyleSlot || slot == InteriorStyleSlot)
        sources.libraryRoots.append(StylePackRoot(slot, installDir));
    else
        sources.libraryRoots = ReadLibraryRoots(LibraryValuePrefix(slot));
    return sources;
}

} // namespace sora
