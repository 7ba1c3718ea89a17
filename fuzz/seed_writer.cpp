// Writes the fuzz targets' seed corpora with the engine's own writers:
// documents and part files saved by the engine, hierarchy listings it writes,
// settings files the settings document serializes. Scripts and DXF files
// (the engine writes neither) are small texts of every command and entity
// kind the readers know. Usage: fuzz_seed_writer <corpus folder>; one
// subfolder per target.

#include "fuzz_support.h"

#include "engine.h"
#include "io/raytrace_snapshot.h"
#include "io/scene_file.h"
#include "platform/colour_file.h"
#include "platform/texture_bank.h"
#include "qvi.h"
#include "store/settings_document.h"

#include "library/lha_archive.h"
#include "lha_stored_archive.h"
#include "output/zip_package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Root folder of the corpora. main sets it from the command line before it calls a writer; with it
// still empty, put would build its paths from the file system's root.
QString g_corpus;

// Makes the target's subfolder when it is missing and replaces a file of the same name, so two
// seeds of one target need different names. A failure ends the whole program with status 1, so
// callers have no result to check.
void put(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = g_corpus + "/" + target;
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    // write returns the number of bytes taken, or -1 on an error, so the one comparison with the
    // size covers both.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Brings back what the engine saved to a path in the scratch folder, so that put can store it. An
// empty result means an empty file, since a file that cannot be opened ends the program.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

/// Stops when the engine refuses a seed it should read: a seed that is
/// refused teaches the fuzzer nothing about the reader's inner paths.
void expectRead(bool read, const QString &name)
{
    if (!read) {
        std::fprintf(stderr, "the engine refuses the seed %s\n", qPrintable(name));
        std::exit(1);
    }
}

// ---------------------------------------------------------------- scenes

void sceneWithContent() { sorafuzz::resetWithContent(); }

// Starts from an empty engine, not from resetWithContent, so the saved documents hold only the
// shapes, colour and texture made here.
void sceneOfParameters()
{
    qv::engine().reset();
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    const int sphere = Qvi_CreateShape(model, 1);
    float v0 = 60, v1 = -30, h0 = 10, h1 = 300;
    Qvi_SetSphereParameter(model, sphere, 5, 7, v0, v1, h0, h1, 1);
    const int cylinder = Qvi_CreateShape(model, 3);
    float ratio = 0.5f, c0 = 0, c1 = 270;
    Qvi_SetCylinderParameter(model, cylinder, ratio, 6, c0, c1, 1);
    const int pole = Qvi_CreateShape(model, 4);
    float top = 0;
    Qvi_SetPoleParameter(model, pole, top, 3, 0);
    // The profile shapes' records, of varying length.
    Qvi_CreateShape(model, 6);
    Qvi_CreateShape(model, 7);
    const int sweep = Qvi_CreateShape(model, 8);
    const std::vector<Vector3> route{{0, 0, -0.5f}, {0.2f, 0, 0}, {0, 0.1f, 0.4f}, {0, 0, 0.5f}};
    // The count 4 is passed separately from the route and the list of numbers beside it. Both hold
    // four entries, so a change to one means changing all three.
    Qvi_SetSweepPoint(model, sweep, 4, route, {0, 1, 1, 0});
    const int colour = Qvi_CreateColor();
    Qvi_SetShapeColor(model, sphere, colour);
    Qvi_SetPartsColor(part, colour);
    // A picture the texture can be made of, and coordinates computed from
    // it, so that the documents carry the shapes' texture coordinates.
    const QString boards = sorafuzz::scratchFolder() + "/boards.bmp";
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    picture.save(boards, "BMP");
    // The texture is made from a path, so the picture has to be on disk by now.
    const int texture = Qvi_CreateTexture(boards);
    Qvi_SetShapeTexture(model, cylinder, texture);
    Qvi_SetTextureInfo(texture, 7, 1, 250, 125, 1 | 4, 2, 90);
    // Takes only the model and the shape, so the texture must already be assigned to the shape and
    // its settings made before this call. The part's texture below follows the same order.
    Qvi_CalcShapeTexture(model, cylinder);
    Qvi_SetPartsTexture(part, texture);
    Qvi_CalcPartsTexture(part);
    Qvi_SetUnit(2);
}

// Each new part becomes the parent of the next, which gives one branch twelve parts deep. The
// names run from "階|0\" to "階|11\", so every name carries a bar and ends in a backslash,
// characters a text format may have to treat specially.
void sceneOfLevels()
{
    qv::engine().reset();
    int parent = 0;
    for (int depth = 0; depth < 12; ++depth) {
        parent = Qvi_CreateChildParts(parent);
        QString name = QStringLiteral("階|%1\\").arg(depth);
        Qvi_SetPartsName(parent, name);
        // True for depths 0, 3, 6 and 9, so four parts carry a group with one shape and the other
        // eight are bare.
        if (depth % 3 == 0) {
            const int model = Qvi_CreateModel();
            Qvi_AddModel(parent, model);
            Qvi_CreateShape(model, 2);
        }
    }
}

void sceneOfWalkPaths()
{
    sorafuzz::resetWithContent();
    const int door = Qvi_CreateChildParts(0);
    for (int p = 0; p < 2; ++p) {
        const int lead = Qvi_CreateLead();
        for (int k = 0; k < 4; ++k) {
            Vector3 eye{float(k) * 1000, float(p) * 500, 1500}, direction{1, float(k), -0.2f};
            float angle = 45, tilt = float(k), distance = 2000;
            // Only the first view of each path is named; the other three carry an empty name, so
            // both cases reach the files.
            QString name = k == 0 ? QStringLiteral("散歩%1").arg(p) : QString();
            // The second argument counts from -1, so the four calls pass -1, 0, 1 and 2, each one
            // less than the view's own number. The times passed are 1.5, 2.5, 3.5 and 4.5.
            Qvi_InsertViewWithTime(lead, k - 1, eye, direction, angle, tilt, distance, name, 1.5 + k);
        }
        for (double t : {0.5, -1.0, 3.0})
            Qvi_SetPathAction(lead, Qvi_CreatePathAction(lead), door, t);
        // Three actions were just made, one with a negative time. Removing one afterwards means
        // the saved path comes from an edited list and not from one that was only added to.
        Qvi_DeletePathAction(lead, 1);
    }
}

/// Groups with actions of every type, one drawn by two parts (a linked
/// copy), one of many keys.
void sceneOfActions()
{
    sorafuzz::resetWithContent();
    for (int type = 1; type <= 3; ++type) {
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Qvi_CreateShape(model, 2);
        Qvi_CreateNewAction(model);
        // Type 3 gets the long list of 40 keys and the other types the shortest that still has a
        // key to set in the loop below.
        const int keys = type == 3 ? 40 : 2;
        // The number of keys is set before the loop, which then fills keys 1 to keys - 1 and
        // leaves key 0 as the engine made it. The last of 40 keys, k = 39, gets 19.5, an offset of
        // 3900, a rotation of 117 and a scale of 1.39 in the middle.
        Qvi_SetActionNum(model, keys);
        for (int k = 1; k < keys; ++k)
            Qvi_SetActionOffset(model, k, 0.5f * float(k), {float(k) * 100, 0, 0}, {0, 0, float(k) * 3},
                                {1, 1 + 0.01f * float(k), 1});
        // The last argument is 1, 0 and 3 for types 1, 2 and 3, so the files hold a zero there as
        // well as other values.
        Qvi_SetActionType(model, type, type == 2 ? 0 : type);
        Qvi_SetSoundSwitch(model, type == 1 ? 1 : 0);
        Qvi_SetSound(model, type - 1, type, QStringLiteral("door_open.wav"));
        // The second part is a child of the first, so the shared group hangs at two levels of the
        // same branch.
        if (type == 2)
            Qvi_AddModel(Qvi_CreateChildParts(part), model);
    }
}

/// A level with sensors of every event, routes along a chain of parts, and
/// a record with linked files.
void sceneOfSensors()
{
    sorafuzz::resetWithContent();
    const int level = Qvi_CreateChildParts(0);
    // Starting from the level makes the routes run from the level to the first part, then to the
    // second and the third. In the tree the three parts are siblings under the level, so the route
    // order is not the parent order.
    int last = level;
    std::vector<int> chain;
    for (int i = 0; i < 3; ++i) {
        chain.push_back(Qvi_CreateChildParts(level));
        Qvi_addActionRoute(last, chain.back());
        last = chain.back();
    }
    // Events 0, 1 and 2 target the three parts of the chain in turn, and event 3 passes -1 in
    // place of a part. The remainder keeps the index inside the chain's three entries.
    for (int event = 0; event <= 3; ++event)
        Qvi_AddSensor(level, event, QStringLiteral("センサー%1").arg(event), {float(event) * 1000, 0, 1000},
                      {1000, 1000, 2000}, event, event == 3 ? -1 : chain[std::size_t(event % 3)]);
    // This sensor sits on 0 instead of the level, has an all-zero centre and passes the level
    // itself where the others pass a part of the chain.
    Qvi_AddSensor(0, 0, QStringLiteral("玄関"), {}, {500, 500, 500}, 2, level);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(chain[0], model);
    const int record = Qvi_CreateAttribute();
    // The record is attached first and filled afterwards through its own number. One linked file
    // has a full path and the other a bare name.
    Qvi_AddAttribute(model, record);
    Qvi_SetObject(record, 0, QStringLiteral("/plans/間取り.pdf"));
    Qvi_SetObject(record, 1, QStringLiteral("memo.txt"));
}

/// Wizard parts under a floor: one recording a wizard with its parameter
/// bytes, one without parameters, and a part with only a wizard-parts id.
void sceneOfWizards()
{
    sorafuzz::resetWithContent();
    const int floor = Qvi_CreateChildParts(0);
    // The wizard records are written straight into the scene's parts. editPart's result is used
    // without a check, so it may only be given numbers of parts that were just created.
    qv::Scene &scene = qv::engine().scene();
    const int room = Qvi_CreateChildParts(floor);
    scene.editPart(room)->wizard = qv::WizardRecord{3, QStringLiteral("部屋ウィザード"), QStringLiteral("/usr/bin/room"),
                                                    QByteArray("roomwizard 1\nwidth 3600\n")};
    const int stair = Qvi_CreateChildParts(0);
    // The parameters are an optional value: nullopt says there are none, which differs from a byte
    // array that is present but empty.
    scene.editPart(stair)->wizard = qv::WizardRecord{21, QStringLiteral("階段"), QString(), std::nullopt};
    // Sets the id alone and leaves the part's wizard record untouched, so this part shows the id
    // without a record beside it.
    scene.editPart(Qvi_CreateChildParts(floor))->wizardId = 2;
}

/// A polyhedron of two boxes (flat normals, texture coordinates, a face
/// number per triangle) and one of bare triangles, shared by two parts: the
/// documents store their meshes packed.
void sceneOfMeshes()
{
    qv::engine().reset();
    qv::Mesh boxes;
    for (int b = 0; b < 2; ++b) {
        // The first box spans -0.5 to 0 on every axis and the second 0 to 0.5, so they touch only
        // at the origin and together fill the range -0.5 to 0.5.
        const float lo = -0.5f + 0.5f * float(b), hi = lo + 0.5f;
        for (int f = 0; f < 6; ++f) {
            // The axis the face stands across: faces 0 to 2 lie on the low side of axes 0, 1 and
            // 2, and faces 3 to 5 on the high side. Face 4, for example, is axis 1 at hi.
            const int a = f % 3;
            const float side = f < 3 ? lo : hi;
            // Taken before the four corners are added, so it is the index of the first of them.
            // Corners are not shared between faces, because each face has normals of its own.
            const auto base = std::uint32_t(boxes.positions.size());
            for (int c = 0; c < 4; ++c) {
                qv::Vec3 p;
                p[a] = side;
                // Together with the next line this walks round the square: (lo, lo), (hi, lo),
                // (hi, hi), (lo, hi). The triangles below rely on that order; with two corners
                // swapped they would overlap instead of covering the face.
                p[(a + 1) % 3] = (c == 1 || c == 2) ? hi : lo;
                p[(a + 2) % 3] = c >= 2 ? hi : lo;
                boxes.positions.push_back(p);
                qv::Vec3 n;
                n[a] = f < 3 ? -1.0f : 1.0f;
                boxes.normals.push_back(n);
                boxes.uvs.push_back({float(c & 1), float(c >> 1)});
            }
            // Splits the square along the diagonal from corner 0 to corner 2. For the second face
            // base is 4, which gives 4, 5, 6 and 4, 6, 7.
            boxes.indices.insert(boxes.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            // The count before the increase is the new face's number, and it is stored twice
            // because the face has two triangles. The two boxes add 12 faces, 24 triangles and 48
            // positions.
            const auto face = std::uint32_t(boxes.faceCount++);
            boxes.triangleFace.insert(boxes.triangleFace.end(), {face, face});
        }
    }
    // Has no normals, texture coordinates or face numbers per triangle, so the optional parts of a
    // mesh are also seen left out. Its three triangles count as one face.
    qv::Mesh bare;
    bare.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0.5f}, {0, 0, -0.5f}};
    bare.indices = {0, 1, 2, 0, 2, 3, 1, 3, 2};
    bare.faceCount = 1;
    qv::Scene &scene = qv::engine().scene();
    const int model = scene.createModel();
    for (const qv::Mesh *m : {&boxes, &bare}) {
        qv::Shape shape;
        shape.setPolyhedron(*m);
        scene.addShape(model, shape);
    }
    // Both parts get the same group number, so the scene holds the two shapes once and draws them
    // twice.
    scene.attachModel(scene.createPart(0), model);
    scene.attachModel(scene.createPart(0), model);
}

