#pragma once
// The texture palette's drop settings: what a texture dropped on the scene
// is applied to and how (target level, projection, direction, magnification,
// repeat counts or size, rotation, mirroring, the rendering bits). One
// holder for the run (Pal_TexForm); the palette panel reads and writes the
// values, the texture it has made current decides which of the choices the
// user may change. Seven of the values are kept under "Palette".

#include "core/settings/palette_settings.h"
#include "core/settings/setting_decl.h"

#include <QString>
#include <QStringList>

#include <limits>

namespace sora {

class CurrentPaletteTexture;

namespace pal {

/// 0..3: the two numbers are repeat counts; 4: a width and a height.
inline constexpr IntSetting TexMethod{Key, "method", 0};
/// Degrees, 0, 90, 180 or 270; any other stored angle reads as 0.
inline constexpr IntSetting TexRotate{Key, "rotate", 0, 0, 270, OutOfRange::UseDefault};
/// 0 none, 1 horizontal, 2 vertical, 3 both; any other reads as 0.
inline constexpr IntSetting TexReverse{Key, "reverse", 0, 0, 3, OutOfRange::UseDefault};
/// Repeat counts or width and height, kept as text with "." for decimals.
inline constexpr NumberTextSetting TexHDiv{Key, "HDiv", "1", std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::max(), OutOfRange::Keep};
inline constexpr NumberTextSetting TexVDiv{Key, "VDiv", "1", std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::max(), OutOfRange::Keep};
/// Bits: 1 shaded, 2 black is transparent, 4 seal.
inline constexpr IntSetting TexModulation{Key, "modulation", 0};
/// 1 when the method is replace (spelled as stored).
inline constexpr IntSetting TexUseDefalut{Key, "UseDefalut", 0};

} // namespace pal

/// The drop settings' values and the rules that decide which of them the
/// user may change. The names are the ones the palette panel uses.
struct TextureDropSettings {
    /// Size index of "手動" (manual): every other index is automatic.
    static constexpr qint16 kManualSize = 9;
    /// Method indexes: 0 parallel, 1 cylinder, 2 sphere, 3 box, 4 replace.
    static constexpr qint16 kMethodBox = 3;
    static constexpr qint16 kMethodReplace = 4;

    // Kept under "Palette".
    int Pal_method = 0;          ///< below 4 repeat counts, 4 width and height
    int Pal_rotate = 0;          ///< 0, 90, 180 or 270 degrees
    int Pal_reverse = 0;         ///< 0 none, 1 horizontal, 2 vertical, 3 both
    float Pal_HDiv = 1;          ///< repeat count across, or width in the display unit
    float Pal_VDiv = 1;          ///< repeat count down, or height
    int Pal_modulation = 0;      ///< bits 1 shaded, 2 black transparent, 4 seal
    qint16 Pal_UseDefalut = 0;   ///< 1 when the method is replace

    // For the run only; the palette start-up sets them.
    qint16 Pal_ObjectIndex = 2;    ///< 0 whole, 1 element, 2 shape, 3 face
    qint16 Pal_DirectionIndex = 0; ///< 0 Z, 1 Y, 2 X
    qint16 Pal_MethodIndex = 3;    ///< see kMethodBox
    qint16 Pal_SizeIndex = 2;      ///< magnification; 9 manual

    bool Pal_ObjectEnabled = false;
    bool Pal_DirectionEnabled = false;
    bool Pal_MethodEnabled = false;
    bool Pal_SizeEnabled = true;
    bool Pal_ObjectCantChange = false; ///< the target is fixed by the exterior-material check box
    bool Pal_MethodCantChange = false; ///< the method is fixed likewise
    bool OKFlag = false;               ///< the dialog was last closed with OK

    /// The four indexes every run starts with: target shape, direction Z,
    /// method box, magnification automatic.
    void SetStartUpIndexes();

    /// Any magnification but manual.
    bool IsAutoSize() const { return Pal_SizeIndex != kManualSize; }
    bool IsReplaceMode() const { return Pal_UseDefalut == 1; }

    /// Target level and method may be chosen; the direction only for the
    /// parallel, cylinder and sphere projections.
    void enableByMethod();

    /// Recomputes the three enabled flags for `texture` (the current palette
    /// texture when `bSelected`); with automatic size a bank's fixed choices
    /// are taken and its preferred ones offered on a first drop. Then
    /// Pal_UseDefalut follows the method.
    void SetComboStatus(bool bSelected, bool bIsFirstDrop, const CurrentPaletteTexture &texture);
    /// With automatic size and a bank current, takes the bank's target,
    /// method and direction where it fixes them or on a first drop. The
    /// enabled flags are left alone.
    void SetMtbParam(bool bSelected, bool bIsFirstDrop, const CurrentPaletteTexture &texture);

    /// Writes the seven kept values under "Palette" (numbers with ".").
    void PaletteRegSet() const;
    /// Reads them; a missing value is written with its default first. A
    /// mirroring outside 0..3 or a rotation other than a quarter turn reads as 0.
    void PaletteRegGet();
};

/// The list texts of the four choices, in index order.
QStringList TextureSizeItems();      ///< "0.5倍" ... "手動"
QStringList TextureObjectItems();    ///< "全体", "要素", "形状", "面"
QStringList TextureMethodItems();    ///< "平行投影", "円筒", "球", "直方体", "入替え"
QStringList TextureDirectionItems(); ///< "Ｚ軸", "Ｙ軸", "Ｘ軸"

/// A size value as it is kept: the shortest text that reads back as the
/// same float, with "." for the decimals ("1", "2.5").
QString DropNumberText(float value);
/// A kept size value: its leading number. A decimal comma as some locales
/// write it ("2,5") counts as the decimal point.
double DropNumberValue(const QString &text);

} // namespace sora
