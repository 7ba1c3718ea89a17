// Building a script's scene: each line is checked, then applied.

#include "script_builder.h"
#include "script_records.h"

#include "scene/action_route.h"
#include "scene/lights.h"
#include "scene/units.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

/// Refuses a location, size, scale or vertex (mm, or a factor) beyond kMaxFileLength.
void checkLength(const ScriptLine &line, const QString &what, const Vec3 &v)
{
    // The test is written as "within the limit" so that a NaN, which compares false, is refused
    // along with values that are too large.
    for (int k = 0; k < 3; ++k)
        line.check(std::abs(v[k]) <= kMaxFileLength, what,
                   QStringLiteral("no larger than %1").arg(qlonglong(kMaxFileLength)), v[k]);
}

} // namespace

ScriptBuilder::ScriptBuilder(QString folder)
    : m_folder(std::move(folder))
    , m_scene(std::make_unique<Scene>())
{
}

// Maps a command word to its usage text and handler. The table is built on the first call and then
// shared by all builders, which works because it holds member pointers and not objects. A new
// command needs an entry here and a handler that reads its line to the end, since apply() does not
// look for leftover words.
const std::map<QString, ScriptBuilder::Command> &ScriptBuilder::commands()
{
    static const std::map<QString, Command> table{
        {QStringLiteral("unit"), {"unit mm|cm|m|inch|shaku", &ScriptBuilder::unit}},
        {QStringLiteral("colour"), {"colour KEY NAME R G B [options]", &ScriptBuilder::colour}},
        {QStringLiteral("texture"), {"texture KEY FILE [options]", &ScriptBuilder::texture}},
        {QStringLiteral("light"), {"light NAME parallel|point|spot [options]", &ScriptBuilder::light}},
        {QStringLiteral("view"), {"view NAME eye X Y Z direction X Y Z [options]", &ScriptBuilder::view}},
        {QStringLiteral("viewpoint"), {"viewpoint eye X Y Z direction X Y Z [options]", &ScriptBuilder::viewpoint}},
        {QStringLiteral("path"), {"path NAME", &ScriptBuilder::path}},
        {QStringLiteral("key"), {"key eye X Y Z direction X Y Z [options]", &ScriptBuilder::pathKey}},
        {QStringLiteral("path-action"), {"path-action TIME [part KEY]", &ScriptBuilder::pathAction}},
        {QStringLiteral("part"), {"part NAME [as KEY] [in KEY]", &ScriptBuilder::part}},
        {QStringLiteral("link"), {"link KEY", &ScriptBuilder::link}},
        {QStringLiteral("wizard"), {"wizard ID", &ScriptBuilder::wizard}},
        {QStringLiteral("layer"), {"layer", &ScriptBuilder::layer}},
        {QStringLiteral("house"), {"house THICKNESS WALL-HEIGHT FLOOR-HEIGHT", &ScriptBuilder::house}},
        {QStringLiteral("action"), {"action 1|2|3 [repeat N] [sound]", &ScriptBuilder::action}},
        {QStringLiteral("action-key"),
         {"action-key TIME [location X Y Z] [rotation X Y Z] [scale X Y Z]", &ScriptBuilder::actionKey}},
        {QStringLiteral("action-sound"), {"action-sound 0|1|2|3 FILE [param N]", &ScriptBuilder::actionSound}},
        {QStringLiteral("sensor"),
         {"sensor NAME [on KEY] [centre X Y Z] [size W D H] [event 0|1|2|3] [target KEY]", &ScriptBuilder::sensor}},
        {QStringLiteral("route"), {"route KEY KEY", &ScriptBuilder::route}},
        {QStringLiteral("shape"), {"shape cuboid|sphere|cylinder|pole|polyhedron|ring|wall|roof NAME", &ScriptBuilder::shape}},
        {QStringLiteral("location"), {"location X Y Z", &ScriptBuilder::location}},
        {QStringLiteral("rotation"), {"rotation X Y Z", &ScriptBuilder::rotation}},
        {QStringLiteral("scale"), {"scale X Y Z", &ScriptBuilder::scale}},
        {QStringLiteral("size"), {"size W D H", &ScriptBuilder::size}},
        {QStringLiteral("params"), {"params NAME VALUE ...", &ScriptBuilder::params}},
        {QStringLiteral("paint"), {"paint KEY [face N]", &ScriptBuilder::paint}},
        {QStringLiteral("map"), {"map KEY [face N]", &ScriptBuilder::map}},
        {QStringLiteral("hide"), {"hide", &ScriptBuilder::hide}},
        {QStringLiteral("handles"), {"handles MOVE ROTATE SIZE", &ScriptBuilder::handles}},
        {QStringLiteral("vertex"), {"vertex X Y Z", &ScriptBuilder::vertex}},
        {QStringLiteral("face"), {"face I J K ...", &ScriptBuilder::face}},
    };
    return table;
}

