// Texture banks (.mtb) as the program reads them: OpenMTB, GetTextureData,
// the attribute calls and CloseMTB, and the engine's looks at the file's head
// picture (Qvi_GetBmpSize, Qvi_SaveThumbnail). A bank that reads must write
// out and read back to the same record and attributes. The record's chunks
// carry CRCs, which most mutations break: each input is also read with its
// CRCs made right, so that the mutations reach the records inside.

#include "fuzz_support.h"

#include "platform/mtbhdl.h"
#include "qvi.h"

namespace {

/// The bank with the CRC of every chunk that fits in it set right.
QByteArray withRightCrcs(const QByteArray &bytes, qsizetype pictureSize)
{
    constexpr qsizetype kHeaderSize = 16;
    return sorafuzz::withRightChunkCrcs(bytes, pictureSize + kHeaderSize);
}

void readBank(const QString &path, const QByteArray &bytes)
{
    const std::optional<qv::TextureBank> bank = qv::readTextureBankData(bytes);
    const int handle = OpenMTB(path);
    if (bool(bank) != (handle > 0))
        sorafuzz::fail("OpenMTB and the bank reader disagree");
    if (handle <= 0)
        return;
    qv::TextureBankInfo info;
    if (GetTextureData(handle, info) != 0 || !(info == bank->info))
        sorafuzz::fail("GetTextureData does not give the bank's record");
    for (const auto &[key, value] : bank->attributes) {
        QString text;
        int number = 0;
        if (Qvi_MTBGetAttributeData(handle, key, text) != 0)
            sorafuzz::fail("an attribute of the bank cannot be read");
        Qvi_MTBGetAttributeLong(handle, key, number);
    }
    if (CloseMTB(handle) != 0 || CloseMTB(handle) == 0)
        sorafuzz::fail("CloseMTB");

    const QByteArray written = qv::textureBankBytes(*bank);
    if (written.isEmpty())
        return; // e.g. a picture the writer cannot store again
    const std::optional<qv::TextureBank> again = qv::readTextureBankData(written);
    if (!again || !(again->info == bank->info) || again->attributes != bank->attributes
        || again->picture.size() != bank->picture.size())
        sorafuzz::fail("an accepted bank does not read back after writing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QString path = sorafuzz::writeScratchFile("input.mtb", data, size);
    int width = 0, height = 0, bits = 0, pictureSize = 0;
    const bool picture = Qvi_GetBmpSize(path, width, height, bits, pictureSize) == 0;
    if (!picture && (width || height || bits || pictureSize))
        sorafuzz::fail("Qvi_GetBmpSize left values behind a failure");
    Qvi_SaveThumbnail(path, sorafuzz::scratchFolder() + "/thumb.bmp");

    const QByteArray original(reinterpret_cast<const char *>(data), qsizetype(size));
    readBank(path, original);
    if (picture) {
        const QByteArray repaired = withRightCrcs(original, pictureSize);
        if (repaired != original)
            readBank(sorafuzz::writeScratchFile("repaired.mtb", repaired), repaired);
    }
    return 0;
}
