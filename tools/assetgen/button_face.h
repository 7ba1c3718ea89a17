#pragma once
// The four faces of a tool-bar button, composed from one glyph: the picture
// of the button as the bar shows it while normal, pressed, disabled and
// under the pointer. Faces are opaque: the glyph lies on the bar's ground.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <array>

namespace sora::assetgen {

/// The display states of a button, numbered as the state digit of its file names.
enum class ButtonState { Normal = 0, Pressed = 1, Disabled = 2, Hover = 3 };

/// Every state, in the order of their digits.
inline constexpr std::array<ButtonState, 4> kButtonStates = {ButtonState::Normal, ButtonState::Pressed,
                                                             ButtonState::Disabled, ButtonState::Hover};

/// The colours of the bar that the faces are made of, named in the asset table.
struct ButtonColours {
    QColor ground; ///< @barground: the bar and a normal or disabled button
    QColor sunken; ///< @barsunken: a pressed button's ground
    QColor hover;  ///< @barhover: the ground under the pointer
    QColor light;  ///< @barlight: lit edges
    QColor shadow; ///< @barshadow: shaded edges

    /// Reads the five colours from `palette` (keys with their "@"). False with
    /// `missing` set to the first absent name.
    static bool fromPalette(const QHash<QString, QColor> &palette, ButtonColours &colours, QString &missing);
};

/// The face of `state` for `glyph` (drawn on a transparent canvas): an opaque
/// image of the glyph's size.
///  - Normal: the flat ground, the glyph as drawn.
///  - Pressed: the sunken ground, a shadow edge top and left and a light edge
///    bottom and right, the glyph moved one pixel right and down.
///  - Disabled: the flat ground, the glyph in grey at 40 % opacity.
///  - Hover: the hover ground in a raised frame (light top and left, shadow
///    bottom and right), the glyph as drawn.
QImage composeButtonFace(const QImage &glyph, ButtonState state, const ButtonColours &colours);

/// The file name of `state` for a button row's `pattern`: its "#" replaced
/// by the state digit. Expects exactly one "#" in `pattern`.
QString buttonFaceName(const QString &pattern, ButtonState state);

} // namespace sora::assetgen
