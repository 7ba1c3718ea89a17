#pragma once
// Where the tabs of each palette slot come from: the user's own folder (the
// "お気に入り" tab), the library folders the settings name ("Directories":
// ColorLibDir0.., TextureLibDir0.., PartsLibDir0..) and, for the style packs,
// the one "Changer" folder of the install.
//
// The user's folders live below the program's per-user data folder
// (<XDG data>/soraberuta/PARTS/99MYPRTS/ ...), since the install folder is
// read-only; they are created the first time the palette asks for them.

#include <QString>
#include <QStringList>

namespace sora {

/// The palette slots of PaletteClass that have folder tabs.
enum PaletteSlot : int {
    ColourSlot = 0,
    TextureSlot = 1,
    PartsSlot = 2,
    ExteriorStyleSlot = 3,
    InteriorStyleSlot = 4,
};
inline constexpr int kPaletteSlotCount = 5;

/// What one slot's tabs are built from.
struct PaletteLibrarySources {
    QString userFolder;       ///< tab 0 "お気に入り"; ends in "/"
    QStringList libraryRoots; ///< each sub-folder of each root is a tab; in order
};

/// The slot a Pal_LoadTabs argument stands for: 6 and 7 (a style-pack kind
/// minus 1) are 3 and 4; anything else is taken as it is.
int TabSlotOf(int slot);

/// The settings value prefix of a slot's library list ("ColorLibDir",
/// "TextureLibDir", "PartsLibDir"); empty for the style-pack slots.
QString LibraryValuePrefix(int slot);

/// The user's own folder of a slot below `dataFolder` (the program's
/// per-user data folder), ending in "/": "COLOR/99MYCOL/", "TEXTURE/99MYTX/",
/// "PARTS/99MYPRTS/", "Changer/外装/99MyStyle/", "Changer/内装/99MyStyle/".
/// Empty for a slot outside 0..4.
QString UserPaletteFolder(int slot, const QString &dataFolder);

/// The program's per-user data folder: <XDG data>/soraberuta.
QString UserPaletteDataFolder();

/// The style-pack root of slot 3 or 4 below the install folder
/// ("Changer/外装/", "Changer/内装/"); empty for other slots.
QString StylePackRoot(int slot, const QString &installDir);

/// The library roots the settings name for `prefix`, in order: the values
/// prefix + 0, 1, 2, ... of the user's "Directories", up to the first one
/// missing (a gap ends the list; an empty value counts as missing). When
/// the user has no value 0 but the machine-wide settings do, that one
/// (relative folders counting from the machine-wide settings file) is
/// copied into the user's settings first.
QStringList ReadLibraryRoots(const QString &prefix);

/// The sources of a slot: the user's folder (created when missing) and the
/// roots from the settings, or the style-pack root of the install.
PaletteLibrarySources ReadPaletteLibrarySources(int slot, const QString &installDir,
                                                const QString &dataFolder = UserPaletteDataFolder());

} // namespace sora