// Looks up the handler by the line's first word and runs it. The usage text is set before the call
// so that a failUsage() inside the handler has this command's text. The code after a fail() here
// and in the helpers relies on it throwing: otherwise the end iterator would be dereferenced.
void ScriptBuilder::apply(ScriptLine &line)
{
    const auto it = commands().find(line.command());
    if (it == commands().end())
        line.fail(QStringLiteral("unknown command \"%1\"").arg(line.command()));
    line.setUsage(QString::fromUtf8(it->second.usage));
    (this->*it->second.handler)(line);
}

// ---------------------------------------------------------------- helpers

void ScriptBuilder::needObject(const ScriptLine &line) const
{
    // A shape can only start inside a part, so testing the part alone covers both cases.
    if (m_part < 0)
        line.fail(QStringLiteral("\"%1\" needs a part or a shape").arg(line.command()));
}

// Refuses the line once a shape has begun in this part. That also keeps the dereference below
// valid, because currentPart() answers null while a shape is current.
Part &ScriptBuilder::needPart(const ScriptLine &line)
{
    if (m_part < 0)
        line.fail(QStringLiteral("\"%1\" needs a part").arg(line.command()));
    if (m_shape >= 0)
        line.fail(QStringLiteral("\"%1\" is for parts and comes before their shapes").arg(line.command()));
    return *currentPart();
}

Shape &ScriptBuilder::needShape(const ScriptLine &line)
{
    if (m_shape < 0)
        line.fail(QStringLiteral("\"%1\" is for shapes").arg(line.command()));
    return *currentShape();
}

// The polyhedron is open only from its `shape` line until closeShape() runs, which the next `part`
// or `shape` line or finish() causes.
ScriptBuilder::OpenPolyhedron &ScriptBuilder::needPolyhedron(const ScriptLine &line)
{
    if (!m_polyhedron)
        line.fail(QStringLiteral("\"%1\" is for polyhedrons").arg(line.command()));
    return *m_polyhedron;
}

// The action belongs to the group and not to the part, so a part linked to another's group reaches
// the same action. A part without a group and a group without an action fail with the same
// message.
PartAction &ScriptBuilder::needAction(const ScriptLine &line)
{
    needObject(line);
    const int model = m_scene->part(m_part)->model;
    if (!m_scene->model(model) || !m_scene->model(model)->action)
        line.fail(QStringLiteral("\"%1\" needs an action").arg(line.command()));
    return *m_scene->modelStore().get(model)->action;
}

// Reads one word and looks it up among the keys defined so far. A line can therefore only refer to
// something whose own line came earlier in the script.
int ScriptBuilder::key(ScriptLine &line, const QHash<QString, int> &table, const QString &kind)
{
    const QString k = line.word();
    const auto it = table.constFind(k);
    if (it == table.constEnd())
        line.fail(QStringLiteral("no %1 \"%2\"").arg(kind, k));
    return *it;
}

// Keys are unique within one table only: a colour, a texture and a part may all use the same word.
void ScriptBuilder::defineKey(const ScriptLine &line, QHash<QString, int> &table, const QString &kind,
                              const QString &key, int index)
{
    if (table.contains(key))
        line.fail(QStringLiteral("%1 \"%2\" is defined twice").arg(kind, key));
    table.insert(key, index);
}

// Groups are made on demand, when a shape, an action or a link first needs one, and a new group
// takes the part's name. A part that needs none keeps a model below 0.
int ScriptBuilder::partModel(int part)
{
    Part *p = m_scene->editPart(part);
    if (p->model < 0) {
        const int model = m_scene->createModel();
        m_scene->editModel(model)->name = p->name;
        m_scene->attachModel(part, model);
    }
    return m_scene->part(part)->model;
}

// The sum is compared after adding, so a script that reaches the limit exactly still passes. The
// line number is handed in because a shape is counted later than its own line, and finish() has no
// line at all to report.
void ScriptBuilder::spendTriangles(const Shape &s, int lineNumber)
{
    m_triangles += s.triangleBound();
    if (m_triangles > kMaxFileTriangles)
        throw ScriptError{QStringLiteral("line %1: the shapes make more than %2 triangles")
                              .arg(lineNumber)
                              .arg(kMaxFileTriangles)};
}

