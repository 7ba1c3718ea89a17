#pragma once
// core/settings: the settings object, the open key, and the declaration of
// every stored value (Environment, Directories, Palette, search paths).
//
// The settings object: the one place that knows where the install folders,
// the user and version records, the custom walk row and the user's library
// folder lists live in the settings store, and which of the two roots each
// comes from. One instance lives for the whole run (owned by the start-up);
// setting its product code first brings the user's settings up to date with
// the installation.
//
// Folder and name properties read the machine-wide root first and the user's
// second; the first non-empty answer is kept for the rest of the run, so a
// folder read once stays fixed even if the store changes. A relative folder
// of the machine-wide root (the folder properties and the library folder
// lists) counts from the folder of the machine-wide settings file, so that one
// file serves the build tree and every install. Every member leaves the user
// root in force when it returns.

#include "core/settings/registry_key.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace sora {

/// A relative folder named by the machine-wide settings counts from the
/// folder that holds that settings file, so that one file serves the build
/// tree and every install prefix. An absolute or empty folder is kept as it
/// is; a trailing "/" is kept.
QString MachineRelativeFolder(const QString &folder);

struct TextSetting;

class QvRegistClass {
public:
    /// The product code every start uses.
    static constexpr int SoraberutaProductCode = 9646;

    /// The install folder, ending in "/": "/" when neither root names one.
    QString InstallDir();
    /// Passes the product code to the settings store (which derives the
    /// product root from it), then InitUserDirInfo and InitPalettePath.
    /// Call once, before anything else reads settings.
    void setProductCode(int vNewValue);

    /// "ForceRGBColor" of the user's "Environment"; 0 when missing.
    int ForceRGBColor() const;
    void setForceRGBColor(int value);
    /// "GraphicLibrary" of the user's "Environment"; 2 when missing.
    int GraphicLibrary() const;
    void setGraphicLibrary(int value);

    /// The program folder, ending in "/" ("/" when neither root names one).
    QString ProgramDir();
    /// The help folder, ending in "/" ("/" when neither root names one).
    QString HelpDir();
    /// The sample folder, ending in "/"; empty (and asked again next time)
    /// when neither root names one.
    QString SampleDir();
    QString UserName();
    QString CompanyName();
    /// The installed version (machine-wide root only); empty when missing.
    QString CurrentVersion();
    /// The version recorded for this user; empty when missing.
    QString UserVersion();
    /// Records `value` as this user's version.
    void setUserVersion(const QString &value);

    /// Reads the custom walk row from "WalkParam". Returns 0 when the key
    /// exists (each value found is read into its argument, a missing one
    /// leaves its argument unchanged) and 1 when it does not (nothing changes).
    int GetWlakParamCustom(int &EyeHeght, int &direct, int &Sihgt, int &Rise) const;
    /// Writes the custom walk row; returns whether the key existed before (0) or not (1).
    int SetWlakParamCustom(int EyeHeght, int direct, int Sihgt, int Rise);

    /// Brings the user's version record up to date with the installation.
    /// The user's "Directories" (search paths, library folder lists, last
    /// folders used) are deleted only when the install's stamp (date and time
    /// together) is later than the one recorded for the user; a stamp missing
    /// on either side deletes nothing. The install's stamp, when it has one,
    /// and its version are then recorded for the user.
    void InitUserDirInfo();
    /// InitPalettePathEach for the parts, texture and colour library lists.
    void InitPalettePath();
    /// Keeps the user's library folder list `sPaletteName` + index when it has
    /// a non-empty entry (empty entries are deleted); otherwise copies the
    /// machine-wide list (indexes 0..9; gaps and empty entries are left out,
    /// the copy is numbered from 0 without gaps).
    void InitPalettePathEach(const QString &sPaletteName);

    /// The install's or the user's stamp: "InstallDate" and "InstallTime" of
    /// "VersionInfo" under `root` read together; nothing when either is
    /// missing or not a date or time.
    static std::optional<QDateTime> InstallStamp(RegistryKey::Root root);

private:
    /// The cache when it is filled; otherwise the value under `root`, trimmed
    /// (empty when the key or value is missing), stored in the cache.
    QString GetRegString(RegistryKey::Root root, const TextSetting &decl, QString &cache);
    /// Machine-wide root, then the user's; "/" appended unless the result
    /// already ends with one (`slashWhenEmpty`: also to an empty result).
    QString folderProperty(const TextSetting &decl, QString &cache, bool slashWhenEmpty);

    QString m_ProgramDir;
    QString m_InstallDir;
    QString m_HelpDir;
    QString m_SampleDir;
    QString m_CompanyName;
    QString m_UserName;
    QString m_CurrentVersion;
    QString m_UserVersion;
};

} // namespace sora
