// Colour files (.qrc) as the program reads them: Qvi_LoadColorFile at the
// offset Qvi_GetBmpSize gives, and the reader itself. A refused file leaves
// the caller's record and name as they were; an accepted one writes out and
// reads back to the same record and name. The record's chunks carry CRCs,
// which most mutations break: each input is also read with its CRCs made
// right, so that the mutations reach the record inside.

#include "fuzz_support.h"

#include "platform/colour_file.h"
#include "qvi.h"

#include <cstring>

namespace {

bool sameBits(const qv::ColourRecord &a, const qv::ColourRecord &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// `measured`: Qvi_GetBmpSize measured the head picture, `offset` its length.
void readColour(const QString &path, const QByteArray &bytes, bool measured, int offset)
{
    const std::optional<qv::ColourFile> file = qv::readColourFileData(bytes);
    qv::ColourRecord record;
    record.colour = {0.25f, 0.5f, 0.75f};
    const qv::ColourRecord before = record;
    QString name = QStringLiteral("before");
    const bool loaded = Qvi_LoadColorFile(path, offset, record, name) == 0;
    // The engine reads only a file whose picture it can also measure.
    if ((file && measured) != loaded)
        sorafuzz::fail("Qvi_LoadColorFile and the colour-file reader disagree");
    if (!loaded) {
        if (!sameBits(record, before) || name != QStringLiteral("before"))
            sorafuzz::fail("a refused colour file changed the caller's record");
        return;
    }
    if (!sameBits(record, file->record) || name != file->name)
        sorafuzz::fail("Qvi_LoadColorFile does not give the file's record");

    const QByteArray written = qv::colourFileBytes(*file);
    if (written.isEmpty())
        sorafuzz::fail("an accepted colour file cannot be written again");
    const std::optional<qv::ColourFile> again = qv::readColourFileData(written);
    if (!again || !sameBits(again->record, file->record) || again->name != file->name
        || again->picture.size() != file->picture.size())
        sorafuzz::fail("an accepted colour file does not read back after writing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QString path = sorafuzz::writeScratchFile("input.qrc", data, size);
    int width = 0, height = 0, bits = 0, pictureSize = 0;
    const bool picture = Qvi_GetBmpSize(path, width, height, bits, pictureSize) == 0;

    const QByteArray original(reinterpret_cast<const char *>(data), qsizetype(size));
    readColour(path, original, picture, pictureSize);
    if (picture) {
        constexpr qsizetype kHeaderSize = 16;
        const QByteArray repaired = sorafuzz::withRightChunkCrcs(original, pictureSize + kHeaderSize);
        if (repaired != original)
            readColour(sorafuzz::writeScratchFile("repaired.qrc", repaired), repaired, true, pictureSize);
    }
    return 0;
}
