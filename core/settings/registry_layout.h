#pragma once
// The settings the settings object owns (folders, user and version records,
// the custom walk row, the library folder lists) and the file search paths,
// declared once each with the value name as stored ("Heiht", "Sihgt" included).

#include "core/settings/setting_decl.h"

namespace sora::layout {

inline constexpr const char *Directories = "Directories";
inline constexpr const char *UserInfo = "UserInfo";
inline constexpr const char *VersionInfo = "VersionInfo";
inline constexpr const char *WalkParam = "WalkParam";
/// The program's own table of programs by file extension: value name the
/// extension with its dot (".txt"), data the program's path; an empty path
/// means no program.
inline constexpr const char *RunObject = "RunObject";

// ---- "Directories": machine-wide first, then the user's. The folder
// properties add the trailing "/" themselves.
inline constexpr TextSetting InstallDir{Directories, "InstallDir", ""};
inline constexpr TextSetting ProgramDir{Directories, "ProgramDir", ""};
inline constexpr TextSetting HelpDir{Directories, "HelpDir", ""};
inline constexpr TextSetting SampleDir{Directories, "SampleDir", ""};

/// Library folder lists: the prefix followed by the index from 0 in decimal.
inline constexpr const char *PartsLibDir = "PartsLibDir";
inline constexpr const char *TextureLibDir = "TextureLibDir";
inline constexpr const char *ColorLibDir = "ColorLibDir";
/// The folder the thumbnail browser showed when it was last closed with OK
/// or Cancel; nothing reads it back yet.
inline constexpr TextSetting LastQrmPath{Directories, "LastQrmPath", ""};
/// The user's list is read at indexes 0..10, the machine-wide one at 0..9.
inline constexpr int UserLibDirSlots = 11;
inline constexpr int MachineLibDirSlots = 10;

/// File search folders of the user: the count, then "SearchPath" + index.
inline constexpr IntSetting SearchPathNum{Directories, "SearchPathNum", 0, 0, 1000, OutOfRange::Clamp};
inline constexpr const char *SearchPath = "SearchPath";

// ---- "UserInfo": machine-wide first, then the user's.
inline constexpr TextSetting UserName{UserInfo, "Name", ""};
inline constexpr TextSetting CompanyName{UserInfo, "Company", ""};

// ---- "VersionInfo": the install's stamp and version (machine-wide), and the
// stamp and version last seen by this user.
inline constexpr TextSetting CurrentVersion{VersionInfo, "CurrentVersion", ""};
inline constexpr TextSetting InstallDate{VersionInfo, "InstallDate", ""}; ///< "yyyy/MM/dd"
inline constexpr TextSetting InstallTime{VersionInfo, "InstallTime", ""}; ///< "hh:mm:ss"
inline constexpr TextSetting UserVersion{VersionInfo, "Version", ""};
/// The version this program is, used where the install records none.
inline constexpr const char *ProgramVersion = "5.02";

// ---- "WalkParam": the custom walk row; missing values leave the caller's as they are.
inline constexpr IntSetting WalkEyeHeight{WalkParam, "Heiht", std::nullopt};
inline constexpr IntSetting WalkDirection{WalkParam, "direct", std::nullopt};
inline constexpr IntSetting WalkSight{WalkParam, "Sihgt", std::nullopt};
inline constexpr IntSetting WalkThreshold{WalkParam, "threshold", std::nullopt};

} // namespace sora::layout
