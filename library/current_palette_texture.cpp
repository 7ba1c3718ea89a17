#include "library/current_palette_texture.h"

#include "platform/mtbhdl.h"

namespace sora {

bool CurrentPaletteTexture::ReadBankTexture(const QString &path)
{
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

} // namespace sora
