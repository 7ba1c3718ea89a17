/*
 * Builds a scene with distinctive values in its fields, compares two scenes entry by entry, and
 * cuts saved files into chunks so that one can be swapped or added. A test usually takes the scene
 * from richScene, saves it, reads it back and hands both scenes to expectSameScene, which passes
 * parts and models on to the narrower comparisons. For damage tests the saved bytes go through
 * splitFile, then replacePayload or insertBefore, and back to disk before loadFile reads them.
 * Offsets found by splitFile hold only for the bytes it was given, so edited bytes must be split
 * again before a second edit.
 */
#include "io_test_support.h"

#include "io/byte_io.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qv::test {

namespace {

// Red, name and type are the only fields that vary between colours. The rest are fixed, with
// different numbers in neighbouring fields, so that two fields swapped in saving or loading show
// up in the comparison.
Colour makeColour(float red, const QString &name, std::int16_t type)
{
    Colour c;
    c.record.ambient = {0.1f, 0.2f, 0.3f};
    c.record.colour = {red, 0.5f, 0.25f};
    c.record.reflection = {0.9f, 0.8f, 0.7f};
    c.record.emission = {0.01f, 0.02f, 0.03f};
    c.record.opacity = 0.75f;
    c.record.refractionIndex = 1.33f;
    c.record.reflectivity = 0.4f;
    c.record.highlight = 0.6f;
    c.record.type = type;
    c.name = name;
    return c;
}

/// A tetrahedron in mm, off the origin, with every mesh array filled.
Mesh tetrahedron()
{
    // Four vertices with a normal and a texture coordinate each, and four triangles that are each
    // a face of their own. Together with prism(), which leaves the optional arrays empty, it
    // covers both forms of a mesh.
    Mesh m;
    m.positions = {{100, 0, 0}, {300, 0, 0}, {200, 250, 0}, {200, 100, 400}};
    m.normals = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.uvs = {{0, 0}, {1, 0}, {0.5f, 1}, {0.25f, 0.75f}};
    m.indices = {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3};
    m.triangleFace = {0, 1, 2, 3};
    m.faceCount = 4;
    return m;
}

Mesh prism()
{
    // Only the two ends and one side are present, without normals or texture coordinates. The last
    // two triangles make up the rectangle 0, 1, 4, 3 and share face 2, so four triangles give a
    // faceCount of 3.
    Mesh m;
    m.positions = {{0, 0, 0}, {50, 0, 0}, {0, 80, 0}, {0, 0, 30}, {50, 0, 30}, {0, 80, 30}};
    m.indices = {0, 2, 1, 3, 4, 5, 0, 1, 4, 0, 4, 3};
    m.triangleFace = {0, 1, 2, 2};
    m.faceCount = 3;
    return m;
}

} // namespace

