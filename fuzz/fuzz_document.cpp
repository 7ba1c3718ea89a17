// Documents (.qrm) and part files (.v3i) through Qvi_LoadFile, as the program
// opens them: the preview's size from Qvi_GetBmpSize, then the engine data,
// read once as a new part of a scene with content and once in place of it.
// A refused file must leave the scene as it was; an accepted document must
// save and read back, fit the views and answer a pick. Chunks carry CRCs, which
// most mutations break: each input is also read with its CRCs made right, so
// that the mutations reach the records inside.

#include "fuzz_support.h"

#include "engine.h"
#include "qvi.h"

namespace {

/// The file with the CRC of every chunk that fits in it set right.
QByteArray withRightCrcs(const QByteArray &bytes, qsizetype dataOffset)
{
    constexpr qsizetype kHeaderSize = 20;
    return sorafuzz::withRightChunkCrcs(bytes, dataOffset + kHeaderSize);
}

void load(int parent, const QString &path, int offset)
{
    sorafuzz::resetWithContent();
    const QByteArray before = sorafuzz::sceneSnapshot();
    QString comment;
    int flags = 0;
    if (Qvi_LoadFile(parent, path, comment, offset, flags) < 0)
        sorafuzz::expectUnchanged(before, "Qvi_LoadFile");
    else if (parent < 0) { // once an input: the largest shapes take seconds under the sanitizers
        sorafuzz::useScene();
        sorafuzz::expectReadsBack("an accepted document does not read back after saving");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QString path = sorafuzz::writeScratchFile("input.qrm", data, size);
    int width = 0, height = 0, bits = 0, byteSize = 0;
    const int offset = Qvi_GetBmpSize(path, width, height, bits, byteSize) == 0 ? byteSize : 0;
    load(1, path, offset);
    load(-1, path, offset);

    const QByteArray original(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray repaired = withRightCrcs(original, offset);
    if (repaired != original) {
        const QString repairedPath = sorafuzz::writeScratchFile("repaired.qrm", repaired);
        load(1, repairedPath, offset);
        load(-1, repairedPath, offset);
    }
    return 0;
}