/// Plug-in shapes: one with its plug-in's record (a parameter file of text
/// and of raw bytes), one coloured face by face, and one without a record.
void sceneOfPlugIns()
{
    qv::engine().reset();
    qv::Scene &scene = qv::engine().scene();
    const int model = scene.createModel();
    qv::Mesh steps;
    steps.positions = {{0, 0, 0}, {900, 0, 0}, {900, 250, 180}, {0, 250, 180}, {0, 500, 360}};
    steps.indices = {0, 1, 2, 0, 2, 3, 3, 2, 4};
    // One entry per triangle: the first two triangles form face 0 and the third is face 1.
    // faceCount has to stay one above the highest number used here.
    steps.triangleFace = {0, 0, 1};
    steps.faceCount = 2;
    for (int i = 0; i < 3; ++i) {
        qv::Shape shape(qv::ShapeType::PlugIn);
        shape.setPlugInMesh(steps);
        // One pair per face, so the list's length of two has to match faceCount above.
        if (i == 1)
            shape.faces = {{-1, -1}, {-1, -1}};
        // The first two shapes get a record each, made anew on every turn with the ids 21 and 22,
        // so they share nothing. The third keeps none.
        if (i < 2) {
            auto record = std::make_shared<qv::PlugInRecord>();
            record->id = 21 + i;
            record->name = QStringLiteral("階段");
            record->exePath = QStringLiteral("/usr/lib/soraberuta/plugins/sora-stair-plugin");
            // The raw bytes start with a zero, so their length has to be given: without the 3 the
            // array would end at that zero and be empty.
            record->parameters = i == 0 ? QByteArray("stair-plugin 1\nsteps=3\n") : QByteArray("\0\xff\x01", 3);
            shape.plugIn = std::move(record);
        }
        scene.addShape(model, shape);
    }
    scene.attachModel(scene.createPart(0), model);
}

