// DXF import through Qvi_DXFRead, as a new part of a scene with content. The
// first byte picks the entity kinds and the unit, the rest is the file. A
// refused file must leave the scene as it was; an accepted one must fit the
// views, answer a pick, and save and read back.

#include "fuzz_support.h"

#include "qvi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    if (size == 0)
        return 0;
    const int choice = data[0];
    const QString path = sorafuzz::writeScratchFile("input.dxf", data + 1, size - 1);
    sorafuzz::resetWithContent();
    const QByteArray before = sorafuzz::sceneSnapshot();
    // Bits 0..2 switch faces, polygons and meshes off; bits 3..4 are the unit.
    const int faces = (choice & 1) ? 0 : 1;
    const int polygons = (choice & 2) ? 0 : 1;
    const int meshes = (choice & 4) ? 0 : 1;
    const int unit = (choice >> 3) & 3;
    if (Qvi_DXFRead(path, faces, polygons, meshes, unit, 1) < 0) {
        sorafuzz::expectUnchanged(before, "Qvi_DXFRead");
        return 0;
    }
    sorafuzz::useScene();
    sorafuzz::expectReadsBack("an imported drawing does not read back after saving");
    return 0;
}
