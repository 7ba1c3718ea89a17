/*
 * Remembers the palette's current texture file and, when it opens as a bank, the record of its
 * texture 1, from which the size text is built. Two stateless wrappers apply the same width/height
 * exchange when reading and writing engine textures, so the two cancel out.
 */
#include "library/current_palette_texture.h"

#include "platform/mtbhdl.h"

#include "qvi.h"

#include <utility>

namespace sora {

bool CurrentPaletteTexture::ReadBankTexture(const QString &path)
{
    // Also covers a file that was no bank: it is not tried again until another path, even an empty
    // one, comes between.
    if (Loaded && path == Path)
        return true;
    Path = path;
    if (path.isEmpty()) {
        Loaded = false;
        Ext.clear();
        IsBank = false;
        return false;
    }
    Loaded = true;
    Ext = path.right(3).toLower();
    const int handle = OpenMTB(path);
    // True here means only that the file is current; IsBank tells whether Info describes it.
    if (handle < 1) {
        Info.text.clear();
        IsBank = false;
        return true;
    }
    Info.textureNumber = 1;
    GetTextureData(handle, Info);
    CloseMTB(handle);
    IsBank = true;
    return true;
}

QString CurrentPaletteTexture::BankSizeText() const
{
    if (!Loaded || !IsBank)
        return {};
    const QString w = QString::number(Info.width, 'g', 15);
    const QString h = QString::number(Info.height, 'g', 15);
    if (Info.sizeMode == 0)
        return QStringLiteral(" (反復回数：%1×%2) ").arg(w, h);
    return QStringLiteral(" (サイズ：%1×%2mm) ").arg(w, h);
}

namespace {

/// The turns that lay the picture's sides across: compared exactly, as the
/// program writes only 0, 90, 180 and 270.
bool turnsSides(float rotation) { return rotation == 90.0f || rotation == 270.0f; }

} // namespace

int GetTextureInfoRotated(int texture, int &mode, int &direction, float &width, float &height, int &flags,
                          int &reverse, float &rotation)
{
    const int status = Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation);
    // Tested after the call, since it supplies the rotation; a failed read swaps nothing.
    if (status >= 0 && turnsSides(rotation))
        std::swap(width, height);
    return status;
}

int SetTextureInfoRotated(int texture, int mode, int direction, float width, float height, int flags, int reverse,
                          float rotation)
{
    // Width 20, height 30 at 90 degrees reach the engine as 30 and 20.
    if (turnsSides(rotation))
        std::swap(width, height);
    return Qvi_SetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation);
}

} // namespace sora
