#pragma once
// The fixed texts of the drops and the steps every kind of drop shares.

#include "drop_hooks.h"

#include <QString>

namespace sora {

namespace dropmsg {
inline QString Loading() { return QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"); }
inline QString LoadDone() { return QStringLiteral("読み込みが終了しました"); }
inline QString LoadFailed() { return QStringLiteral("読み込みに失敗しました"); }
inline QString LayerTurnedTitle() { return QStringLiteral("パーツ配置"); }
inline QString LayerTurned()
{
    return QStringLiteral("目的のパーツ階層は回転または拡大縮小されているため、パーツ配置は行われません。");
}
/// The warning for a texture image whose sides are not powers of two.
inline QString TextureSizeRefused(int width, int height)
{
    return QStringLiteral("このイメージのサイズは、") + QString::number(width) + QStringLiteral("×")
        + QString::number(height) + QStringLiteral("です。\n") + QStringLiteral("テクスチャは縦及び横のサイズがそれぞれ\n")
        + QStringLiteral("２のべき乗のイメージでないと利用できません。");
}
} // namespace dropmsg

/// The program state now (1 when the hook is not wired).
int ProgramStateOf(const PaneDropHooks &hooks);

/// Leaves walk-through (state 15) or walk play-back (state 16) when one runs.
void LeaveWalkThrough(const PaneDropHooks &hooks);

/// The state a colour or texture drop switches to from `state`: the
/// schedule editor's states 14 and 17 stay, any other becomes 1.
int StateAfterMaterialDrop(int state);

/// A file that could not be read: the panes redrawn, the failure in the
/// status bar and the default pointer back.
void ReportLoadFailure(const PaneDropHooks &hooks);

/// The system's beep for a drop that found no target, when sounds are on.
void BeepIfSoundsOn(const PaneDropHooks &hooks, bool soundEnabled);

} // namespace sora