// No further line follows to close the last shape, so it is closed here. This has to run before
// take(), which moves the scene out of the builder.
void ScriptBuilder::finish()
{
    closeShape();
    keepLightsOnWithinLimit(m_scene->editLights());
}

// Finishes the current shape, and does nothing when none is open or it was finished before. An
// ordinary shape only has its triangles counted. A polyhedron is skipped in that first step
// because its mesh does not exist yet; it is built from the collected vertices and faces and
// counted at the end. Callers must run this before changing m_model or m_shape, which still have
// to point at the shape being closed.
void ScriptBuilder::closeShape()
{
    // Each shape is counted once, when the next one starts or the script
    // ends, after its parameters and faces are known.
    if (m_shape >= 0 && !m_shapeCounted) {
        m_shapeCounted = true;
        if (!m_polyhedron)
            spendTriangles(*m_scene->shape(m_model, m_shape), m_shapeLine);
    }
    if (!m_polyhedron)
        return;
    // Taken out and reset before anything can throw, so the same polyhedron is never built twice.
    OpenPolyhedron poly = std::move(*m_polyhedron);
    m_polyhedron.reset();
    if (poly.faces.empty())
        throw ScriptError{QStringLiteral("line %1: polyhedron \"%2\" has no faces").arg(poly.line).arg(poly.name)};

    Mesh mesh;
    for (std::size_t f = 0; f < poly.faces.size(); ++f) {
        std::vector<Point3d> corners;
        for (std::uint32_t v : poly.faces[f])
            corners.push_back(poly.vertices[v]);
        // Newell's normal: one flat normal for the whole face.
        double nx = 0, ny = 0, nz = 0;
        // Sums over the edges, with the modulo joining the last corner to the first. For the
        // square (0,0,0), (1000,0,0), (1000,1000,0), (0,1000,0) only the third edge adds anything:
        // nz = (1000 - 0) * (1000 + 1000) = 2000000, twice the area, and the normal is +z. Listing
        // the corners the other way round turns the normal over.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point3d &a = corners[i], &b = corners[(i + 1) % corners.size()];
            nx += (a.y - b.y) * (a.z + b.z);
            ny += (a.z - b.z) * (a.x + b.x);
            nz += (a.x - b.x) * (a.y + b.y);
        }
        const Vec3 normal = normalized(Vec3{float(nx), float(ny), float(nz)});
        // The largest part of the normal picks the two axes used for the texture. The square above
        // has only nz, so it uses x and y, and its corner at 1000 mm gets the coordinate 1. On a
        // tie z goes first, then x.
        const double ax = std::abs(nx), ay = std::abs(ny), az = std::abs(nz);
        // Taken before the face's corners are added, because the triangulation numbers corners
        // from 0 within the face. After one four-cornered face the base is 4, so corners 0, 1, 2
        // become 4, 5, 6. Faces do not share corners, which lets each keep its own flat normal and
        // texture coordinates.
        const auto base = std::uint32_t(mesh.positions.size());
        for (const Point3d &p : corners) {
            mesh.positions.push_back({float(p.x), float(p.y), float(p.z)});
            mesh.normals.push_back(normal);
            // Texture coordinates: metres in the plane the face looks along most.
            if (az >= ax && az >= ay)
                mesh.uvs.push_back({float(p.x / 1000), float(p.y / 1000)});
            else if (ax >= ay)
                mesh.uvs.push_back({float(p.y / 1000), float(p.z / 1000)});
            else
                mesh.uvs.push_back({float(p.x / 1000), float(p.z / 1000)});
        }
        // Every triangle remembers the face it was cut from, so face numbers stay those of the
        // script's `face` lines, as `paint` and `map` use them.
        for (const auto &t : triangulatePolygon(corners)) {
            mesh.indices.insert(mesh.indices.end(), {base + t[0], base + t[1], base + t[2]});
            mesh.triangleFace.push_back(std::uint32_t(f));
        }
    }
    // Counted from the `face` lines and not from the triangles, so a face that gave no triangle
    // still holds its number.
    mesh.faceCount = int(poly.faces.size());

    Shape *s = m_scene->editShape(m_model, m_shape);
    // Cleared so that what is read back after setPolyhedron() is only the centre that call put
    // there.
    s->offset.location = {};
    s->setPolyhedron(mesh);
    // The vertices are in the shape's own space: its origin goes to the
    // location, turned by the rotation.
    const Vec3 centre = s->offset.location;
    // Turning the centre before adding it keeps the origin of the script's vertices at the given
    // location, so the rotation pivots about that origin and not about the centre. Without
    // rotation, a location of (0,0,500) and a centre of (100,0,0) give (100,0,500).
    s->offset.rotation = poly.rotation;
    s->offset.location = poly.location + Mat4::rotationXYZ(poly.rotation).transformVector(centre);
    // Only now does the shape hold its mesh, so this is the first point where its triangles can be
    // counted.
    spendTriangles(*s, poly.line);
}

