#pragma once
// The caption of the angle-of-view menu ("FovyMenu"), the same wherever the
// angle changes: start-up, view commands, walk-through and the saved view.

#include <QString>

namespace sora {

/// "望遠／広角(" + the angle of view in degrees with two decimals + "°) (&N)":
/// 50 gives "望遠／広角(50.00°) (&N)".
inline QString FovyMenuCaption(float angleOfView)
{
    return QStringLiteral("望遠／広角(") + QString::number(double(angleOfView), 'f', 2) + QStringLiteral("°) (&N)");
}

} // namespace sora
