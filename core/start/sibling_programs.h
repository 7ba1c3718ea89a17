#pragma once
// The sibling programs of the product family that this program starts from
// its install folder (InstallDir, ending in "/"): the texture and background
// program of テクスチャ・背景作成 and the launcher menu of メインメニューに戻る.
// None ships with this program; each is used only when its installer put an
// executable file at its place, and its command stays hidden or greyed
// otherwise.

#include "core/lifecycle/quit_sequence.h"

#include <QString>

namespace sora {

/// The image program's place in the install folder.
inline QString ImageProgramInInstall() { return QStringLiteral("wizard/vovudo/vovudo"); }
/// The launcher menu's place in the install folder.
inline QString LauncherInInstall() { return QStringLiteral("vostmenu"); }

/// `installDir` + `relative` when that is an executable file; empty otherwise.
QString InstalledSiblingProgram(const QString &installDir, const QString &relative);

/// The launcher menu started after the quit, with "/r" (return from a
/// program it started); empty when it is not installed.
FollowOnProgram LauncherFollowOn(const QString &installDir);

} // namespace sora