// Handles two forms of line: a key alone sets the whole shape, or the part while it has no shape
// yet, and a key followed by `face N` sets one face of a shape. The key is looked up first in both
// forms.
void ScriptBuilder::assign(ScriptLine &line, bool colour)
{
    needObject(line);
    const int index = colour ? key(line, m_colours, QStringLiteral("colour"))
                             : key(line, m_textures, QStringLiteral("texture"));
    if (line.atEnd()) {
        if (Shape *s = currentShape())
            (colour ? s->colour : s->texture) = index;
        else
            (colour ? currentPart()->colour : currentPart()->texture) = index;
        return;
    }
    if (line.word() != QLatin1String("face"))
        line.failUsage();
    const int face = line.whole();
    line.expectEnd();
    Shape &s = needShape(line);
    // Counting the faces builds the mesh: not one past the budget.
    if (!m_polyhedron && s.triangleBound() > kMaxFileTriangles - std::min(m_triangles, kMaxFileTriangles))
        line.fail(QStringLiteral("the shapes make more than %1 triangles").arg(kMaxFileTriangles));
    // For an open polyhedron this is the number of `face` lines read so far, so a face can be
    // painted only after its own line. Faces count from 0: with six faces, 0 to 5 are accepted.
    const int faceCount = m_polyhedron ? int(m_polyhedron->faces.size()) : s.unitMesh().faceCount;
    if (face < 0 || face >= faceCount)
        line.fail(QStringLiteral("the shape has no face %1").arg(face));
    // The list grows only as far as the highest face named. Naming face 3 on an empty list makes
    // four entries, and the first three keep their defaults. Colour and texture share an entry, so
    // setting one leaves the other alone.
    if (int(s.faces.size()) <= face)
        s.faces.resize(std::size_t(face) + 1);
    (colour ? s.faces[std::size_t(face)].colour : s.faces[std::size_t(face)].texture) = index;
}

// ---------------------------------------------------------------- tables

void ScriptBuilder::unit(ScriptLine &line)
{
    static const std::map<QString, int> units{{QStringLiteral("mm"), 0}, {QStringLiteral("cm"), 1},
                                              {QStringLiteral("m"), 2}, {QStringLiteral("inch"), 3},
                                              {QStringLiteral("shaku"), 4}};
    const QString name = line.word();
    line.expectEnd();
    const auto it = units.find(name);
    if (it == units.end())
        line.fail(QStringLiteral("unknown unit \"%1\"").arg(name));
    // Holds for the lines that follow; lengths already read were stored in millimetres and do not
    // change. After `unit cm`, `location 5 0 0` is stored as 50 mm. Without a unit line the factor
    // is 1.
    m_mmPerUnit = millimetresPerUnit(it->second);
}

void ScriptBuilder::colour(ScriptLine &line)
{
    // Read in a statement of its own because the rest of the line is consumed inside the call
    // below, where the order of evaluating arguments is not fixed.
    const QString k = line.word();
    defineKey(line, m_colours, QStringLiteral("colour"), k, m_scene->editColours().add(readScriptColour(line)));
}

void ScriptBuilder::texture(ScriptLine &line)
{
    const QString k = line.word();
    defineKey(line, m_textures, QStringLiteral("texture"), k,
              m_scene->editTextures().add(readScriptTexture(line, m_folder)));
}

void ScriptBuilder::light(ScriptLine &line)
{
    m_scene->editLights().add(readScriptLight(line, m_mmPerUnit));
}

void ScriptBuilder::view(ScriptLine &line)
{
    // The name comes first on the line, but it can only be stored once the reader has made the
    // record.
    const QString name = line.word();
    ViewRecord v = readScriptView(line, m_mmPerUnit);
    v.name = name;
    m_scene->views().add(std::move(v));
}

void ScriptBuilder::viewpoint(ScriptLine &line)
{
    // Kept beside the scene and handed over by take(). A later `viewpoint` line replaces this one.
    m_viewpoint = readScriptView(line, m_mmPerUnit);
}