// The name becomes the start of every file name made from the scene, so it must be unique and
// usable as a file name. Each builder begins with a fresh engine, which makes the order of the
// list free.
const std::vector<std::pair<const char *, std::function<void()>>> &scenes()
{
    static const std::vector<std::pair<const char *, std::function<void()>>> list = {
        {"content", sceneWithContent},
        {"parameters", sceneOfParameters},
        {"levels", sceneOfLevels},
        {"walk-paths", sceneOfWalkPaths},
        {"meshes", sceneOfMeshes},
        {"actions", sceneOfActions},
        {"sensors", sceneOfSensors},
        {"wizards", sceneOfWizards},
        {"plug-ins", sceneOfPlugIns},
    };
    return list;
}

// Every scene yields five documents and one hierarchy listing. The engine saves to paths, so each
// file goes to the scratch folder first and is then read back and stored by put. All six are taken
// from the same open scene, which is built once per turn. A save that fails ends the program.
void writeDocuments()
{
    for (const auto &[name, build] : scenes()) {
        build();
        const QString base = sorafuzz::scratchFolder() + "/" + name;
        QString comment = QStringLiteral("コメント");
        // The engine data alone, a whole file with its preview, a part file.
        if (Qvi_SaveFile(0, base + ".qrm", comment, 0, 0) != 0)
            std::exit(1);
        put("fuzz_document", QString(name) + ".qrm", readAll(base + ".qrm"));
        QString error;
        if (!qv::saveSceneFile(base + "-preview.qrm", QImage(), qv::engine().scene(), 0, comment, 1, &error))
            std::exit(1);
        put("fuzz_document", QString(name) + "-preview.qrm", readAll(base + "-preview.qrm"));
        if (Qvi_SaveFile(1, base + ".v3i", comment, 0, 0) != 0)
            std::exit(1);
        put("fuzz_document", QString(name) + ".v3i", readAll(base + ".v3i"));
        // The same document as earlier format versions wrote it: version 1
        // (meshes as they are), version 2 (linked files in a chunk of their own).
        for (const std::uint32_t version : {1u, 2u}) {
            const QString file = base + QStringLiteral("-version%1.qrm").arg(version);
            QFile old(file);
            if (!old.open(QIODevice::WriteOnly)
                || !qv::writeSceneData(old, qv::engine().scene(), 0, comment, 0, &error, 0, version))
                std::exit(1);
            // Closing writes out what the file object still buffers. readAll opens the file a
            // second time by its path and could otherwise find it short.
            old.close();
            put("fuzz_document", QFileInfo(file).fileName(), readAll(file));
        }

        if (Qvi_PartsDirInfFileOut(0, base + ".dat") != 0)
            std::exit(1);
        put("fuzz_hierarchy_listing", QString(name) + ".dat", readAll(base + ".dat"));
    }
}

