// The hierarchy listing (PLEVEL.DAT) as the parts tree reads it: every line
// of the file split into its fields. A name escaped as the engine writes it
// must come back unchanged.

#include "fuzz_support.h"

#include "io/hierarchy_listing.h"
#include "parts/tree_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QString path = sorafuzz::writeScratchFile(sora::LevelListing::FileName, data, size);
    const QStringList lines = sora::LevelListing::read(path);
    for (const QString &line : lines) {
        (void)sora::LevelListing::parse(line);
        (void)sora::LevelListing::unescape(line);
    }

    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (name.trimmed() != name)
        return 0; // the fields lose their surrounding spaces
    const QString line = "P0|P1|" + qv::escapeListingText(name) + "|1";
    const std::optional<sora::LevelListingLine> parsed = sora::LevelListing::parse(line);
    if (!parsed || parsed->text != name || parsed->key != "P1" || parsed->childFlag != 1)
        sorafuzz::fail("an escaped name does not read back");
    return 0;
}
