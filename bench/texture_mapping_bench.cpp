// Computing the texture coordinates of a whole part of 100,000 triangles
// (100 spheres of 1000 triangles in one group) with each projection, as a
// texture drop or the texture dialog does after setting a texture. The goal
// is under 20 ms a computation.

#include "engine.h"
#include "qvi.h"
#include "geometry/shape_mesh.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Both indices stay -1 until the part and texture are made.
struct Fixture {
    int part = -1;
    int texture = -1;
    std::size_t triangles = 0;
};

// Built on the first call and then shared, so every projection is timed on the same part. dir is
// declared before f because the builder writes into it; statics are destroyed in reverse order, so
// the folder outlasts f.
Fixture &fixture()
{
    static QTemporaryDir dir;
    static Fixture f = [] {
        Fixture made;
        qv::engine().reset();
        qv::Scene &scene = qv::engine().scene();
        made.part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(made.part, model);
        const qv::Mesh unit = qv::buildSphereMesh({11, 50, 90, -90, 0, 360, 0}); // 1000 triangles
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> place(-10000, 10000), size(200, 2000);
        for (int i = 0; i < 100; ++i) {
            // A copy, because transform changes the mesh in place. The three separate size draws
            // stretch each sphere into an ellipsoid.
            qv::Mesh s = unit;
            s.transform(qv::Mat4::translation({place(rng), place(rng), place(rng)})
                        * qv::Mat4::scaling({size(rng), size(rng), size(rng)}));
            qv::Shape shape(qv::ShapeType::Polyhedron);
            shape.setPolyhedron(s);
            // All shapes go into one group, so a single Qvi_CalcPartsTexture call covers 100 x
            // 1000 triangles.
            scene.addShape(model, shape);
            made.triangles += s.triangleCount();
        }
        const QString path = dir.filePath(QStringLiteral("tile.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(path, "PNG");
        made.texture = Qvi_CreateTexture(path);
        Qvi_SetPartsTexture(made.part, made.texture);
        return made;
    }();
    return f;
}

void BM_CalcPartsTexture(benchmark::State &state)
{
    Fixture &f = fixture();
    const int mode = int(state.range(0));
    // Set outside the timed loop. The texture is shared between runs, so each run must replace the
    // projection left by the one before.
    Qvi_SetTextureInfo(f.texture, mode, 1, 500, 250, 1, 1, 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(Qvi_CalcPartsTexture(f.part));
    state.counters["triangles"] = double(f.triangles);
    // Any mode but 4, 5 and 6 is labelled box; 7 is the only such mode registered.
    state.SetLabel(mode == 4 ? "parallel" : mode == 5 ? "cylinder" : mode == 6 ? "sphere" : "box");
}
BENCHMARK(BM_CalcPartsTexture)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