// ---------------------------------------------------------------- scripts

void putScript(const QString &name, const QByteArray &text)
{
    // Stored before the engine tries it, so a script that is refused is already in the corpus
    // folder when the program stops.
    put("fuzz_script", name, text);
    // Each script is read into an empty engine, so it cannot lean on parts or colours left by the
    // one before.
    qv::engine().reset();
    expectRead(Qvi_LoadScript(0, sorafuzz::writeScratchFile(name, text), 0) == 0, name);
}

void writeScripts()
{
    // The keys give fewer and fewer settings, down to an eye and a direction alone, and the last
    // path has no keys at all and an unquoted name.
    putScript("walk.qrs",
        "qrs 1\n"
        "unit m\n"
        "part \"扉\" as door\n"
        "path \"見学\"\n"
        "key eye 0 0 1.5 direction 1 0 0 angle 50 tilt 2 distance 3 time 2.5\n"
        "key eye 4 0 1.5 direction 0 1 0 name \"廊下\" time 1\n"
        "key eye 4 3 1.6 direction -1 0 0\n"
        "path-action 1.5 part door\n"
        "path-action -1\n"
        "path 空\n");
    putScript("actions.qrs",
        "qrs 1\n"
        "unit m\n"
        "part \"玄関ドア\" as door\n"
        "action 2 repeat 0 sound\n"
        "action-key 0\n"
        "action-key 1.5 rotation 0 0 90\n"
        "part \"扉2\"\n"
        "link door\n"
        "part \"引き出し\"\n"
        "shape cuboid \"箱\"\n"
        "action 3\n"
        "action-key 0 location 0 0 0 rotation 0 0 0 scale 1 1 1\n"
        "action-key 0.6 location 0 -0.4 0 scale 1 1.5 1\n");
    putScript("house.qrs",
        "qrs 1\n"
        "unit cm\n"
        "house 12 240 -1\n"
        "part \"部屋\"\n"
        "shape wall \"前の壁\"\n"
        "size 360 12 240\n"
        "params opening 1 width 0.25 height 0.8 left 0.4\n");
    // The names given with "as" come before the route and sensor lines that use them. The last
    // sensor has no target.
    putScript("sensors.qrs",
        "qrs 1\n"
        "unit m\n"
        "part \"門\" as gate\n"
        "part \"車庫扉\" as garage\n"
        "action 3\n"
        "action-key 0\n"
        "action-key 2 location 0 0 2\n"
        "action-sound 0 \"door_open.wav\"\n"
        "action-sound 3 \"door_close.wav\" param 2\n"
        "part \"照明\" as lamp\n"
        "hide\n"
        "route gate garage\n"
        "sensor \"ホール\" centre 2 1 1.2 size 2 2 2.4 event 2 target lamp\n"
        "sensor \"門前\" on gate centre 0 -1 1 size 1 1 2 event 1\n");
    // The number after "profile" or "route" counts the points that follow. A profile point takes
    // three numbers and a route point four, so "profile 4" is followed by 12 numbers and "route 3"
    // also by 12.
    putScript("profiles.qrs",
        "qrs 1\n"
        "part \"器\"\n"
        "shape revolution \"壺\"\n"
        "params divisions 12 start 90 end 270 profile 4 0 -0.5 0 0.4 -0.2 1 0.3 0.3 1 0 0.5 0\n"
        "shape extrusion \"型\"\n"
        "params profile 6 -0.5 -0.5 0 0.5 -0.5 0 0.5 -0.1 0 -0.1 -0.1 0 -0.1 0.5 0 -0.5 0.5 0\n"
        "shape sweep \"管\"\n"
        "params route 3 0 0 -0.5 0 0.2 0 0 1 0 0 0.5 0 profile 3 0 0 1 0.1 0 1 0 0.1 1\n");
    // The texture names boards.bmp, which sceneOfParameters has saved in the same scratch folder
    // this script is tried from, as the documents are written before the scripts. The tiles.bmp of
    // shapes.qrs is not saved here.
    putScript("shed.qrs",
        "qrs 1\n"
        "# A small shed: a floor, a roof and a lamp.\n"
        "unit m\n"
        "colour wood \"木目\" 0.6 0.45 0.3 highlight 0.2\n"
        "texture boards \"boards.bmp\" repeat 4 2\n"
        "part \"物置\" as shed\n"
        "location 2 3 0\n"
        "part \"床\" in shed\n"
        "shape cuboid \"床板\"\n"
        "size 2 1.5 0.1\n"
        "location 0 0 0.05\n"
        "map boards\n"
        "part \"屋根\" in shed\n"
        "location 0 0 2.2\n"
        "shape pole \"屋根\"\n"
        "params top-ratio 0 corners 4\n"
        "size 2.4 1.9 0.6\n"
        "paint wood\n"
        "light \"電球\" point colour 1 0.9 0.7 position 2 3 2\n"
        "viewpoint eye -4 -6 3 direction 0.6 0.8 -0.3\n");
    // Opens with the UTF-8 byte order mark and ends its first line with CR LF while the others end
    // with LF alone. The polyhedron's faces count its vertices from 0, so the five vertices allow
    // 0 to 4.
    putScript("shapes.qrs",
        "\xEF\xBB\xBFqrs 1\r\n"
        "unit cm\n"
        "colour glass \"硝子\" 0.8 0.9 1 opacity 0.4 ambient 0.1 0.1 0.1 reflection 1 1 1 "
        "emission 0 0 0 refraction 1.5\n"
        "colour mirror mirror 0.9 0.9 0.9 mirror 0.8\n"
        "texture tiles tiles.bmp rotation 45 mode 1\n"
        "part ball as ball\n"
        "rotation 10 20 30\n"
        "scale 1 2 0.5\n"
        "handles 7 1 4\n"
        "wizard 3\n"
        "shape sphere \"球\"\n"
        "params vertical-divisions 6 horizontal-divisions 8 vertical-start 80 vertical-end -60 "
        "horizontal-start 10 horizontal-end 350 section-faces 1\n"
        "paint glass face 2\n"
        "shape cylinder 筒\n"
        "params top-ratio 0.5 divisions 5 start 0 end 180 section-faces 1\n"
        "map tiles face 1\n"
        "hide\n"
        "shape polyhedron \"多面体\"\n"
        "vertex 0 0 0\n"
        "vertex 100 0 0\n"
        "vertex 100 100 0\n"
        "vertex 0 100 0\n"
        "vertex 50 50 80\n"
        "face 0 1 2 3\n"
        "face 0 1 4\n"
        "face 1 2 4\n"
        "part copy as copy\n"
        "link ball\n"
        "hide\n"
        "light sun parallel elevation 45 direction 30 ambient 0.3\n"
        "light spot spot position 0 0 300 spot-angle 30 off\n"
        "view \"正面\" eye 0 -1000 150 direction 0 1 0 angle 60 tilt 5 distance 500\n");
    putScript("nested.qrs",
        "qrs 1\n"
        "part a as a\npart b as b in a\npart c as c in b\npart d as d in c\n"
        "shape cuboid box\nsize 10 20 30\n");
}