// ---------------------------------------------------------------- walk paths

void ScriptBuilder::path(ScriptLine &line)
{
    const QString name = line.word();
    line.expectEnd();
    if (m_scene->walkPaths().add() < 0)
        line.fail(QStringLiteral("more than %1 walk paths").arg(kMaxWalkPaths));
    // The name waits here until the path's first key takes it.
    m_pathName = name.left(kMaxPathNameLength);
}

void ScriptBuilder::pathKey(ScriptLine &line)
{
    WalkPaths &paths = m_scene->walkPaths();
    // Keys go to the newest path, so they must follow their `path` line and come before the next
    // one.
    WalkPath *path = paths.get(paths.count() - 1);
    if (!path)
        line.fail(QStringLiteral("\"key\" needs a path"));
    PathKey k;
    std::optional<QString> name;
    // The callback handles the options that only a path key has. It answers true after taking the
    // option's value from the line, and false for a word it does not know.
    k.view = readScriptView(line, m_mmPerUnit, [&](const QString &option) {
        if (option == QLatin1String("time")) {
            const double t = line.number();
            line.check(t >= 0, option, QStringLiteral("0 or more"), t);
            k.time = t;
            return true;
        }
        if (option == QLatin1String("name")) {
            name = line.word().left(kMaxPathNameLength);
            return true;
        }
        return false;
    });
    // A name given on the line wins. Otherwise the first key takes the path's name and later keys
    // stay unnamed: `path Tour` with two plain keys gives "Tour" and then an empty name.
    k.view.name = name ? *name : path->keyCount() == 0 ? m_pathName : QString();
    if (!path->insertKey(path->keyCount(), std::move(k)))
        line.fail(QStringLiteral("a walk path has more than %1 keys").arg(kMaxPathKeys));
}

void ScriptBuilder::pathAction(ScriptLine &line)
{
    WalkPaths &paths = m_scene->walkPaths();
    WalkPath *path = paths.get(paths.count() - 1);
    if (!path)
        line.fail(QStringLiteral("\"path-action\" needs a path"));
    const double time = line.number();
    // Stays -1 when the line names no part.
    int part = -1;
    if (!line.atEnd()) {
        if (line.word() != QLatin1String("part"))
            line.failUsage();
        part = key(line, m_parts, QStringLiteral("part"));
    }
    line.expectEnd();
    const int index = path->addAction();
    if (index < 0)
        line.fail(QStringLiteral("a walk path has more than %1 path actions").arg(kMaxPathActions));
    *path->editAction(index) = PathAction{part, time, false};
}

// ---------------------------------------------------------------- parts

void ScriptBuilder::part(ScriptLine &line)
{
    const QString name = line.word();
    QString as;
    // Part 0 is the parent when the line has no `in`.
    int parent = 0;
    while (!line.atEnd()) {
        const QString word = line.word();
        // A second `as` fails this test and ends in the usage error, while a second `in` replaces
        // the first.
        if (word == QLatin1String("as") && as.isEmpty())
            as = line.word();
        else if (word == QLatin1String("in"))
            parent = key(line, m_parts, QStringLiteral("part"));
        else
            line.failUsage();
    }
    // Worked out before anything is created, so a part nested too deeply is never added. A part
    // directly under part 0 has depth 1, and one inside that has depth 2.
    const int depth = (parent == 0 ? 0 : m_partDepth.value(parent)) + 1;
    if (depth > kMaxPartDepth)
        line.fail(QStringLiteral("parts are nested more than %1 levels deep").arg(kMaxPartDepth));
    // Has to come before m_shape is reset below, because closing the previous shape still needs
    // its indices.
    closeShape();
    const int index = m_scene->createPart(parent, name);
    m_partDepth.insert(index, depth);
    if (!as.isEmpty())
        defineKey(line, m_parts, QStringLiteral("part"), as, index);
    m_part = index;
    m_model = -1;
    m_shape = -1;
}

// Makes the part share the other part's group, creating that group first if needed, so shapes
// added through either part belong to both. It must come before anything that gives this part a
// group of its own, such as an `action` line.
void ScriptBuilder::link(ScriptLine &line)
{
    Part &p = needPart(line);
    if (p.model >= 0)
        line.fail(QStringLiteral("the part already has a group"));
    const int other = key(line, m_parts, QStringLiteral("part"));
    line.expectEnd();
    // Linking a part to itself changes nothing, and no group is made for it.
    if (other == m_part)
        return;
    m_scene->attachModel(m_part, partModel(other));
}