RichScene richScene()
{
    RichScene r;
    r.scene = std::make_unique<Scene>();
    Scene &s = *r.scene;

    // White is used by the outside part alone, while floorColour is used only below the floor.
    // Saving the floor as a part file therefore meets colours that its subtree does not need.
    const int white = s.editColours().add(makeColour(0.9f, QStringLiteral("白 ホワイト"), 0));
    const int gone = s.editColours().add(makeColour(0, QStringLiteral("消す"), 0));
    r.floorColour = s.editColours().add(makeColour(0.3f, QStringLiteral("木目/オーク\\床;1"), 0));
    r.unusedColour = s.editColours().add(makeColour(0.5f, QStringLiteral("鏡"), 1));
    // Removed after the later colours have been added, so that none of them can take the freed
    // index. The gap stays between live entries, and a loader that closes it up fails the
    // comparison by index.
    s.editColours().remove(gone);

    // This entry comes first and is removed last, which puts the gap in front of the live textures
    // instead of between them.
    const int goneTexture = s.editTextures().add(Texture{QStringLiteral("x.png"), false, {}});
    // Mapping values away from the defaults in every field: tiles of 300 x 450 mm, and repeat counts.
    const int wood = s.editTextures().add(
        Texture{QStringLiteral("textures/床材 オーク.png"), false, TextureInfo{6, 2, 300, 450, 3, 1, 45}});
    // An absolute path with a separator in it, and mapping values that include a fraction, a zero
    // and a negative number. The wood texture above has a relative path and whole numbers.
    const int grass = s.editTextures().add(
        Texture{QStringLiteral("/abs/芝生;1.jpg"), false, TextureInfo{1, 1, 10, 2.5f, 0, 3, -30}});
    s.editTextures().remove(goneTexture);

    Light sun;
    sun.record.colour = {1, 0.9f, 0.8f};
    sun.record.secondColour = {0.2f, 0.3f, 0.4f};
    sun.record.position = {5000, -3000, 8000};
    sun.record.ambient = 0.3f;
    sun.record.elevation = 45;
    sun.record.direction = -120;
    sun.record.type = int(LightType::Parallel);
    sun.name = QStringLiteral("太陽");
    s.editLights().add(sun);
    // A default light between the sun and the spot, removed once the spot is in place, so the gap
    // lies in the middle of the table.
    const int goneLight = s.editLights().add(Light{});
    Light spot;
    spot.record.position = {100, 200, 2400};
    spot.record.spotAngle = 30;
    spot.record.reference = {0, 0, -1};
    spot.record.unnamed = {1, 2, 3};
    spot.record.unnamed2 = 0.5f;
    spot.record.type = int(LightType::Spot);
    spot.name = QStringLiteral("スポット / 1");
    // The sun keeps the default switch and the spot is turned off, so the loaded scene has to take
    // the state from the file.
    spot.on = false;
    s.editLights().add(spot);
    s.editLights().remove(goneLight);

    // The current view is held outside the views table and has values of its own, so it cannot be
    // mistaken for one of the stored views.
    s.currentView = ViewRecord{{1, 2, 3}, {0, 1, 0}, 60, 5, 1234, QStringLiteral("今")};
    const int goneView = s.views().add(ViewRecord{});
    s.views().add(ViewRecord{{-100, 0, 1500}, {1, 0, 0}, 35, -2, 800, QStringLiteral("玄関から")});
    s.views().add(ViewRecord{{0, 0, 20000}, {0, 0, -1}, 50, 0, 20000, QStringLiteral("上/真上")});
    s.views().remove(goneView);
    s.background = {0.1f, 0.2f, 0.3f};

    // The shared group: one shape of each parametric type and a polyhedron
    // (smoothed, its back faces hidden).
    r.shared = s.createModel();
    {
        Model *m = s.editModel(r.shared);
        m->name = QStringLiteral("テーブル型 / 共有");
        Shape sphere(ShapeType::Sphere);
        sphere.setParams(SphereParams{12, 24, 60, -30, 10, 300, 1});
        sphere.name = QStringLiteral("球");
        sphere.offset = {{100, 200, 300}, {10, 20, 30}, {500, 400, 300}};
        sphere.colour = r.floorColour;
        // Each pair is a colour index, then a texture index, with -1 where none is given.
        sphere.faces = {{-1, -1}, {r.floorColour, wood}};
        m->shapes.push_back(sphere);

        Shape cylinder(ShapeType::Cylinder);
        cylinder.setParams(CylinderParams{0.5f, 20, 30, 270, 1});
        cylinder.displayed = false;
        cylinder.handles = {1, 2, 4};
        m->shapes.push_back(cylinder);

        Shape pole(ShapeType::Pole);
        pole.setParams(PoleParams{0.25f, 6, 1});
        pole.texture = wood;
        pole.offset.rotation = {0, 0, -45};
        m->shapes.push_back(pole);

        Shape cuboid(ShapeType::Cuboid);
        // Four faces cover the four combinations: colour alone, texture alone, neither, and both.
        cuboid.faces = {{r.floorColour, -1}, {-1, wood}, {-1, -1}, {r.floorColour, wood}};
        m->shapes.push_back(cuboid);

        Shape poly;
        poly.setPolyhedron(tetrahedron());
        poly.name = QStringLiteral("多面体;面");
        poly.offset.rotation = {90, 0, 0};
        poly.setParams(PolyhedronParams{1, 1});
        m->shapes.push_back(poly);

        Shape ring(ShapeType::Ring);
        ring.setParams(RingParams{0.25f, 12, 20, 10, 200, -30, 90, 1});
        m->shapes.push_back(ring);

        Shape wall(ShapeType::Wall);
        wall.setParams(WallParams{kWindowOpening, 0.25f, 0.5f, 0.375f, 0.25f, 0, 1});
        wall.offset.size = {3600, 150, 2400};
        m->shapes.push_back(wall);

        Shape roof(ShapeType::Roof);
        roof.setParams(RoofParams{kGableRoof, 0.2f, 0.6f, 0.1f, 1});
        m->shapes.push_back(roof);

        // The profile shapes, their records of varying length.
        Shape vase(ShapeType::Revolution);
        vase.setParams(RevolveParams{12, 90, 270, 0, 1, {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}}, {0, 1, 0}});
        m->shapes.push_back(vase);
        m->shapes.push_back(Shape(ShapeType::Extrusion));
        Shape tube(ShapeType::Sweep);
        // The default route is extended by one point and one flag together, so the two lists grow
        // in step and the record is longer than that of a default sweep.
        SweepParams route = defaultSweepParams();
        route.route.push_back({0.3f, 0.3f, 0.4f});
        route.routeFlags.push_back(1);
        tube.setParams(route);
        m->shapes.push_back(tube);
    }
    r.lampModel = s.createModel();
    {
        Model *m = s.editModel(r.lampModel);
        m->name = QStringLiteral("照明器具");
        Shape poly;
        poly.setPolyhedron(prism());
        m->shapes.push_back(poly);
        m->shapes.push_back(Shape(ShapeType::Sphere));
    }
    // No part is ever attached to this group. It checks that saving the whole document keeps a
    // group that nothing draws, which a writer walking only the parts would lose.
    const int loose = s.createModel();
    s.editModel(loose)->name = QStringLiteral("未使用グループ");
    s.editModel(loose)->shapes.push_back(Shape(ShapeType::Cuboid));

    // Part 0 is the root that a new scene already has. It is renamed, not created, and the level 1
    // parts are hung below it.
    s.editPart(0)->name = QStringLiteral("全体");
    r.floor = s.createPart(0, QStringLiteral("1階 / リビング"));
    const int gonePart = s.createPart(0, QStringLiteral("消す"));
    r.table = s.createPart(r.floor, QStringLiteral("テーブル\\脚;A"));
    r.chair = s.createPart(r.table, QStringLiteral("椅子/1"));
    r.lamp = s.createPart(r.floor, QStringLiteral("照明"));
    r.outside = s.createPart(0, QStringLiteral("庭"));
    // Deleted after the remaining parts have been created, for the same reason as the removed
    // colour: their indexes must stay as they are, with a hole among them.
    s.deletePart(gonePart);

    Part *floor = s.editPart(r.floor);
    floor->offset = {{1000, 2000, 0}, {0, 0, 90}, {1, 1, 1.5f}};
    floor->dispMode = 1;

    s.attachModel(r.table, r.shared);
    Part *table = s.editPart(r.table);
    table->displayed = false;
    table->colour = r.floorColour;
    table->handles = {0, 0, 0};
    table->offset = {{-500, 250, 720}, {15, -30, 45}, {1.2f, 0.8f, 1}};

    // The chair draws the same group as the table above it, so a writer must store the group once
    // and a reader must give both parts the same model index.
    s.attachModel(r.chair, r.shared);
    Part *chair = s.editPart(r.chair);
    chair->wizardId = 7;
    chair->dispMode = 2;
    chair->texture = wood;
    chair->handles = {3, 4, 5};
    chair->offset.location = {0, -600, 0};
    // The values include a negative number, 40000, which does not fit a signed 16-bit field, and
    // 2147483647, the largest signed 32-bit number. A field stored too narrowly comes back
    // changed.
    chair->compatibility.params = CompatParams{1, -2, 3, 40000, 0, 2147483647};

    // The lamp carries a light of its own colour for the sibling program, the
    // floor (a part file's root when saved alone) parameters and a light.
    CompatLight light;
    light.colour = -1;
    // The values run -7, 93, 193 and so on up to 2393. As no two are equal, a shifted or swapped
    // entry is noticed, and the first one tests the sign.
    for (int i = 0; i < 25; ++i)
        light.values[std::size_t(i)] = 100 * i - 7;
    // One plain text, one empty, and one holding a separator and a backslash followed by the
    // letter n, which must not come back as a line feed.
    light.texts = {QStringLiteral("電球色"), QString(), QStringLiteral("a;b\\n")};
    s.editPart(r.lamp)->compatibility.light = light;
    // The lamp already has its copy, so the same variable is reused for the floor with the 25
    // values kept but another colour and no texts.
    light.colour = 3;
    light.texts = {};
    s.editPart(r.floor)->compatibility = {CompatParams{6, 5, 4, 3, 2, 1}, light};

    s.attachModel(r.lamp, r.lampModel);
    Part *outside = s.editPart(r.outside);
    outside->colour = white;
    outside->texture = grass;
    return r;
}