// ---------------------------------------------------------------- DXF

class DxfText {
public:
    // Adds one DXF group: the code on a line and its value on the next. Returning the object lets
    // a whole entity be written as a chain of calls.
    DxfText &operator()(int code, const QByteArray &value)
    {
        text += QByteArray::number(code) + "\n" + value + "\n";
        return *this;
    }
    // Whole numbers come here too, since an int converts to double before it would become a byte
    // array. They print without a decimal point, so (70, 64) still writes "64".
    DxfText &operator()(int code, double value) { return (*this)(code, QByteArray::number(value)); }
    // DXF keeps the y and z of a point 10 and 20 codes above its x: a first of 11 writes the codes
    // 11, 21 and 31, and 210 writes 210, 220 and 230.
    DxfText &point(int first, double x, double y, double z)
    {
        return (*this)(first, x)(first + 10, y)(first + 20, z);
    }
    // Writes the corners in order round a flat square. The entity stays open until the next code
    // 0, so a caller can add groups to it, as writeDxf does with a colour.
    DxfText &face(const char *layer, double x, double y, double side)
    {
        (*this)(0, "3DFACE")(8, layer);
        point(10, x, y, 0);
        point(11, x + side, y, 0);
        point(12, x + side, y + side, 0);
        return point(13, x, y + side, 0);
    }
    QByteArray text;
};

// The first byte of a DXF seed is the target's option byte: all kinds, mm.
void putDxf(const QString &name, const QByteArray &text)
{
    // Only the stored seed gets the extra byte. The file the engine reads below is the plain DXF
    // text.
    put("fuzz_dxf", name, QByteArray(1, '\0') + text);
    qv::engine().reset();
    // Zero or more counts as read here, whereas a script must return exactly 0.
    expectRead(Qvi_DXFRead(sorafuzz::writeScratchFile(name, text), 1, 1, 1, 0, 0) >= 0, name);
}