void ScriptBuilder::wizard(ScriptLine &line)
{
    Part &p = needPart(line);
    const int id = line.whole();
    line.expectEnd();
    line.check(id >= 0, QStringLiteral("wizard"), QStringLiteral("0 or more"), id);
    p.wizardId = id;
}

void ScriptBuilder::house(ScriptLine &line)
{
    if (m_house)
        line.fail(QStringLiteral("the script has a house line already"));
    HouseInfo h;
    // The values are read in the order of the usage text. Any negative value is stored as exactly
    // -1, whatever the unit: -2.5 under `unit m` becomes -2500 and then -1. Zero is kept as zero.
    for (float *value : {&h.wallThickness, &h.wallHeight, &h.floorHeight}) {
        const double v = line.number() * m_mmPerUnit;
        line.check(std::abs(v) <= kMaxFileLength, QStringLiteral("house"),
                   QStringLiteral("no larger than %1").arg(qlonglong(kMaxFileLength)), v);
        *value = v < 0 ? -1.0f : float(v);
    }
    line.expectEnd();
    m_house = h;
}

void ScriptBuilder::layer(ScriptLine &line)
{
    Part &p = needPart(line);
    line.expectEnd();
    p.layerListed = true;
}

// ---------------------------------------------------------------- actions

void ScriptBuilder::action(ScriptLine &line)
{
    needObject(line);
    // Makes the group when the part has none, so an action may come before the first shape.
    const int model = partModel(m_part);
    if (m_scene->model(model)->action)
        line.fail(QStringLiteral("the part's group already has an action"));
    PartAction a;
    a.type = line.whole();
    line.check(actionTypes::isType(a.type), QStringLiteral("action type"), QStringLiteral("1, 2 or 3"), a.type);
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("repeat")) {
            a.loops = line.whole();
            line.check(a.loops >= 0 && a.loops <= kMaxActionLoops, option,
                       QStringLiteral("0 to %1").arg(kMaxActionLoops), a.loops);
        } else if (option == QLatin1String("sound")) {
            a.sound = true;
        } else {
            line.failUsage();
        }
    }
    m_scene->modelStore().get(model)->action = a;
    // Counts by group and not by part, so keys given through a linked part carry on the same
    // sequence.
    m_actionKeys.insert(model, 0);
}

void ScriptBuilder::actionKey(ScriptLine &line)
{
    PartAction *a = &needAction(line);
    const int model = m_scene->part(m_part)->model;
    ActionKey key;
    const double time = line.number();
    line.check(time >= 0, QStringLiteral("time"), QStringLiteral("0 or more"), time);
    key.time = float(time);
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("location")) {
            key.pose.location = line.vec3() * float(m_mmPerUnit);
            checkLength(line, option, key.pose.location);
        } else if (option == QLatin1String("rotation")) {
            // Not multiplied by the unit, as a rotation is not a length; the same goes for the
            // scale below.
            key.pose.rotation = line.vec3();
        } else if (option == QLatin1String("scale")) {
            key.pose.size = line.vec3();
            for (int k = 0; k < 3; ++k)
                line.check(key.pose.size[k] > 0, option, QStringLiteral("above 0"), key.pose.size[k]);
            checkLength(line, option, key.pose.size);
        } else {
            line.failUsage();
        }
    }
    // The first key given is the start key every action has.
    const int given = m_actionKeys.value(model);
    // The action already holds one key, so the first line overwrites key 0 without growing the
    // list. The second line finds given = 1, grows the list to 2 and fills key 1. Growing has to
    // come before setKey(), which needs the slot to exist.
    if (given > 0 && !a->setKeyCount(given + 1))
        line.fail(QStringLiteral("an action has more than %1 keys").arg(PartAction::kMaxKeys));
    if (!a->setKey(given, key))
        line.fail(QStringLiteral("the key's pose is not finite"));
    m_actionKeys.insert(model, given + 1);
}

void ScriptBuilder::actionSound(ScriptLine &line)
{
    PartAction *a = &needAction(line);
    const int moment = line.whole();
    line.check(moment >= 0 && moment < actionSounds::kCount, QStringLiteral("moment"), QStringLiteral("0 to 3"),
               moment);
    // A param of -1 means none was given, matching what scriptLinesOfAction() leaves out.
    ActionSound sound{line.word(), -1};
    while (!line.atEnd()) {
        if (line.word() != QLatin1String("param"))
            line.failUsage();
        sound.param = line.whole();
    }
    // A later line for the same moment replaces the earlier sound.
    a->sounds[std::size_t(moment)] = std::move(sound);
}

