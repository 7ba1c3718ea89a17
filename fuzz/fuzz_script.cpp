// Scripts (.qrs) through Qvi_LoadScript, into a part of a scene with content.
// A refused script must leave the scene as it was; an accepted one must fit
// the views, answer a pick, and save and read back.

#include "fuzz_support.h"

#include "qvi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QString path = sorafuzz::writeScratchFile("input.qrs", data, size);
    sorafuzz::resetWithContent();
    const QByteArray before = sorafuzz::sceneSnapshot();
    if (Qvi_LoadScript(1, path, 0) < 0) {
        sorafuzz::expectUnchanged(before, "Qvi_LoadScript");
        return 0;
    }
    sorafuzz::useScene();
    sorafuzz::expectReadsBack("an accepted script's scene does not read back after saving");
    return 0;
}