void writeDxf()
{
    DxfText faces;
    faces(0, "SECTION")(2, "TABLES")(0, "TABLE")(2, "LAYER")(70, 2);
    faces(0, "LAYER")(2, "壁")(70, 0)(62, 3)(6, "CONTINUOUS");
    // A layer that is not shown: flag 1 freezes it, and a negative colour number means it is
    // switched off.
    faces(0, "LAYER")(2, "OFF")(70, 1)(62, -5)(6, "CONTINUOUS");
    faces(0, "ENDTAB")(0, "ENDSEC");
    faces(0, "SECTION")(2, "ENTITIES");
    faces.face("壁", 0, 0, 10)(62, 5);
    faces.face("OFF", 20, 0, 5);
    faces(0, "ENDSEC")(0, "EOF");
    putDxf("faces.dxf", faces.text);

    DxfText polyface;
    polyface(0, "SECTION")(2, "ENTITIES");
    // Flag 64 makes the polyline a polyface mesh, and 71 and 72 announce its four corners and two
    // faces. The vertices below have to match these counts.
    polyface(0, "POLYLINE")(8, "0")(66, 1)(70, 64)(71, 4)(72, 2);
    const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto &c : corners)
        polyface(0, "VERTEX")(8, "0").point(10, c[0], c[1], 0)(70, 192);
    polyface(0, "VERTEX")(8, "0").point(10, 0, 0, 0)(70, 128)(71, 1)(72, 2)(73, 3);
    // Face records count the corners from 1. The minus in -3 hides the edge that starts at corner
    // 3; the corner itself is still used.
    polyface(0, "VERTEX")(8, "0").point(10, 0, 0, 0)(70, 128)(71, 1)(72, -3)(73, 4)(62, 2);
    polyface(0, "SEQEND");
    // A closed 3D polyline.
    polyface(0, "POLYLINE")(8, "0")(66, 1)(70, 9);
    // The same square at height 5. The flag 9 of its polyline is 8 for a 3D polyline plus 1 for
    // closed, and 32 marks its vertices as belonging to one.
    for (const auto &c : corners)
        polyface(0, "VERTEX")(8, "0").point(10, c[0], c[1], 5)(70, 32);
    polyface(0, "SEQEND");
    polyface(0, "ENDSEC")(0, "EOF");
    putDxf("polyface.dxf", polyface.text);

    DxfText mesh;
    mesh(0, "SECTION")(2, "ENTITIES");
    mesh(0, "POLYLINE")(8, "mesh")(66, 1)(70, 16)(71, 2)(72, 3);
    // Two rows of three, as 71 and 72 announce above, with the column running fastest. The heights
    // alternate: 0, 1, 0 and then 1, 0, 1.
    for (int m = 0; m < 2; ++m)
        for (int n = 0; n < 3; ++n)
            mesh(0, "VERTEX")(8, "mesh").point(10, n * 10, m * 10, (m + n) % 2)(70, 64);
    mesh(0, "SEQEND");
    mesh(0, "ENDSEC")(0, "EOF");
    putDxf("mesh.dxf", mesh.text);

    DxfText blocks;
    blocks(0, "SECTION")(2, "HEADER")(9, "$DWGCODEPAGE")(3, "ANSI_932")(0, "ENDSEC");
    blocks(0, "SECTION")(2, "BLOCKS");
    blocks(0, "BLOCK")(8, "0")(2, "tile")(70, 0).point(10, 0, 0, 0);
    blocks.face("0", 0, 0, 1);
    blocks(0, "ENDBLK")(8, "0");
    // This block inserts the block defined before it, so placing it makes the reader follow an
    // insert inside an insert.
    blocks(0, "BLOCK")(8, "0")(2, "row")(70, 0).point(10, 0, 0, 0);
    blocks(0, "INSERT")(8, "0")(2, "tile").point(10, 2, 0, 0);
    blocks(0, "ENDBLK")(8, "0");
    blocks(0, "ENDSEC");
    blocks(0, "SECTION")(2, "ENTITIES");
    // Doubled in x and y, turned by 30 degrees and moved to (5, 5). The tile at (2, 0) inside the
    // block is scaled to (4, 0) and lands at about (8.46, 7).
    blocks(0, "INSERT")(8, "床")(2, "row").point(10, 5, 5, 0)(41, 2)(42, 2)(43, 1)(50, 30);
    // An array of three columns and two rows, 1.5 apart: six tiles at x 0, 1.5 and 3 and at y 20
    // and 21.5.
    blocks(0, "INSERT")(8, "床")(2, "tile").point(10, 0, 20, 0)(70, 3)(71, 2)(44, 1.5)(45, 1.5)
        .point(210, 0, 0, 1);
    blocks(0, "ENDSEC")(0, "EOF");
    putDxf("blocks.dxf", blocks.text);
}

// ---------------------------------------------------------------- settings

void writeSettings()
{
    qv::SettingsDocument document;
    document.set("Software/Sora", "Unit", qint32(2));
    document.set("Software/Sora", QStringLiteral("最近"), QStringLiteral("C:\\家\\設計.qrm"));
    document.set("Software/Sora/Window", "Left", qint32(-20));
    // Quotes, an equals sign, a line break and a semicolon at the start of a line all have a
    // meaning in an ini-like text, so the serializer has to keep them apart from its own syntax.
    document.set("Software/Sora/Window", "Text", QStringLiteral("a = \"b\"\n;c"));
    // A key without values, which would not show up through the set calls above.
    document.createKey("Empty/Key");
    put("fuzz_settings", "settings.ini", document.serialize());
    qv::SettingsDocument small;
    small.set("", "Root", qint32(2147483647));
    put("fuzz_settings", "root.ini", small.serialize());
}

