#pragma once
// The texture file the texture palette has made current, with the values a
// texture bank (.mtb) brings along. The palette's drop settings read it to
// decide which of their choices a bank fixes or presets.

#include "platform/texture_bank.h"

#include <QString>

namespace sora {

class CurrentPaletteTexture {
public:
    QString Path;        ///< full path of the current file; empty for none
    QString Ext;         ///< the last three characters of Path in lower case ("bmp", "mtb")
    bool Loaded = false; ///< a file is current (read before Path or Ext)
    bool IsBank = false; ///< the current file opened as a texture bank (read before Info)
    /// Texture 1 of the last bank read; kept when the current file is no bank.
    qv::TextureBankInfo Info;

    /// Makes `path` the current palette texture. The path already current is
    /// not read again (true at once). An empty path leaves no texture current
    /// and answers false. Any other path becomes current and is opened with
    /// the texture-bank reader: a bank fills Info with its texture 1 and sets
    /// IsBank; a file that is no bank clears IsBank and the record's text,
    /// keeping its other values. True except for the empty path.
    bool ReadBankTexture(const QString &path);

    /// What an item's comment shows of a current bank's size: with size mode
    /// 0 " (反復回数：" + width + "×" + height + ") ", otherwise
    /// " (サイズ：" + width + "×" + height + "mm) ", the numbers in general
    /// format (300, 1.5). Empty unless a bank is current.
    QString BankSizeText() const;
};

/// GetTextureInfoRotated: Qvi_GetTextureInfo of `texture`, with width and
/// height exchanged when the rotation read is exactly 90 or 270 degrees (the
/// only quarter turns the program writes). The engine's status, negative on
/// failure.
int GetTextureInfoRotated(int texture, int &mode, int &direction, float &width, float &height, int &flags,
                          int &reverse, float &rotation);
/// SetTextureInfoRotated: Qvi_SetTextureInfo of `texture`, with width and
/// height exchanged when `rotation` is exactly 90 or 270 degrees, so that
/// the picture's own across runs along the surface's height. The engine's
/// status, negative on failure. A value read with GetTextureInfoRotated and
/// written back with it comes back unchanged.
int SetTextureInfoRotated(int texture, int mode, int direction, float width, float height, int flags, int reverse,
                          float rotation);

} // namespace sora