// Model, colour and texture are compared as indexes, so both scenes must number those tables
// alike. Parent and children are left to expectSameScene, because a part saved as a file of its
// own becomes the root there.
void expectSamePartFields(const Part &e, const Part &a)
{
    EXPECT_EQ(e.name, a.name);
    EXPECT_EQ(e.model, a.model);
    EXPECT_EQ(e.offset, a.offset);
    EXPECT_EQ(e.displayed, a.displayed);
    EXPECT_EQ(e.dispMode, a.dispMode);
    EXPECT_EQ(e.wizardId, a.wizardId);
    EXPECT_EQ(e.colour, a.colour);
    EXPECT_EQ(e.texture, a.texture);
    EXPECT_EQ(e.handles, a.handles);
    // Compared as a plain truth value, so a failure says that the records differ but not in which
    // field.
    EXPECT_TRUE(e.compatibility == a.compatibility);
    EXPECT_EQ(e.drawType, a.drawType);
}

void expectSameModel(const Model &e, const Model &a)
{
    EXPECT_EQ(e.name, a.name);
    EXPECT_EQ(e.action, a.action);
    // A fatal check leaves this function at once, which keeps the loop below from indexing past
    // the shorter list. The caller carries on with its next model.
    ASSERT_EQ(e.shapes.size(), a.shapes.size());
    for (std::size_t i = 0; i < e.shapes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "shape " << i);
        const Shape &es = e.shapes[i], &as = a.shapes[i];
        EXPECT_EQ(es.type(), as.type());
        EXPECT_EQ(es.name, as.name);
        EXPECT_EQ(es.offset, as.offset);
        EXPECT_EQ(es.colour, as.colour);
        EXPECT_EQ(es.texture, as.texture);
        EXPECT_EQ(es.displayed, as.displayed);
        EXPECT_EQ(es.handles, as.handles);
        EXPECT_EQ(es.faces, as.faces);
        EXPECT_TRUE(es.params() == as.params());
        // Other shape types are described by their parameters, already compared above, so only
        // polyhedrons go on to the mesh comparison.
        if (es.type() != ShapeType::Polyhedron)
            continue;
        // A polyhedron's unit mesh is normalised again on loading, which may
        // move a coordinate by a rounding step.
        const Mesh &em = es.unitMesh(), &am = as.unitMesh();
        ASSERT_EQ(em.positions.size(), am.positions.size());
        ASSERT_EQ(em.normals.size(), am.normals.size());
        for (std::size_t v = 0; v < em.positions.size(); ++v)
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(em.positions[v][k], am.positions[v][k], 1e-6);
                // A mesh may have no normals at all, as the prism does, so the normal is read only
                // where one exists for this vertex.
                if (v < em.normals.size()) {
                    EXPECT_NEAR(em.normals[v][k], am.normals[v][k], 1e-6);
                }
            }
        EXPECT_EQ(em.uvs, am.uvs);
        EXPECT_EQ(em.indices, am.indices);
        EXPECT_EQ(em.triangleFace, am.triangleFace);
        EXPECT_EQ(em.faceCount, am.faceCount);
    }
}