// ---------------------------------------------------------------- texture banks

void writeTextureBanks()
{
    qv::TextureBank bank;
    bank.picture = QImage(8, 4, QImage::Format_RGB32);
    bank.picture.fill(Qt::darkYellow);
    bank.info.fixedFlags = 5;
    bank.info.objectIndex = 2;
    bank.info.sizeMode = 1;
    bank.info.width = 300;
    bank.info.height = 450;
    bank.info.flags = 2;
    bank.info.text = QStringLiteral("木目");
    // Three values are text and the amount is a 32-bit number, so both kinds of attribute are
    // stored.
    bank.attributes = {{QStringLiteral("メーカー名"), QStringLiteral("空色建材")},
                       {QStringLiteral("型番"), QStringLiteral("FL-300")},
                       {QStringLiteral("金額"), std::int32_t(12800)},
                       {QStringLiteral("コメント"), QStringLiteral("床材")}};
    put("fuzz_texture_bank", "bank.mtb", qv::textureBankBytes(bank));
    // Runs after the full bank is stored. The picture stays, so the second seed is a bank with
    // default settings and no attributes.
    bank.attributes.clear();
    bank.info = {};
    put("fuzz_texture_bank", "bare.mtb", qv::textureBankBytes(bank));
}

void writeColourFiles()
{
    qv::ColourFile file;
    file.picture = QImage(16, 16, QImage::Format_RGB32);
    file.picture.fill(QColor(200, 120, 40));
    // The picture's colour as fractions: 200, 120 and 40 of 255 are about 0.78, 0.47 and 0.16. The
    // ambient values below are half of these.
    file.record.colour = {0.78f, 0.47f, 0.16f};
    file.record.ambient = {0.39f, 0.24f, 0.08f};
    file.record.reflectivity = 0.3f;
    file.record.type = 1;
    file.name = QStringLiteral("柿色");
    put("fuzz_colour_file", "colour.qrc", qv::colourFileBytes(file));
    file.record = {};
    file.name.clear();
    put("fuzz_colour_file", "bare.qrc", qv::colourFileBytes(file));
}

// ---------------------------------------------------------------- ray-tracing snapshots

void putSnapshot(const QString &name, const qv::RaytraceSnapshot &snapshot)
{
    const QByteArray text = qv::formatRaytraceSnapshot(snapshot);
    // The formatted text has to parse again before it is stored, so a refused snapshot does not
    // enter the corpus.
    expectRead(qv::parseRaytraceSnapshot(text).has_value(), name);
    put("fuzz_raytrace_snapshot", name, text);
}

/// Snapshots the writer formats: one with every command and option (lights
/// of each type, a textured material, a part with texture coordinates and
/// one without), and a bare one.
void writeRaytraceSnapshots()
{
    qv::RaytraceSnapshot s;
    s.camera = {{-4000, -6000, 1500}, {0, 0, 1000}, {0.1f, 0, 1}, 52.5f, 1.5f};
    s.background = {{0.2f, 0.4f, 0.8f}, QStringLiteral("/home/利用者/空 \"青\".png"), 0};
    for (int type = 0; type <= 2; ++type) {
        qv::SnapshotLight light;
        light.name = QStringLiteral("光%1").arg(type);
        light.type = qv::LightType(type);
        light.position = {100, 200, 2400};
        light.direction = {0.3f, 0.4f, -0.866f};
        // Gives the angles 0, 15 and 30, so one light has none.
        light.spotAngle = float(type) * 15;
        light.ambient = 0.25f;
        s.lights.push_back(light);
    }
    qv::SnapshotMaterial wood;
    wood.name = QStringLiteral("木目");
    wood.colour.colour = {0.6f, 0.45f, 0.3f};
    wood.colour.opacity = 0.75f;
    wood.colour.type = 1;
    wood.colour.padding = 3;
    wood.texture = QStringLiteral("/tex/板.bmp");
    wood.textureFlags = 7;
    qv::SnapshotMaterial plain;
    // The line break in the name must survive a format that is itself text, which putSnapshot's
    // parse puts to work.
    plain.name = QStringLiteral("line\nbreak");
    s.materials = {wood, plain};
    qv::SnapshotMesh floor;
    floor.name = QStringLiteral("床");
    floor.positions = {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}, {0, 2000, 0}};
    // One normal for each of the four positions; the roof does the same with three.
    floor.normals.assign(4, qv::Vec3{0, 0, 1});
    floor.uvs = {{0, 0}, {4, 0}, {4, 2.5f}, {0, 2.5f}};
    floor.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 1}};
    qv::SnapshotMesh roof;
    roof.name = QStringLiteral("屋根");
    roof.positions = {{0, 0, 2400}, {3000, 0, 2400}, {1500, 1000, 3400}};
    roof.normals.assign(3, qv::Vec3{0, -0.7071f, 0.7071f});
    roof.triangles = {{{0, 1, 2}, 1}};
    s.meshes = {floor, roof};
    putSnapshot("house.qrb", s);
    qv::RaytraceSnapshot bare;
    bare.camera.eye = {0, -1000, 0};
    putSnapshot("bare.qrb", bare);
}

// ---------------------------------------------------------------- flat functions

