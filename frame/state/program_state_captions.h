#pragma once
// The menu captions the program-state switch derives from the program's
// values: the Undo item from the kind of the last edit, the walking speed and
// the angle of view.

#include "core/basics/fovy_caption.h"

#include <QString>

#include <optional>

namespace sora {

/// What the Undo item shows for an undo kind.
struct UndoMenuState {
    QString caption;
    bool enabled = false;
};

/// The Undo item for `undoKind`, the kind of the edit that Undo reverts:
/// 0 "元に戻す(&U)" disabled; 1 and 4 paste, 2 and 5 cut, 3 placement, 6, 7
/// and 14 view change, 8 to 10 texture, 11 and 15 delete, 12 and 13 colour,
/// 16 part origin, 19 batch change, 20 part exchange, each enabled. No value
/// (the item stays as it is) for 17, 18 and any kind above 20 or below 0.
std::optional<UndoMenuState> UndoMenuFor(int undoKind);

/// "速度(" + the speed level + ") (&V)", the level being the stored walking
/// speed (negative, -100 per level) divided by -100 and rounded to a whole
/// number: -700 gives "速度(7) (&V)". A speed that is not a finite number
/// shows level 0.
QString SpeedMenuCaption(float walkingSpeed);

} // namespace sora