void expectSameScene(const Scene &e, const Scene &a)
{
    EXPECT_EQ(e.partDrawTypesEnabled(), a.partDrawTypesEnabled());
    // The walk below visits the entries of the expected scene only, so the counts are compared as
    // well to notice extra entries in the other one.
    EXPECT_EQ(e.partCount(), a.partCount());
    e.partStore().forEach([&](int i, const Part &ep) {
        SCOPED_TRACE(testing::Message() << "part " << i);
        const Part *ap = a.part(i);
        // Inside the lambda a fatal check ends only the current call, so the null pointer is not
        // followed and the remaining parts are still compared.
        ASSERT_NE(ap, nullptr);
        expectSamePartFields(ep, *ap);
        EXPECT_EQ(ep.parent, ap->parent);
        EXPECT_EQ(ep.children, ap->children);
    });
    EXPECT_EQ(e.modelStore().count(), a.modelStore().count());
    e.modelStore().forEach([&](int i, const Model &em) {
        SCOPED_TRACE(testing::Message() << "model " << i);
        ASSERT_NE(a.model(i), nullptr);
        expectSameModel(em, *a.model(i));
    });
    EXPECT_EQ(e.colours().count(), a.colours().count());
    e.colours().forEach([&](int i, const Colour &c) {
        // The entry must be known to exist before get(i) is dereferenced in the next lines. The
        // textures, lights and views below follow the same order.
        ASSERT_TRUE(a.colours().alive(i)) << "colour " << i;
        EXPECT_EQ(c.record, a.colours().get(i)->record);
        EXPECT_EQ(c.name, a.colours().get(i)->name);
    });
    EXPECT_EQ(e.textures().count(), a.textures().count());
    e.textures().forEach([&](int i, const Texture &t) {
        ASSERT_TRUE(a.textures().alive(i)) << "texture " << i;
        const Texture &at = *a.textures().get(i);
        EXPECT_EQ(t.fileName, at.fileName);
        EXPECT_EQ(t.info, at.info);
    });
    EXPECT_EQ(e.lights().count(), a.lights().count());
    e.lights().forEach([&](int i, const Light &l) {
        ASSERT_TRUE(a.lights().alive(i)) << "light " << i;
        EXPECT_EQ(l.record, a.lights().get(i)->record);
        EXPECT_EQ(l.name, a.lights().get(i)->name);
        EXPECT_EQ(l.on, a.lights().get(i)->on);
    });
    EXPECT_EQ(e.views().count(), a.views().count());
    e.views().forEach([&](int i, const ViewRecord &v) {
        ASSERT_TRUE(a.views().alive(i)) << "view " << i;
        EXPECT_EQ(v, *a.views().get(i));
    });
    EXPECT_EQ(e.currentView, a.currentView);
    EXPECT_EQ(e.background, a.background);
}