// Byte strings for the call sequences: a counting one and a few from a fixed
// pseudo-random sequence.
void writeCallSequences()
{
    QByteArray counting;
    // Counts from 0 to 255 twice, so each byte value is present.
    for (int i = 0; i < 512; ++i)
        counting += char(i & 0xff);
    put("fuzz_qvi_api", "counting", counting);
    // A fixed start gives the same files on every run. It stands outside the loop, so each file
    // continues the sequence where the last one ended and the four differ.
    std::uint32_t state = 12345;
    for (int seed = 0; seed < 4; ++seed) {
        QByteArray bytes;
        for (int i = 0; i < 768; ++i) {
            state = state * 1664525u + 1013904223u;
            // Takes the top eight bits, because the low bits of such a generator repeat quickly:
            // the lowest one merely alternates between 0 and 1.
            bytes += char(state >> 24);
        }
        put("fuzz_qvi_api", QString("sequence%1").arg(seed), bytes);
    }
}

} // namespace

/// Stored archives as the tests write them: three textures at level 0, a
/// part with a folder at level 2, and the same behind a program's bytes as a
/// self-extracting archive has them.
void writeLhaArchives()
{
    // Passes the size along, so zero bytes inside an archive do not cut it short.
    const auto bytes = [](const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); };
    const std::string three = soratest::StoredLhaArchive(
        {{"oak.bmp", std::string(64, 'o')}, {"ash.bmp", "BMash"}, {"elm.bmp", std::string(300, 'e')}});
    put("fuzz_lha_archive", "three.lzh", bytes(three));
    const std::string levelTwo = soratest::StoredLhaArchive({{"chair.v3i", "part"}, {"notes.txt", "n"}}, 2);
    put("fuzz_lha_archive", "level2.lzh", bytes(levelTwo));
    // The two letters and 510 filler bytes put the archive at offset 512, so a reader has to
    // search for its start.
    put("fuzz_lha_archive", "sfx.exe", bytes(std::string("MZ") + std::string(510, '\x90') + three));
    put("fuzz_lha_archive", "folders.lzh", bytes(soratest::StoredLhaArchive({{"tex\\wood.bmp", "w"}})));
    // Shift_JIS names with 0x5C as a second byte ("ソファ.bmp", "表.bmp"), in
    // the name and in a folder header, and a level that says UTF-8.
    put("fuzz_lha_archive", "sjis-level1.lzh",
        bytes(soratest::StoredLhaArchive({{"\x83\x5C\x83\x74\x83\x40.bmp", "s", "\x95\x5C\xFF"}}, {1, 'M'})));
    put("fuzz_lha_archive", "utf8-level2.lzh",
        bytes(soratest::StoredLhaArchive({{"\xE8\xA1\xA8.bmp", "h"}}, {2, 'U', 65001})));
}

/// Workbook templates: one sheet with shared-string and styled cells, two
/// sheets with inline strings, one without the sheet the list goes into, and
/// a sheet's XML on its own.
void writeWorkbooks()
{
    // The last row and its cells give no position and so follow on from row 10: they are A11 and
    // B11. The formula A11*2 with the stored result 2 fits the 1 in A11.
    const QByteArray sheet = soratest::WorksheetXml(
        "<dimension ref=\"B2:F10\"/><sheetData><row r=\"2\" spans=\"2:6\"><c r=\"B2\" s=\"1\" t=\"s\"><v>0</v></c>"
        "</row><row r=\"7\"><c r=\"C7\" t=\"inlineStr\"><is><t>合計</t></is></c><c r=\"D7\" s=\"3\"/></row>"
        "<row r=\"10\"/><row><c><v>1</v></c><c><f>A11*2</f><v>2</v></c></row></sheetData>");
    const auto zip = [](const soratest::PackageParts &parts) {
        const std::optional<QByteArray> bytes = soratest::ZipOf(parts);
        if (!bytes) {
            std::fprintf(stderr, "cannot write a workbook seed\n");
            std::exit(1);
        }
        return *bytes;
    };
    soratest::PackageParts one = soratest::WorkbookParts({{"Sheet1", sheet}});
    // Cell B2 has the type "s" and the value 0, which means the first entry of this table, so the
    // workbook needs this part for the cell to have a text.
    one["xl/sharedStrings.xml"] = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" "
                                  "uniqueCount=\"1\"><si><t>パーツリスト</t></si></sst>";
    put("fuzz_xlsx_template", "shared.xlsx", zip(one));
    // The list's sheet comes second here, behind an empty one, so it has to be found by its name
    // and not by its place.
    put("fuzz_xlsx_template", "two.xlsx",
        zip(soratest::WorkbookParts({{"表紙", soratest::WorksheetXml("<sheetData/>")}, {"Sheet1", sheet}})));
    put("fuzz_xlsx_template", "other.xlsx", zip(soratest::WorkbookParts({{"Other", sheet}})));
    // The bare XML is a seed too, since the target also reads its input directly as a sheet.
    put("fuzz_xlsx_template", "sheet.xml", sheet);
}

int main(int argc, char **argv)
{
    // Wrong use returns 2, while a seed that cannot be written or is refused ends with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_corpus = QString::fromLocal8Bit(argv[1]);
    // Has to come before the writers: it starts the engine they build their scenes in and points
    // the settings store at the scratch folder.
    sorafuzz::setUp();
    writeDocuments();
    writeScripts();
    writeDxf();
    writeSettings();
    writeTextureBanks();
    writeColourFiles();
    writeRaytraceSnapshots();
    writeCallSequences();
    writeLhaArchives();
    writeWorkbooks();
    return 0;
}