// ---------------------------------------------------------------- sensors and routes

void ScriptBuilder::sensor(ScriptLine &line)
{
    Sensor s;
    s.name = line.word();
    // The default size is in millimetres already and does not depend on the `unit` line.
    s.size = Vec3{1000, 1000, 1000};
    // Without `on` the sensor belongs to part 0.
    int holder = 0;
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("on")) {
            holder = key(line, m_parts, QStringLiteral("part"));
        } else if (option == QLatin1String("centre")) {
            s.centre = line.vec3() * float(m_mmPerUnit);
            checkLength(line, option, s.centre);
        } else if (option == QLatin1String("size")) {
            s.size = line.vec3() * float(m_mmPerUnit);
            for (int k = 0; k < 3; ++k)
                line.check(s.size[k] > 0, option, QStringLiteral("above 0"), s.size[k]);
            checkLength(line, option, s.size);
        } else if (option == QLatin1String("event")) {
            s.event = line.whole();
            line.check(sensorEvents::isEvent(s.event), option, QStringLiteral("0 to 3"), s.event);
        } else if (option == QLatin1String("target")) {
            s.target = key(line, m_parts, QStringLiteral("part"));
        } else {
            line.failUsage();
        }
    }
    std::vector<Sensor> &sensors = m_scene->editPart(holder)->sensors;
    // Tested before adding, so a part can hold exactly the maximum.
    if (int(sensors.size()) >= Sensor::kMaxPerPart)
        line.fail(QStringLiteral("a part has more than %1 sensors").arg(Sensor::kMaxPerPart));
    sensors.push_back(std::move(s));
}

void ScriptBuilder::route(ScriptLine &line)
{
    const int from = key(line, m_parts, QStringLiteral("part"));
    const int to = key(line, m_parts, QStringLiteral("part"));
    line.expectEnd();
    // Tested against the routes built so far, before the new entry goes in. Because every entry
    // passes this test, a loop cannot grow line by line: after `route a b`, the line `route b a`
    // is refused.
    if (routeWouldLoop(*m_scene, from, to))
        line.fail(QStringLiteral("the route would lead back to its part"));
    std::vector<int> &route = m_scene->editPart(from)->route;
    if (int(route.size()) >= kMaxRouteEntries)
        line.fail(QStringLiteral("a route has more than %1 entries").arg(kMaxRouteEntries));
    route.push_back(to);
}

// ---------------------------------------------------------------- shapes

void ScriptBuilder::shape(ScriptLine &line)
{
    static const std::map<QString, ShapeType> types{
        {QStringLiteral("cuboid"), ShapeType::Cuboid},     {QStringLiteral("sphere"), ShapeType::Sphere},
        {QStringLiteral("cylinder"), ShapeType::Cylinder}, {QStringLiteral("pole"), ShapeType::Pole},
        {QStringLiteral("polyhedron"), ShapeType::Polyhedron}, {QStringLiteral("ring"), ShapeType::Ring},
        {QStringLiteral("wall"), ShapeType::Wall},         {QStringLiteral("roof"), ShapeType::Roof},
        {QStringLiteral("revolution"), ShapeType::Revolution}, {QStringLiteral("extrusion"), ShapeType::Extrusion},
        {QStringLiteral("sweep"), ShapeType::Sweep}};
    if (m_part < 0)
        line.fail(QStringLiteral("\"shape\" needs a part"));
    const QString typeName = line.word();
    const QString name = line.word();
    line.expectEnd();
    const auto type = types.find(typeName);
    if (type == types.end())
        line.fail(QStringLiteral("unknown shape type \"%1\"").arg(typeName));
    // The previous shape is closed only after this line has been checked, and before m_model and
    // m_shape move on to the new one.
    closeShape();
    const int model = partModel(m_part);
    Shape s(type->second);
    s.name = name;
    // The shape index is only meaningful within its group, so the two must change together.
    m_model = model;
    m_shape = m_scene->addShape(model, std::move(s));
    m_shapeCounted = false;
    m_shapeLine = line.lineNumber();
    // From here until closeShape(), location, rotation, vertices and faces are collected in
    // m_polyhedron and not in the shape.
    if (type->second == ShapeType::Polyhedron)
        m_polyhedron = OpenPolyhedron{line.lineNumber(), name, {}, {}, {}, {}};
}