const SavedFile::Chunk &SavedFile::chunk(const char *tag) const
{
    for (const Chunk &c : chunks)
        if (c.tag == tag)
            return c;
    // This records a failure without stopping the test, so a reference still has to be returned.
    // The empty chunk is static because the reference outlives the call.
    ADD_FAILURE() << "no chunk " << tag;
    static const Chunk none;
    return none;
}

namespace {

std::uint32_t u32At(const QByteArray &b, qsizetype at)
{
    std::uint32_t v = 0;
    // The lowest byte comes first. Going through an unsigned byte stops a value of 0x80 or more
    // from being sign-extended over the higher bits.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(b[at + i])) << (8 * i);
    return v;
}

} // namespace

SavedFile splitFile(const QByteArray &bytes)
{
    SavedFile f;
    f.bytes = bytes;
    // A BMP file stores its own size as four bytes at offset 2, which tells where the picture ends
    // and the scene data begins.
    f.previewSize = u32At(bytes, 2);
    // The scene data opens with a 20-byte header ahead of its first chunk. With a preview of 1000
    // bytes, the first tag lies at 1020.
    qsizetype at = qsizetype(f.previewSize) + 20;
    while (at + 8 <= bytes.size()) {
        SavedFile::Chunk c;
        c.tag = bytes.mid(at, 4);
        c.offset = at;
        c.length = u32At(bytes, at + 4);
        c.payload = at + 8;
        f.chunks.push_back(c);
        // The 4 bytes skipped are the CRC. A chunk at 1020 with 8 payload bytes has its payload at
        // 1028 and the next chunk at 1040.
        at = c.payload + c.length + 4;
        if (c.tag == "END ")
            break;
    }
    return f;
}

