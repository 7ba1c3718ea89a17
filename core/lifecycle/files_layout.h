#pragma once
// The values of the settings key "Files" (recent documents and auto-saved
// copies) and the other values the document lifecycle keeps: the start of
// the run, the hand-over count and the values the quit stores. Declared once
// each, with the value names as stored.

#include "core/settings/setting_decl.h"

#include <QString>

namespace sora::files {

inline constexpr const char *Key = "Files";

/// Recent documents: "OpenFile0" (newest) .. "OpenFile7", full paths.
inline constexpr int RecentFileCount = 8;
/// Auto-saved copies: "AutoSaveFile0" (newest) .. "AutoSaveFile2", with the
/// date ("yyyy/mm/dd") and time ("hh:mm:ss") of each; the date marks the
/// entry as present.
inline constexpr int AutoSaveCopyCount = 3;

inline QString OpenFile(int index) { return QStringLiteral("OpenFile%1").arg(index); }
inline QString AutoSaveFile(int index) { return QStringLiteral("AutoSaveFile%1").arg(index); }
inline QString AutoSaveDate(int index) { return QStringLiteral("AutoSaveDate%1").arg(index); }
inline QString AutoSaveTime(int index) { return QStringLiteral("AutoSaveTime%1").arg(index); }

/// Formats of the auto-save date and time values.
inline constexpr const char *DateFormat = "yyyy/MM/dd";
inline constexpr const char *TimeFormat = "HH:mm:ss";

} // namespace sora::files

namespace sora::lifecycle {

/// "Environment" / "SystemStartTime": when the run started ("yyyy/MM/dd
/// HH:mm:ss", local time). Read at the next start to tell whether an
/// auto-saved copy was written by the run that did not end.
inline constexpr TextSetting SystemStartTime{"Environment", "SystemStartTime", ""};
inline constexpr const char *StartTimeFormat = "yyyy/MM/dd HH:mm:ss";
/// "Environment" / "InstanceCount": reset to 0 after each document hand-over.
inline constexpr IntSetting InstanceCount{"Environment", "InstanceCount", 0};

} // namespace sora::lifecycle