void ScriptBuilder::location(ScriptLine &line)
{
    needObject(line);
    const Vec3 v = line.vec3() * float(m_mmPerUnit);
    line.expectEnd();
    checkLength(line, QStringLiteral("location"), v);
    // Writing to the shape would be lost here, as closeShape() sets the offset anew when it builds
    // the mesh.
    if (m_polyhedron)
        m_polyhedron->location = v;
    else if (Shape *s = currentShape())
        s->offset.location = v;
    else
        currentPart()->offset.location = v;
}

void ScriptBuilder::rotation(ScriptLine &line)
{
    needObject(line);
    const Vec3 v = line.vec3();
    line.expectEnd();
    if (m_polyhedron)
        m_polyhedron->rotation = v;
    else if (Shape *s = currentShape())
        s->offset.rotation = v;
    else
        currentPart()->offset.rotation = v;
}

void ScriptBuilder::scale(ScriptLine &line)
{
    Part &p = needPart(line);
    const Vec3 v = line.vec3();
    line.expectEnd();
    // Only zero is refused, so a part may have a negative scale, unlike the scale of an action
    // key.
    for (int k = 0; k < 3; ++k)
        line.check(v[k] != 0, QStringLiteral("scale"), QStringLiteral("other than 0"), v[k]);
    checkLength(line, QStringLiteral("scale"), v);
    p.offset.size = v;
}

void ScriptBuilder::size(ScriptLine &line)
{
    Shape &s = needShape(line);
    if (m_polyhedron)
        line.fail(QStringLiteral("a polyhedron's size follows from its vertices"));
    const Vec3 v = line.vec3();
    line.expectEnd();
    // The extent is tested as written and the upper limit in millimetres: under `unit m`, a width
    // of 2 is compared with the limit as 2000.
    for (int k = 0; k < 3; ++k)
        line.check(isShapeExtent(v[k]), QStringLiteral("size"), QStringLiteral("above 0"), v[k]);
    checkLength(line, QStringLiteral("size"), v * float(m_mmPerUnit));
    s.offset.size = v * float(m_mmPerUnit);
}

void ScriptBuilder::params(ScriptLine &line)
{
    Shape &s = needShape(line);
    // The reader gets the shape's type and current values, and its result replaces them as a
    // whole.
    s.setParams(readScriptParams(line, s.type(), s.params()));
}

void ScriptBuilder::hide(ScriptLine &line)
{
    needObject(line);
    line.expectEnd();
    if (Shape *s = currentShape())
        s->displayed = false;
    else
        currentPart()->displayed = false;
}

void ScriptBuilder::handles(ScriptLine &line)
{
    needObject(line);
    HandleSwitches h;
    for (int *mask : {&h.move, &h.rotate, &h.size}) {
        *mask = line.whole();
        // Each switch is a mask of three bits, hence the range 0 to 7.
        line.check(*mask >= 0 && *mask <= 7, QStringLiteral("handles"), QStringLiteral("0..7"), *mask);
    }
    line.expectEnd();
    if (Shape *s = currentShape())
        s->handles = h;
    else
        currentPart()->handles = h;
}

void ScriptBuilder::vertex(ScriptLine &line)
{
    OpenPolyhedron &poly = needPolyhedron(line);
    // Declarators in one declaration are evaluated from left to right, so the three numbers are
    // read in order; as arguments of a single call they might not be.
    const double x = line.number(), y = line.number(), z = line.number();
    line.expectEnd();
    checkLength(line, QStringLiteral("vertex"),
                Vec3{float(x * m_mmPerUnit), float(y * m_mmPerUnit), float(z * m_mmPerUnit)});
    // Stored as doubles; only the limit check above rounds to float. Vertices are numbered from 0
    // in the order of their lines.
    poly.vertices.push_back({x * m_mmPerUnit, y * m_mmPerUnit, z * m_mmPerUnit});
}

void ScriptBuilder::face(ScriptLine &line)
{
    OpenPolyhedron &poly = needPolyhedron(line);
    std::vector<std::uint32_t> corners;
    while (!line.atEnd()) {
        const int v = line.whole();
        // Only vertices already read may be named, so `vertex` lines come before the faces that
        // use them. closeShape() indexes the vertex list without a further check and depends on
        // this one.
        if (v < 0 || v >= int(poly.vertices.size()))
            line.fail(QStringLiteral("vertex %1 does not exist").arg(v));
        corners.push_back(std::uint32_t(v));
    }
    if (corners.size() < 3)
        line.failUsage();
    poly.faces.push_back(std::move(corners));
}

} // namespace qv