QByteArray makeChunk(const char *tag, const QByteArray &payload)
{
    QByteArray out;
    ByteWriter w(out);
    // Exactly four bytes are taken, so the tag must have at least four characters; a shorter name
    // is padded by the caller, as in "END ".
    w.bytes(tag, 4);
    w.u32(std::uint32_t(payload.size()));
    w.bytes(payload.constData(), std::size_t(payload.size()));
    // The checksum covers the payload alone, not the tag or the length.
    w.u32(crc32(payload.constData(), std::size_t(payload.size())));
    return out;
}

QByteArray replacePayload(const SavedFile &file, const char *tag, const QByteArray &payload)
{
    const SavedFile::Chunk &c = file.chunk(tag);
    QByteArray out = file.bytes;
    // The 12 bytes beside the payload are tag, length and CRC, four each. If the new payload has
    // another size, all later chunks move, and the offsets in `file` no longer describe the
    // result.
    out.replace(c.offset, c.length + 12, makeChunk(tag, payload));
    return out;
}

QByteArray insertBefore(const SavedFile &file, const char *beforeTag, const QByteArray &chunkBytes)
{
    QByteArray out = file.bytes;
    out.insert(file.chunk(beforeTag).offset, chunkBytes);
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file, so callers notice
    // a problem only by what they do with the bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncating matters when a shorter document replaces a longer one under the same name, as old
    // bytes would otherwise remain at the end.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

std::optional<LoadedFile> loadFile(const QString &path, QString *error)
{
    // The size of the picture in front is needed first, since readSceneFile is told where the
    // scene data starts.
    const std::optional<qint64> preview = bmpPreviewSize(path);
    if (!preview) {
        if (error)
            *error = QStringLiteral("no preview picture");
        return std::nullopt;
    }
    return readSceneFile(path, *preview, error);
}

QString SavedRichSceneTest::save(int level, const QString &name)
{
    const QString file = dir.filePath(name);
    // A non-fatal check, because the fatal ones can be used only in functions that return nothing.
    EXPECT_TRUE(saveSceneFile(file, QImage(), *rich.scene, level, QString(), 0, &error)) << error.toStdString();
    return file;
}

std::optional<LoadedFile> SavedRichSceneTest::loadWithChunk(const char *tag, const QByteArray &payload)
{
    const QString file = save(0, QStringLiteral("変.qrm"));
    // The file is overwritten in place with a matching CRC, so loading gets past the checksum and
    // judges the payload itself.
    EXPECT_TRUE(writeAll(file, replacePayload(splitFile(readAll(file)), tag, payload)));
    return loadFile(file, &error);
}

} // namespace qv::test
