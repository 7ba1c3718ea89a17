// Documents (.qrm) and part files (.v3i) through Qvi_LoadFile, as the program
// opens them: the preview's size from Qvi_GetBmpSize, then the engine data,
// read once as a new part of a scene with content and once in place of it.
// A refused file must leave the scene as it was; an accepted one must save
// and read back, fit the views and answer a pick.

#include "fuzz_support.h"

#include "engine.h"
#include "io/scene_file.h"
#include "qvi.h"

namespace {

void useScene()
{
    Qvi_ViewWholePerspective(0, 0, 1.2f);
    Qvi_ViewWholeOrthogonal(0);
    Vector3 origin{-100000, -100000, 1000}, direction{0.7071f, 0.7071f, 0};
    int part = 0, model = 0, shape = 0, primitive = 0, r1 = 0, r2 = 0;
    float distance = 0;
    Qvi_Select(0, origin, direction, 0, part, model, shape, primitive, r1, r2, distance);
    const QByteArray saved = sorafuzz::sceneSnapshot();
    QString error;
    if (!qv::readSceneData(saved.constData(), std::size_t(saved.size()), &error))
        sorafuzz::fail("an accepted document does not read back after saving");
}

void load(int parent, const QString &path, int offset)
{
    sorafuzz::resetWithContent();
    const QByteArray before = sorafuzz::sceneSnapshot();
    QString comment;
    int flags = 0;
    if (Qvi_LoadFile(parent, path, comment, offset, flags) < 0)
        sorafuzz::expectUnchanged(before, "Qvi_LoadFile");
    else
        useScene();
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
    return 0;
}
