// Scripts (.qrs) through Qvi_LoadScript, into a part of a scene with content.
// A refused script must leave the scene as it was; an accepted one must fit
// the views, answer a pick, and save and read back.

#include "fuzz_support.h"

#include "io/scene_file.h"
#include "qvi.h"

#include <cstdio>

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
    Qvi_ViewWholePerspective(0, 0, 1.2f);
    Qvi_ViewWholeOrthogonal(0);
    Vector3 origin{-100000, -100000, 1000}, direction{0.7071f, 0.7071f, 0};
    int part = 0, model = 0, shape = 0, primitive = 0, r1 = 0, r2 = 0;
    float distance = 0;
    Qvi_Select(0, origin, direction, 0, part, model, shape, primitive, r1, r2, distance);
    const QByteArray saved = sorafuzz::sceneSnapshot();
    QString error;
    if (!qv::readSceneData(saved.constData(), std::size_t(saved.size()), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        sorafuzz::fail("an accepted script's scene does not read back after saving");
    }
    return 0;
}
