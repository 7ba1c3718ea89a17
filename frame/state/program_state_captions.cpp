/*
 * Derives menu captions from plain values and keeps no state, so the caller has to put the
 * returned text and enabled flag on the menu item itself.
 */
#include "program_state_captions.h"

#include <cmath>

namespace sora {

std::optional<UndoMenuState> UndoMenuFor(int undoKind)
{
    const QString base = QStringLiteral("元に戻す(&U)");
    // The action is appended after the mnemonic, so every enabled caption starts with the same
    // text as the disabled one.
    const auto undoable = [&base](const QString &what) { return UndoMenuState{base + what, true}; };
    switch (undoKind) {
    case 0:
        return UndoMenuState{base, false};
    case 1:
    case 4:
        return undoable(QStringLiteral("貼り付け"));
    case 2:
    case 5:
        return undoable(QStringLiteral("切り取り"));
    case 3:
        return undoable(QStringLiteral("配置"));
    case 6:
    case 7:
    case 14:
        return undoable(QStringLiteral("視点変更"));
    case 8:
    case 9:
    case 10:
        return undoable(QStringLiteral("ﾃｸｽﾁｬ"));
    case 11:
    case 15:
        return undoable(QStringLiteral("削除"));
    case 12:
    case 13:
        return undoable(QStringLiteral("色"));
    case 16:
        return undoable(QStringLiteral("パーツ原点調整"));
    case 19:
        return undoable(QStringLiteral("一括変換"));
    case 20:
        return undoable(QStringLiteral("パーツ入れ替え"));
    default:
        return std::nullopt;
    }
}

QString SpeedMenuCaption(float walkingSpeed)
{
    // Halves round away from zero: -250 gives 2.5 and shows level 3. NaN and infinities are
    // replaced by 0 before the division, so they never reach the number formatting.
    const double level = std::isfinite(walkingSpeed) ? std::round(double(walkingSpeed) / -100.0) : 0.0;
    // Whole numbers only; adding 0.0 turns a negative zero into "0".
    return QStringLiteral("速度(") + QString::number(level + 0.0, 'f', 0) + QStringLiteral(") (&V)");
}

} // namespace sora
