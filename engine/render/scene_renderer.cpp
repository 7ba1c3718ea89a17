#include "scene_renderer.h"

#include "background_picture.h"

#include "picture_texture.h"
#include "scene_shaders.h"
#include "selection_handles.h"
#include "value_hash.h"
#include "scene/scene.h"
#include "geometry/mesh_topology.h"
#include "geometry/view_motion.h"
#include "geometry/work_threads.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace qv {

namespace {

constexpr int kTexelsPerRow = 4;
/// The orthographic panes' floor of light (u_lightFloor): at least this
/// much everywhere, and up to the sum on a surface facing the viewer, so
/// that a scene lit dimly or from inside stays readable there.
constexpr float kFloorEverywhere = 0.3f;
constexpr float kFloorFacing = 0.2f;
constexpr int kFloatsPerRow = kTexelsPerRow * 4;
constexpr unsigned kNoTexture = ~0u;

/// One vertex of a group's buffer: 28 bytes, where three floats of normal
/// made it 36. A unit normal in 10 bits a component is within 0.1 degree.
struct GpuVertex {
    float position[3];
    std::uint32_t normal; ///< x, y, z signed normalised in 10 bits each (GL_INT_2_10_10_10_REV)
    float uv[2];
    std::int32_t colour; ///< the shape's colour index, -1: the part's
};
static_assert(sizeof(GpuVertex) == 28);

std::uint32_t packedNormal(const Vec3 &n)
{
    const auto component = [](float v, int shift) {
        const long k = std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 511.0f);
        return (std::uint32_t(k) & 0x3ffu) << shift;
    };
    return component(n.x, 0) | component(n.y, 10) | component(n.z, 20);
}

/// A group of at most this many vertices is indexed in 16 bits, half the
/// room of 32: nearly every group of a house.
constexpr std::size_t kMostShortIndexedVertices = 65536;

void writeRow(float *row, const ColourRecord &c)
{
    const bool noAmbient = c.ambient.r <= 0 && c.ambient.g <= 0 && c.ambient.b <= 0;
    // A colour that never had its ambient level set reflects ambient light in its own colour.
    const Rgb ambient = noAmbient ? c.colour : c.ambient;
    const float values[kFloatsPerRow] = {
        c.colour.r,     c.colour.g,     c.colour.b,     std::clamp(c.opacity, 0.0f, 1.0f),
        ambient.r,      ambient.g,      ambient.b,      std::clamp(c.highlight, 0.0f, 1.0f),
        c.reflection.r, c.reflection.g, c.reflection.b, 0,
        c.emission.r,   c.emission.g,   c.emission.b,   0,
    };
    std::copy(std::begin(values), std::end(values), row);
}

ColourRecord defaultColour()
{
    ColourRecord c;
    c.colour = drawColours::kDefaultShape;
    c.ambient = drawColours::kDefaultShape;
    return c;
}

void normalMatrixOf(const Mat4 &world, float out[9])
{
    const Mat4 n = world.inverted().transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = n.at(r, c);
}

bool isTransparent(const Scene &scene, int colour)
{
    const Colour *c = scene.colours().get(colour);
    return c && c->record.opacity < 0.999f;
}

/// How a part of draw type `code` (Scene::effectiveDrawType) looks in the
/// shaders. Hidden parts are never asked for.
shaders::Look lookOf(const Scene &scene, int code)
{
    using shaders::Look;
    if (code > 0)
        return scene.colours().alive(code) ? Look::PartColour : Look::AsItIs;
    switch (code) {
    case drawTypes::kTranslucent: return Look::Translucent;
    case drawTypes::kGrey: return Look::Grey;
    case drawTypes::kEmissive:
    case drawTypes::kWireframe: return Look::Unlit;
    case drawTypes::kInverted: return Look::Inverted;
    default: return Look::AsItIs;
    }
}

/// The order of a group's shapes in its index buffer: by their own texture
/// (none first), then as they stand, so that the shapes of one texture make
/// one range and one draw. Every context derives the same order from the
/// same revision of the group.
/// The six planes of a view-projection's clip volume (inside: a.x + b.y +
/// c.z + d >= 0), to leave out what lies wholly beyond one of them.
class ViewFrustum {
public:
    explicit ViewFrustum(const Mat4 &viewProj)
    {
        const auto row = [&](int r) {
            return std::array<float, 4>{viewProj.m[r], viewProj.m[4 + r], viewProj.m[8 + r], viewProj.m[12 + r]};
        };
        const std::array<float, 4> x = row(0), y = row(1), z = row(2), w = row(3);
        for (int i = 0; i < 4; ++i) {
            m_planes[0][i] = w[i] + x[i];
            m_planes[1][i] = w[i] - x[i];
            m_planes[2][i] = w[i] + y[i];
            m_planes[3][i] = w[i] - y[i];
            m_planes[4][i] = w[i] + z[i];
            m_planes[5][i] = w[i] - z[i];
        }
    }
    /// True when the whole box lies beyond one plane; an empty box is outside.
    bool outside(const Aabb &box) const
    {
        if (box.empty())
            return true;
        for (const auto &p : m_planes) {
            // The corner furthest along the plane's normal.
            const float x = p[0] >= 0 ? box.max.x : box.min.x;
            const float y = p[1] >= 0 ? box.max.y : box.min.y;
            const float z = p[2] >= 0 ? box.max.z : box.min.z;
            if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0)
                return true;
        }
        return false;
    }
    /// True when the whole box lies beyond the near plane, so that the eye
    /// is outside it and the near plane cuts nothing of it.
    bool beyondNear(const Aabb &box) const
    {
        if (box.empty())
            return false;
        const auto &p = m_planes[4];
        // The corner least far along the plane's normal.
        const float x = p[0] >= 0 ? box.min.x : box.max.x;
        const float y = p[1] >= 0 ? box.min.y : box.max.y;
        const float z = p[2] >= 0 ? box.min.z : box.max.z;
        return p[0] * x + p[1] * y + p[2] * z + p[3] > 0;
    }

private:
    std::array<std::array<float, 4>, 6> m_planes;
};

/// The first triangle of each shape in the group's joined mesh (hidden
/// shapes have none), shapeCount + 1 entries, as Model::joinedMesh numbers them.
std::vector<std::uint32_t> shapeFirstTriangles(const Model &model)
{
    std::vector<std::uint32_t> first;
    first.reserve(model.shapes.size() + 1);
    std::uint32_t next = 0;
    for (const Shape &s : model.shapes) {
        first.push_back(next);
        if (s.displayed)
            next += std::uint32_t(s.unitMesh().triangleCount());
    }
    first.push_back(next);
    return first;
}

std::vector<std::uint32_t> drawOrder(const Model &model)
{
    std::vector<std::uint32_t> order(model.shapes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint32_t(i);
    std::stable_sort(order.begin(), order.end(), [&model](std::uint32_t a, std::uint32_t b) {
        return model.shapes[a].texture < model.shapes[b].texture;
    });
    return order;
}

} // namespace

/// This context's view of one instance group's shared buffers, with the
/// revision of the group it was made for. A group's revision is new after
/// every edit and never repeats for another group or scene, so it alone tells
/// whether the buffers are current; `serial` tells which buffer objects the
/// vertex array reads.
struct SceneRenderer::ModelBuffers {
    bool live = false;
    std::uint64_t revision = 0;
    std::uint64_t serial = 0;
    unsigned vbo = 0, ibo = 0; ///< the shared buffers' names
    std::vector<std::uint32_t> shapeFirst; ///< first triangle per shape in the joined mesh, shapeCount + 1 entries
    std::vector<std::uint32_t> order;      ///< the shapes in the order of the index buffer (drawOrder)
    std::vector<std::uint32_t> drawFirst;  ///< first triangle per shape in the index buffer
    int indexBytes = 4;                    ///< of one index: 2 or 4 (ModelSizes::indexBytes)
    std::vector<char> closed;              ///< per shape, as SharedModelBuffers::Entry::closedShapes
    Aabb bounds;
};

/// The sizes of a group's buffers, from its shapes' unit meshes as joined.
struct SceneRenderer::ModelSizes {
    std::size_t vertices = 0, indices = 0;
    int indexBytes() const { return vertices <= kMostShortIndexedVertices ? 2 : 4; }
};

/// Consecutive triangles of a part drawn with one texture (or none).
struct SceneRenderer::Range {
    unsigned texture = 0;
    int textureFlags = TextureInfo::kShaded; ///< the texture record's flags
    float uvTransform[4] = {1, 1, 1, 0};
    std::uintptr_t byteOffset = 0;
    int indexCount = 0;
    int indexBytes = 4; ///< of one index: 2 or 4
    bool cullBack = false; ///< faces turned away are left out (a polyhedron's switch)
    bool closed = false;   ///< the shape closes a solid: faces turned away may go where it is seen from outside
    int row = -1;          ///< the colour table row every triangle takes; -1 when they take several
};

/// A part's draw: the uniforms set once, then its ranges without an image
/// (drawn in the plain pass) and with one (the textured pass).
struct SceneRenderer::PartBatch {
    int modelIndex = -1;
    unsigned vbo = 0, ibo = 0; ///< the group's buffers
    int partRow = 0;
    int look = 0;      ///< shaders::Look
    bool wire = false; ///< drawn as triangle edges (a wireframe part)
    bool mirrored = false; ///< the world matrix turns the triangles' winding over
    float model[16];
    float normal[9];
    int plainFirst = 0, plainCount = 0;
    int texturedFirst = 0, texturedCount = 0;
    /// Every range without (0) and with an image (1) takes one colour row.
    bool oneRowPerRange[2] = {false, false};
    Aabb worldBox;         ///< the part's triangles in the world
    bool outside = false;  ///< this frame's view does not reach the world box
    bool seenFromOutside = false; ///< this frame: opaque, filled, the world box wholly beyond the near plane
    std::size_t order = 0; ///< its place in the prepared draw list
    std::size_t triangles = 0; ///< in its ranges of both passes
};

/// One generated scene program and where its uniforms are.
struct SceneRenderer::SceneProgram {
    shaders::SceneProgramKey key;
    std::unique_ptr<QOpenGLShaderProgram> program;
    int viewProj = -1, model = -1, normalMatrix = -1, partColour = -1, tableSize = -1, look = -1;
    int materials = -1, texture = -1, uvTransform = -1, textureFlags = -1;
    int eye = -1, orthographic = -1, viewForward = -1, ambientLight = -1, lightFloor = -1;
    int parallelDirection = -1, parallelColour = -1;
    int pointPosition = -1, pointColour = -1;
    int spotPosition = -1, spotAxis = -1, spotColour = -1;
    int fog = -1, fogColour = -1;
    int drawColour = -1;
};

/// The lights of a frame by kind, as the programs take them.
struct SceneRenderer::FrameLights {
    int parallel = 0, point = 0, spot = 0;
    float parallelDirection[kMaxLightsOn * 3], parallelColour[kMaxLightsOn * 3];
    float pointPosition[kMaxLightsOn * 3], pointColour[kMaxLightsOn * 3];
    float spotPosition[kMaxLightsOn * 3], spotAxis[kMaxLightsOn * 4], spotColour[kMaxLightsOn * 3];
    Vec3 ambient;
    bool floor = false; ///< the pane keeps a floor of light (orthographic panes)
};

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer()
{
    if (m_context && QOpenGLContext::currentContext() == m_context)
        releaseResources();
}

bool SceneRenderer::initialize()
{
    if (m_context)
        return true;
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    if (!ctx) {
        m_error = QStringLiteral("no OpenGL context is current");
        return false;
    }
    const QSurfaceFormat fmt = ctx->format();
    if (ctx->isOpenGLES() || fmt.version() < qMakePair(3, 3)) {
        m_error = QStringLiteral("OpenGL 3.3 core is needed, the context offers %1.%2%3")
                      .arg(fmt.majorVersion())
                      .arg(fmt.minorVersion())
                      .arg(ctx->isOpenGLES() ? QStringLiteral(" ES") : QString());
        return false;
    }
    if (!m_gl.initializeOpenGLFunctions()) {
        m_error = QStringLiteral("the OpenGL 3.3 core functions could not be resolved");
        return false;
    }
    m_lights = std::make_unique<FrameLights>();
    // The program of the commonest case, so that a shader failure shows now.
    m_lights->parallel = 1;
    if (!buildSimpleProgram() || !sceneProgram(1, false, *m_lights, false)) {
        m_programs.clear();
        m_simpleProgram.reset();
        return false;
    }

    m_gl.glGenBuffers(1, &m_materialBuffer);
    m_gl.glGenTextures(1, &m_materialTexture);
    m_gl.glGenVertexArrays(1, &m_simpleVao);
    m_gl.glGenBuffers(1, &m_simpleVbo);
    m_gl.glBindVertexArray(m_simpleVao);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_simpleVbo);
    m_gl.glEnableVertexAttribArray(0);
    m_gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                               reinterpret_cast<void *>(offsetof(ColourVertex, position)));
    m_gl.glEnableVertexAttribArray(1);
    m_gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                               reinterpret_cast<void *>(offsetof(ColourVertex, r)));
    // The groups' buffers are drawn through one vertex array (a vertex array
    // a group would take some 2 KB in each context): drawBatches points it
    // at each group's buffers in turn.
    m_gl.glGenVertexArrays(1, &m_modelVao);
    m_gl.glBindVertexArray(m_modelVao);
    for (unsigned attribute = 0; attribute < 4; ++attribute)
        m_gl.glEnableVertexAttribArray(attribute);
    m_gl.glBindVertexArray(0);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    const auto *renderer = reinterpret_cast<const char *>(m_gl.glGetString(GL_RENDERER));
    m_software = renderer && isSoftwareRenderer(QString::fromLatin1(renderer));
    m_pieces.setTrianglesPerPiece(m_software ? FramePieces::kSoftwareTrianglesPerPiece : 0);
    m_context = ctx;
    m_shared = &SharedModelBuffers::of(ctx);
    m_preparedRevision = 0;
    return true;
}

bool SceneRenderer::buildSimpleProgram()
{
    m_simpleProgram = std::make_unique<QOpenGLShaderProgram>();
    if (!m_simpleProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, shaders::kSimpleVertex)
        || !m_simpleProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, shaders::kSimpleFragment)
        || !m_simpleProgram->link()) {
        m_error = QStringLiteral("the overlay shaders failed: %1").arg(m_simpleProgram->log());
        m_simpleProgram.reset();
        return false;
    }
    m_simpleMatrix = m_simpleProgram->uniformLocation("u_matrix");
    return true;
}

SceneRenderer::SceneProgram *SceneRenderer::sceneProgram(int mode, bool textured, const FrameLights &lights,
                                                        bool looks, int fog, bool drawColour, bool shareDepth)
{
    shaders::SceneProgramKey key;
    key.mode = mode;
    key.fog = fog;
    key.textured = textured;
    key.looks = looks;
    key.blackThrough = textured && m_anyBlackThrough;
    key.seals = textured && m_anySeal;
    // Unlit drawing needs no lights, so one program serves every light set.
    if (mode != 2) {
        key.parallel = lights.parallel;
        key.point = lights.point;
        key.spot = lights.spot;
        key.lightFloor = lights.floor;
        // Highlights cost a power per light and point; skipped when no colour shows them.
        key.specular = m_anyReflection;
        key.emission = m_anyEmission;
    } else {
        key.specular = false;
        key.emission = false;
    }
    // Fragment-lit programs look the colour up per pixel either way.
    key.drawColour = drawColour && !key.litPerFragment();
    key.shareDepth = shareDepth;
    for (const auto &p : m_programs)
        if (p->key == key)
            return p->program ? p.get() : nullptr;

    auto entry = std::make_unique<SceneProgram>();
    entry->key = key;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, shaders::sceneProgramSource(key, false))
        || !program->addShaderFromSourceCode(QOpenGLShader::Fragment, shaders::sceneProgramSource(key, true))
        || !program->link()) {
        // Remembered as failed so that the compiler does not run every frame.
        m_error = QStringLiteral("the scene shaders failed: %1").arg(program->log());
        m_programs.push_back(std::move(entry));
        return nullptr;
    }
    SceneProgram &e = *entry;
    QOpenGLShaderProgram &p = *program;
    e.viewProj = p.uniformLocation("u_viewProj");
    e.model = p.uniformLocation("u_model");
    e.normalMatrix = p.uniformLocation("u_normalMatrix");
    e.partColour = p.uniformLocation("u_partColour");
    e.tableSize = p.uniformLocation("u_tableSize");
    e.look = p.uniformLocation("u_look");
    e.materials = p.uniformLocation("u_materials");
    e.texture = p.uniformLocation("u_texture");
    e.uvTransform = p.uniformLocation("u_uvTransform");
    e.textureFlags = p.uniformLocation("u_textureFlags");
    e.eye = p.uniformLocation("u_eye");
    e.orthographic = p.uniformLocation("u_orthographic");
    e.viewForward = p.uniformLocation("u_viewForward");
    e.ambientLight = p.uniformLocation("u_ambientLight");
    e.lightFloor = p.uniformLocation("u_lightFloor");
    e.parallelDirection = p.uniformLocation("u_parallelDirection");
    e.parallelColour = p.uniformLocation("u_parallelColour");
    e.pointPosition = p.uniformLocation("u_pointPosition");
    e.pointColour = p.uniformLocation("u_pointColour");
    e.spotPosition = p.uniformLocation("u_spotPosition");
    e.spotAxis = p.uniformLocation("u_spotAxis");
    e.spotColour = p.uniformLocation("u_spotColour");
    e.fog = p.uniformLocation("u_fog");
    e.fogColour = p.uniformLocation("u_fogColour");
    e.drawColour = p.uniformLocation("u_drawColour");
    // Fixed texture units: the colour table on 0, an image on 1.
    p.bind();
    m_gl.glUniform1i(e.materials, 0);
    m_gl.glUniform1i(e.texture, 1);
    p.release();
    e.program = std::move(program);
    m_programs.push_back(std::move(entry));
    return m_programs.back().get();
}

void SceneRenderer::releaseResources()
{
    if (!m_context)
        return;
    for (ModelBuffers &b : m_models)
        freeModel(b);
    m_models.clear();
    for (const TextureEntry &t : std::as_const(m_textures))
        if (t.id)
            m_gl.glDeleteTextures(1, &t.id);
    m_textures.clear();
    if (m_background)
        m_background->release(m_gl);
    m_gl.glDeleteTextures(1, &m_materialTexture);
    m_gl.glDeleteBuffers(1, &m_materialBuffer);
    m_gl.glDeleteBuffers(1, &m_simpleVbo);
    m_gl.glDeleteVertexArrays(1, &m_simpleVao);
    m_gl.glDeleteVertexArrays(1, &m_modelVao);
    m_materialTexture = m_materialBuffer = m_simpleVbo = m_simpleVao = m_modelVao = 0;
    m_materialRows = 0;
    m_programs.clear();
    m_simpleProgram.reset();
    m_mergeProgram.reset();
    m_gl.glDeleteVertexArrays(1, &m_mergeVao);
    m_mergeVao = 0;
    releaseShareTarget();
    m_opaque.clear();
    m_transparent.clear();
    m_ranges.clear();
    m_preparedRevision = 0;
    m_selectionRevision = 0;
    m_context = nullptr;
    m_shared = nullptr;
}

int SceneRenderer::cachedModelCount() const
{
    return int(std::count_if(m_models.begin(), m_models.end(), [](const ModelBuffers &b) { return b.live; }));
}

void SceneRenderer::invalidateTextures()
{
    if (m_context) {
        for (const TextureEntry &t : std::as_const(m_textures))
            if (t.id)
                m_gl.glDeleteTextures(1, &t.id);
        if (m_background)
            m_background->forget(m_gl);
    }
    m_textures.clear();
    m_preparedRevision = 0;
}

// ---------------------------------------------------------------- group buffers

void SceneRenderer::freeModel(ModelBuffers &b) { b = ModelBuffers{}; }

const SceneRenderer::ModelBuffers *SceneRenderer::ensureModel(const Scene &scene, int index)
{
    const Model *model = scene.model(index);
    if (!model)
        return nullptr;
    if (index >= int(m_models.size()))
        m_models.resize(index + 1);
    ModelBuffers &b = m_models[index];
    SharedModelBuffers::Entry *shared = nullptr;
    if (b.live && b.revision == model->revision()) {
        shared = m_shared->entry(index);
        if (shared && shared->serial == b.serial && shared->revision == b.revision)
            return &b;
    }
    // What drawing needs of the joined geometry, without the picking tree
    // (built when something is picked): the first triangle of each shape.
    std::vector<std::uint32_t> shapeFirst = shapeFirstTriangles(*model);
    if (shapeFirst.back() == 0) {
        freeModel(b);
        m_shared->drop(index, m_gl);
        return nullptr;
    }
    // Another pane's context may have uploaded this revision already.
    if (m_shared->revisionOf(index) != model->revision())
        uploadModel(index, *model);
    shared = m_shared->entry(index);
    b.closed = shared->closedShapes;
    if (!b.live || b.serial != shared->serial)
        bindModel(b, *shared);
    b.revision = model->revision();
    b.shapeFirst = std::move(shapeFirst);
    b.order = drawOrder(*model);
    b.drawFirst.assign(b.shapeFirst.size() - 1, 0);
    std::uint32_t next = 0;
    for (std::uint32_t s : b.order)
        if (s + 1 < b.shapeFirst.size()) {
            b.drawFirst[s] = next;
            next += b.shapeFirst[s + 1] - b.shapeFirst[s];
        }
    b.indexBytes = modelSizes(*model).indexBytes();
    b.bounds = model->bounds();
    return &b;
}

SceneRenderer::ModelSizes SceneRenderer::modelSizes(const Model &model)
{
    ModelSizes z;
    for (const Shape &s : model.shapes)
        if (s.displayed) {
            z.vertices += s.unitMesh().positions.size();
            z.indices += 3 * s.unitMesh().triangleCount();
        }
    return z;
}

std::vector<char> SceneRenderer::fillModelBuffers(const Model &model, void *vertexBytes, void *indexBytes)
{
    const JoinedMesh g = model.joinedMesh();
    const Mesh &mesh = g.mesh;
    std::vector<char> closed(model.shapes.size(), 0);
    for (std::size_t s = 0; s + 1 < g.shapeFirstTriangle.size() && s < model.shapes.size(); ++s)
        closed[s] = enclosesSolidOutward(mesh, g.shapeFirstTriangle[s], g.shapeFirstTriangle[s + 1]);
    // Written in order and never read back: the room may be the driver's.
    // A shape's vertices follow one another in the joined mesh, and each
    // takes the shape's colour.
    auto *vertices = static_cast<GpuVertex *>(vertexBytes);
    std::size_t i = 0;
    for (std::size_t s = 0; s < model.shapes.size(); ++s) {
        if (!model.shapes[s].displayed)
            continue;
        const int colour = model.shapes[s].colour >= 0 ? model.shapes[s].colour : -1;
        const std::size_t end = std::min(mesh.positions.size(), i + model.shapes[s].unitMesh().positions.size());
        for (; i < end; ++i) {
            const Vec3 &p = mesh.positions[i];
            const Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 0, 1};
            const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
            vertices[i] = {{p.x, p.y, p.z}, packedNormal(nrm), {uv.x, uv.y}, colour};
        }
    }
    // Triangles shape by shape in the draw order, in the group's index width.
    const auto writeIndices = [&](auto *indices) {
        for (std::uint32_t s : drawOrder(model))
            if (s + 1 < g.shapeFirstTriangle.size())
                indices = std::copy(mesh.indices.begin() + std::ptrdiff_t(g.shapeFirstTriangle[s]) * 3,
                                    mesh.indices.begin() + std::ptrdiff_t(g.shapeFirstTriangle[s + 1]) * 3, indices);
    };
    if (modelSizes(model).indexBytes() == 2)
        writeIndices(static_cast<std::uint16_t *>(indexBytes));
    else
        writeIndices(static_cast<std::uint32_t *>(indexBytes));
    return closed;
}

namespace {

// Groups waiting for their first upload with more triangles than this
// together are filled on several threads.
constexpr std::size_t kParallelUploadTriangles = 200'000;
// The groups mapped together hold about this many triangles.
constexpr std::size_t kUploadWindowTriangles = 250'000;

} // namespace

void SceneRenderer::uploadModel(int index, const Model &model)
{
    auto content = std::make_shared<const ModelBufferContent>(model);
    if (m_shared->share(index, content, model.revision(), m_gl))
        return;
    fillModel(model, m_shared->entryToFill(index, m_gl));
    m_shared->filled(index, std::move(content), model.revision());
}

void SceneRenderer::fillModel(const Model &model, SharedModelBuffers::Entry &e)
{
    const ModelSizes z = modelSizes(model);
    std::vector<GpuVertex> vertices(z.vertices);
    std::vector<unsigned char> indices(z.indices * std::size_t(z.indexBytes()));
    e.closedShapes = fillModelBuffers(model, vertices.data(), indices.data());
    // Filled through the copy target: an element buffer binding needs a
    // vertex array, and this one may be used by other contexts' arrays.
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, e.vbo);
    m_gl.glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                      GL_STATIC_DRAW);
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, e.ibo);
    m_gl.glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(indices.size()), indices.data(),
                      GL_STATIC_DRAW);
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void SceneRenderer::uploadWaitingModels(const Scene &scene, const std::vector<PartPlacement> &placements)
{
    // The groups the parts drawn show whose buffers are not current, each once.
    std::vector<int> waiting;
    std::vector<char> seen(std::size_t(std::max(0, scene.modelStore().capacity())), 0);
    std::size_t triangles = 0;
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p)) {
        const Part *part = scene.part(p);
        const PartPlacement &placement = placements[std::size_t(p)];
        if (part->model < 0 || !placement.displayed || placement.drawType == drawTypes::kHidden
            || std::size_t(part->model) >= seen.size() || seen[std::size_t(part->model)])
            continue;
        seen[std::size_t(part->model)] = 1;
        const Model *model = scene.model(part->model);
        if (!model)
            continue;
        // (Makes the unit meshes here, on this thread, as the workers need.)
        const std::size_t count = model->triangleCount();
        if (count == 0 || m_shared->revisionOf(part->model) == model->revision())
            continue;
        waiting.push_back(part->model);
        triangles += count;
    }
    if (triangles < kParallelUploadTriangles)
        return; // ensureModel uploads them one by one
    // A group whose buffers would hold what another group's hold takes
    // those; of equal groups waiting, the first is filled for all.
    std::vector<std::shared_ptr<const ModelBufferContent>> contents;
    std::vector<std::pair<int, std::shared_ptr<const ModelBufferContent>>> sharing;
    std::unordered_multimap<std::uint64_t, std::size_t> filling;
    std::size_t kept = 0;
    for (const int index : waiting) {
        auto content = std::make_shared<const ModelBufferContent>(*scene.model(index));
        if (m_shared->share(index, content, scene.model(index)->revision(), m_gl))
            continue;
        const std::uint64_t hash = content->hash();
        const auto [begin, end] = filling.equal_range(hash);
        if (std::any_of(begin, end, [&](const auto &item) { return *contents[item.second] == *content; })) {
            sharing.emplace_back(index, std::move(content));
            continue;
        }
        filling.emplace(hash, kept);
        waiting[kept++] = index;
        contents.push_back(std::move(content));
    }
    waiting.resize(kept);
    const std::size_t workers = std::min<std::size_t>(usableProcessors(), 8);
    // Each window's buffers are made and mapped here and filled on the
    // workers, straight from the shapes: nothing but the buffers is made
    // as large as the groups.
    struct Mapped {
        void *vertices = nullptr, *indices = nullptr;
        std::vector<char> closed;
    };
    std::vector<Mapped> mapped;
    for (std::size_t first = 0; first < waiting.size();) {
        std::size_t end = first, window = 0;
        while (end < waiting.size() && (end == first || window < kUploadWindowTriangles))
            window += scene.model(waiting[end++])->triangleCount();
        mapped.assign(end - first, {});
        bool all = true;
        for (std::size_t i = 0; i < mapped.size(); ++i) {
            const ModelSizes z = modelSizes(*scene.model(waiting[first + i]));
            Mapped &m = mapped[i];
            // (An entry made may move the others: none is held across calls.)
            const SharedModelBuffers::Entry &e = m_shared->entryToFill(waiting[first + i], m_gl);
            m.vertices = mapNewBuffer(e.vbo, z.vertices * sizeof(GpuVertex));
            m.indices = mapNewBuffer(e.ibo, z.indices * std::size_t(z.indexBytes()));
            all = all && m.vertices && m.indices;
        }
        if (all)
            forEachOnThreads(mapped.size(), workers, [&](std::size_t, std::size_t i) {
                mapped[i].closed = fillModelBuffers(*scene.model(waiting[first + i]), mapped[i].vertices, mapped[i].indices);
            });
        for (std::size_t i = 0; i < mapped.size(); ++i) {
            Mapped &m = mapped[i];
            SharedModelBuffers::Entry &e = *m_shared->entry(waiting[first + i]);
            const bool vertices = m.vertices && unmapBuffer(e.vbo);
            const bool indices = m.indices && unmapBuffer(e.ibo);
            const Model &model = *scene.model(waiting[first + i]);
            if (all && vertices && indices)
                e.closedShapes = std::move(m.closed);
            else // a mapping refused or lost: the driver copies them
                fillModel(model, e);
            m_shared->filled(waiting[first + i], std::move(contents[first + i]), model.revision());
        }
        first = end;
    }
    for (auto &[index, content] : sharing)
        m_shared->share(index, content, scene.model(index)->revision(), m_gl);
}

void *SceneRenderer::mapNewBuffer(unsigned buffer, std::size_t bytes)
{
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    m_gl.glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
    void *p = bytes == 0 ? nullptr
                         : m_gl.glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(bytes),
                                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return p;
}

bool SceneRenderer::unmapBuffer(unsigned buffer)
{
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    const bool kept = m_gl.glUnmapBuffer(GL_COPY_WRITE_BUFFER) == GL_TRUE;
    m_gl.glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return kept;
}

void SceneRenderer::bindModel(ModelBuffers &b, const SharedModelBuffers::Entry &e)
{
    b.live = true;
    b.serial = e.serial;
    b.vbo = e.vbo;
    b.ibo = e.ibo;
}

void SceneRenderer::pointModelArray(unsigned vbo, unsigned ibo)
{
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
    m_gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    m_gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                               reinterpret_cast<void *>(offsetof(GpuVertex, position)));
    m_gl.glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(GpuVertex),
                               reinterpret_cast<void *>(offsetof(GpuVertex, normal)));
    m_gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                               reinterpret_cast<void *>(offsetof(GpuVertex, uv)));
    m_gl.glVertexAttribIPointer(3, 1, GL_INT, sizeof(GpuVertex),
                                reinterpret_cast<void *>(offsetof(GpuVertex, colour)));
}

bool SceneRenderer::modelsChanged(const Scene &scene) const
{
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        if (!m_models[i].live)
            continue;
        const Model *m = scene.model(int(i));
        if (!m || m->revision() != m_models[i].revision)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- colours and textures

void SceneRenderer::uploadMaterials(const Scene &scene)
{
    const int rows = scene.colours().capacity() + 1;
    m_materialData.resize(std::size_t(rows) * kFloatsPerRow);
    const ColourRecord fallback = defaultColour();
    writeRow(m_materialData.data(), fallback);
    m_anyReflection = m_anyEmission = false;
    for (int i = 0; i + 1 < rows; ++i) {
        const Colour *c = scene.colours().get(i);
        writeRow(m_materialData.data() + std::size_t(i + 1) * kFloatsPerRow, c ? c->record : fallback);
        if (c) {
            const Rgb &r = c->record.reflection;
            m_anyReflection = m_anyReflection || r.r > 0 || r.g > 0 || r.b > 0;
            const Rgb &e = c->record.emission;
            m_anyEmission = m_anyEmission || e.r > 0 || e.g > 0 || e.b > 0;
        }
    }
    m_gl.glBindBuffer(GL_TEXTURE_BUFFER, m_materialBuffer);
    m_gl.glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(m_materialData.size() * sizeof(float)),
                      m_materialData.data(), GL_DYNAMIC_DRAW);
    m_gl.glBindBuffer(GL_TEXTURE_BUFFER, 0);
    m_gl.glBindTexture(GL_TEXTURE_BUFFER, m_materialTexture);
    m_gl.glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, m_materialBuffer);
    m_gl.glBindTexture(GL_TEXTURE_BUFFER, 0);
    m_materialRows = rows;
}

unsigned SceneRenderer::textureFor(const Scene &scene, int index, const DrawOptions &options)
{
    if (index < 0 || index >= int(m_textureResolved.size()))
        return 0;
    if (m_textureResolved[index])
        return m_textureByIndex[index];
    m_textureResolved[index] = 1;
    m_textureByIndex[index] = 0;
    const Texture *t = scene.textures().get(index);
    if (!t || t->fileName.isEmpty())
        return 0;
    const QString path = options.resolveTexture ? options.resolveTexture(t->fileName) : t->fileName;
    if (path.isEmpty())
        return 0;
    auto it = m_textures.find(path);
    if (it == m_textures.end()) {
        TextureEntry entry;
        const QImage image(path);
        if (!image.isNull())
            entry.id = UploadPictureTexture(m_gl, image, GL_REPEAT);
        it = m_textures.insert(path, entry);
    }
    m_textureByIndex[index] = it->id;
    return it->id;
}

// ---------------------------------------------------------------- the draw list

void SceneRenderer::prepare(const Scene &scene, const DrawOptions &options)
{
    if (scene.revision() == m_preparedRevision && options.textures == m_preparedTextures
        && !modelsChanged(scene))
        return;
    // Whatever a kept picture of the scene showed is gone.
    ++m_sceneGeneration;

    // Buffers of groups that are gone.
    for (std::size_t i = 0; i < m_models.size(); ++i)
        if (m_models[i].live && !scene.model(int(i)))
            freeModel(m_models[i]);
    m_shared->dropUnless([&scene](int i) { return scene.model(i) != nullptr; }, m_gl);

    uploadMaterials(scene);
    const int textureSlots = scene.textures().capacity();
    m_textureResolved.assign(std::size_t(textureSlots), 0);
    m_textureByIndex.assign(std::size_t(textureSlots), 0);

    m_opaque.clear();
    m_transparent.clear();
    m_ranges.clear();
    m_anyTextured = false;
    m_anyBlackThrough = m_anySeal = false;
    m_anyLook = false;
    m_sceneBox = Aabb{};
    const std::vector<PartPlacement> placements = scene.placements();
    uploadWaitingModels(scene, placements);
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p)) {
        const Part *part = scene.part(p);
        const PartPlacement &placement = placements[std::size_t(p)];
        if (part->model >= 0 && placement.displayed && placement.drawType != drawTypes::kHidden)
            appendPartBatches(scene, p, placement, options);
    }
    // Parts of one group next to each other: fewer buffer switches.
    auto byModel = [](const PartBatch &a, const PartBatch &b) { return a.modelIndex < b.modelIndex; };
    std::stable_sort(m_opaque.begin(), m_opaque.end(), byModel);
    std::stable_sort(m_transparent.begin(), m_transparent.end(), byModel);
    for (std::size_t i = 0; i < m_opaque.size(); ++i)
        m_opaque[i].order = i;

    m_preparedTriangles = 0;
    for (std::vector<PartBatch> *batches : {&m_opaque, &m_transparent})
        for (PartBatch &b : *batches) {
            for (const auto &[first, count] : {std::pair{b.plainFirst, b.plainCount}, {b.texturedFirst, b.texturedCount}})
                for (int i = first; i < first + count; ++i)
                    b.triangles += std::size_t(m_ranges[std::size_t(i)].indexCount / 3);
            m_preparedTriangles += b.triangles;
        }

    m_preparedRevision = scene.revision();
    m_preparedTextures = options.textures;
}

void SceneRenderer::prepareScene(const Scene &scene, const DrawOptions &options)
{
    if (!m_context)
        return;
    prepare(scene, options);
    buildSelection(scene, options);
}

void SceneRenderer::appendPartBatches(const Scene &scene, int partIndex, const PartPlacement &placement,
                                      const DrawOptions &options)
{
    const Part *part = scene.part(partIndex);
    const Model *model = scene.model(part->model);
    const ModelBuffers *b = ensureModel(scene, part->model);
    if (!b || !model)
        return;

    const Mat4 &world = placement.world;
    PartBatch batch;
    batch.worldBox = transformed(b->bounds, world);
    m_sceneBox.add(batch.worldBox);
    batch.modelIndex = part->model;
    batch.vbo = b->vbo;
    batch.ibo = b->ibo;
    batch.partRow = scene.colours().get(part->colour) ? part->colour + 1 : 0;
    const shaders::Look look = lookOf(scene, placement.drawType);
    // A temporary colour stands for every colour and image of the part.
    const bool ownColour = look == shaders::Look::PartColour;
    if (ownColour)
        batch.partRow = placement.drawType + 1;
    batch.look = int(look);
    batch.wire = placement.drawType == drawTypes::kWireframe;
    m_anyLook = m_anyLook || look != shaders::Look::AsItIs;
    std::copy(std::begin(world.m), std::end(world.m), batch.model);
    normalMatrixOf(world, batch.normal);
    {
        const auto a = [&world](int r, int c) { return double(world.at(r, c)); };
        const double det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1))
                           - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0))
                           + a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
        batch.mirrored = det < 0;
    }

    const std::size_t shapeCount = std::min(model->shapes.size(), b->shapeFirst.size() - 1);
    // Four sweeps over the shapes: opaque without and with an image, then
    // transparent without and with; each sweep's ranges are contiguous.
    for (int transparentPass = 0; transparentPass < 2; ++transparentPass) {
        for (int texturedPass = 0; texturedPass < 2; ++texturedPass) {
            const int first = int(m_ranges.size());
            for (const std::uint32_t s : b->order) {
                if (s >= shapeCount)
                    continue;
                const std::uint32_t begin = b->drawFirst[s], end = begin + (b->shapeFirst[s + 1] - b->shapeFirst[s]);
                if (end <= begin)
                    continue;
                const Shape &shape = model->shapes[s];
                // Through a picture whose black lets through, the inside shows.
                const bool closed = s < b->closed.size() && b->closed[s]
                                    && !(options.textures && !ownColour && letsBlackThrough(scene, shape, part->texture));
                const int colour = ownColour ? placement.drawType : shape.colour >= 0 ? shape.colour : part->colour;
                // The row the vertex shader would look up: the shape's
                // colour, else the part's (the table's first row for none).
                const int shapeRow = ownColour || shape.colour < 0 ? batch.partRow : shape.colour + 1;
                const int row = shapeRow < m_materialRows ? shapeRow : 0;
                const bool transparent = look == shaders::Look::Translucent || isTransparent(scene, colour);
                if (transparent != bool(transparentPass))
                    continue;
                const bool faceTextures = options.textures && !ownColour && hasFaceTextures(scene, shape);
                if (!faceTextures) {
                    const int textureIndex = !options.textures || ownColour
                                                 ? -1
                                                 : (shape.texture >= 0 ? shape.texture : part->texture);
                    appendRange(scene, shape, closed, textureIndex, row, begin, end, b->indexBytes, bool(texturedPass),
                                first, options);
                    continue;
                }
                // Runs of consecutive triangles of one face: a face with a
                // texture of its own draws with it and its flags.
                const std::vector<std::uint32_t> &triangleFace = shape.unitMesh().triangleFace;
                const int inherited = shape.texture >= 0 ? shape.texture : part->texture;
                const auto textureOfFace = [&](std::uint32_t face) {
                    if (face < shape.faces.size() && scene.textures().alive(shape.faces[face].texture))
                        return shape.faces[face].texture;
                    return inherited;
                };
                std::uint32_t runBegin = begin;
                while (runBegin < end) {
                    const std::size_t local = runBegin - begin;
                    const int texture = local < triangleFace.size() ? textureOfFace(triangleFace[local]) : inherited;
                    std::uint32_t runEnd = runBegin + 1;
                    while (runEnd < end && runEnd - begin < triangleFace.size()
                           && textureOfFace(triangleFace[runEnd - begin]) == texture)
                        ++runEnd;
                    appendRange(scene, shape, closed, texture, row, runBegin, runEnd, b->indexBytes, bool(texturedPass),
                                first, options);
                    runBegin = runEnd;
                }
            }
            const int count = int(m_ranges.size()) - first;
            (texturedPass ? batch.texturedFirst : batch.plainFirst) = first;
            (texturedPass ? batch.texturedCount : batch.plainCount) = count;
            m_anyTextured = m_anyTextured || (texturedPass && count > 0);
            batch.oneRowPerRange[texturedPass] = std::all_of(m_ranges.begin() + first, m_ranges.end(),
                                                             [](const Range &r) { return r.row >= 0; });
        }
        if (batch.plainCount + batch.texturedCount > 0)
            (transparentPass ? m_transparent : m_opaque).push_back(batch);
    }
}

bool SceneRenderer::letsBlackThrough(const Scene &scene, const Shape &shape, int partTexture)
{
    const auto through = [&scene](int index) {
        const Texture *t = scene.textures().get(index);
        return t && (t->info.flags & TextureInfo::kBlackTransparent) != 0;
    };
    if (through(shape.texture >= 0 ? shape.texture : partTexture))
        return true;
    return std::any_of(shape.faces.begin(), shape.faces.end(), [&](const FaceMaterial &f) { return through(f.texture); });
}

bool SceneRenderer::hasFaceTextures(const Scene &scene, const Shape &shape)
{
    for (const FaceMaterial &f : shape.faces)
        if (scene.textures().alive(f.texture))
            return true;
    return false;
}

void SceneRenderer::appendRange(const Scene &scene, const Shape &shape, bool closed, int textureIndex, int row,
                                std::uint32_t begin, std::uint32_t end, int indexBytes, bool texturedPass,
                                int first, const DrawOptions &options)
{
    Range r;
    r.texture = textureFor(scene, textureIndex, options);
    if ((r.texture != 0) != texturedPass)
        return;
    if (r.texture) {
        const Texture *t = scene.textures().get(textureIndex);
        r.textureFlags = t->info.flags;
        m_anyBlackThrough = m_anyBlackThrough || (r.textureFlags & TextureInfo::kBlackTransparent) != 0;
        m_anySeal = m_anySeal || (r.textureFlags & TextureInfo::kSeal) != 0;
        if (!shape.hasTextureMapping()) {
            // Computed coordinates already hold the repeats and the turn.
            const float a = degToRad(t->info.rotation);
            const Vec2 repeat = t->info.repeatCounts();
            r.uvTransform[0] = repeat.x;
            r.uvTransform[1] = repeat.y;
            r.uvTransform[2] = std::cos(a);
            r.uvTransform[3] = std::sin(a);
        }
    }
    r.byteOffset = std::uintptr_t(begin) * 3 * std::uintptr_t(indexBytes);
    r.indexCount = int(end - begin) * 3;
    r.indexBytes = indexBytes;
    r.cullBack = shape.backFacesHidden();
    r.closed = closed;
    r.row = row;
    if (int(m_ranges.size()) > first) {
        Range &prev = m_ranges.back();
        const bool sameLook = prev.texture == r.texture && prev.textureFlags == r.textureFlags
                              && prev.cullBack == r.cullBack && prev.closed == r.closed
                              && std::equal(std::begin(prev.uvTransform), std::end(prev.uvTransform),
                                            std::begin(r.uvTransform));
        const auto prevEnd = prev.byteOffset + std::uintptr_t(prev.indexCount) * std::uintptr_t(prev.indexBytes);
        if (sameLook && prevEnd == r.byteOffset) {
            prev.indexCount += r.indexCount;
            if (prev.row != r.row)
                prev.row = -1;
            return;
        }
    }
    m_ranges.push_back(r);
}

void SceneRenderer::buildSelection(const Scene &scene, const DrawOptions &options)
{
    const int key[3] = {options.selectedPart, options.selectedModel, options.selectedShape};
    if (m_selectionRevision == scene.revision() && std::equal(key, key + 3, m_selectionKey))
        return;
    m_selectionRevision = scene.revision();
    std::copy(key, key + 3, m_selectionKey);
    m_selectionBoxes = selectionBoxes(scene, options.selectedPart, options.selectedModel, options.selectedShape);
}

// ---------------------------------------------------------------- drawing

void SceneRenderer::collectLights(const Scene &scene, const Vec3 &viewForward, bool orthographic,
                                  const LightScales &scales)
{
    FrameLights &l = *m_lights;
    l.parallel = l.point = l.spot = 0;
    l.ambient = {};
    l.floor = orthographic;
    int count = 0;
    auto put3 = [](float *array, int i, float x, float y, float z) {
        array[i * 3] = x;
        array[i * 3 + 1] = y;
        array[i * 3 + 2] = z;
    };
    scene.lights().forEach([&](int, const Light &light) {
        if (!light.on || count == kMaxLightsOn)
            return;
        ++count;
        const LightRecord &r = light.record;
        const Vec3 dir = lightDirection(r);
        const Rgb c = r.colour;
        l.ambient += Vec3{c.r, c.g, c.b} * std::clamp(r.ambient, 0.0f, 1.0f);
        switch (LightType(r.type)) {
        case LightType::Point:
            put3(l.pointPosition, l.point, r.position.x, r.position.y, r.position.z);
            put3(l.pointColour, l.point++, c.r, c.g, c.b);
            break;
        case LightType::Spot:
            put3(l.spotPosition, l.spot, r.position.x, r.position.y, r.position.z);
            l.spotAxis[l.spot * 4] = dir.x;
            l.spotAxis[l.spot * 4 + 1] = dir.y;
            l.spotAxis[l.spot * 4 + 2] = dir.z;
            l.spotAxis[l.spot * 4 + 3] = std::cos(degToRad(std::clamp(r.spotAngle, 0.0f, 90.0f)));
            put3(l.spotColour, l.spot++, c.r, c.g, c.b);
            break;
        default:
            put3(l.parallelDirection, l.parallel, -dir.x, -dir.y, -dir.z);
            put3(l.parallelColour, l.parallel++, c.r, c.g, c.b);
            break;
        }
    });
    if (count == 0) {
        // A head light: from the eye along the view, with some ambient light
        // so that faces turned away stay visible.
        put3(l.parallelDirection, 0, -viewForward.x, -viewForward.y, -viewForward.z);
        put3(l.parallelColour, 0, 0.8f, 0.8f, 0.8f);
        l.parallel = 1;
        l.ambient = {0.2f, 0.2f, 0.2f};
    }
    // The colour adjustment: the ambient light and the lights' own light scaled.
    const float ambient = std::isfinite(scales.ambient) ? std::max(scales.ambient, 0.0f) : 1.0f;
    const float diffuse = std::isfinite(scales.diffuse) ? std::max(scales.diffuse, 0.0f) : 1.0f;
    l.ambient = l.ambient * ambient;
    if (diffuse != 1) {
        for (float *colours : {l.parallelColour, l.pointColour, l.spotColour})
            for (int i = 0; i < kMaxLightsOn * 3; ++i)
                colours[i] *= diffuse;
    }
}

void SceneRenderer::setFrameFog(const Fog &fog, const DepthRange &depth, const Rgb &colour)
{
    const float span = depth.farZ - depth.nearZ;
    const float density = std::isfinite(fog.density) ? std::clamp(fog.density, 0.0f, 1.0f) : 0.0f;
    const float scale = std::isfinite(fog.expScale) ? std::max(fog.expScale, 0.0f) : 0.0f;
    m_fog[0] = depth.nearZ;
    m_fog[1] = span > 0 ? 1 / span : 0;
    m_fog[2] = scale * density;
    m_fog[3] = std::isfinite(fog.expFloor) ? std::clamp(fog.expFloor, 0.0f, 0.99f) : 0.0f;
    m_fogColour[0] = colour.r;
    m_fogColour[1] = colour.g;
    m_fogColour[2] = colour.b;
}

void SceneRenderer::bindSceneProgram(SceneProgram &p, const Mat4 &viewProj, const PaneCamera &camera,
                                     const Vec3 &viewForward)
{
    const FrameLights &l = *m_lights;
    p.program->bind();
    m_gl.glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
    m_gl.glUniform1i(p.tableSize, m_materialRows);
    m_gl.glUniform3f(p.eye, camera.eye.x, camera.eye.y, camera.eye.z);
    m_gl.glUniform1i(p.orthographic, camera.orthographic ? 1 : 0);
    m_gl.glUniform3f(p.viewForward, viewForward.x, viewForward.y, viewForward.z);
    m_gl.glUniform3f(p.ambientLight, l.ambient.x, l.ambient.y, l.ambient.z);
    if (p.key.lightFloor)
        m_gl.glUniform2f(p.lightFloor, kFloorEverywhere, kFloorFacing);
    if (p.key.parallel > 0) {
        m_gl.glUniform3fv(p.parallelDirection, l.parallel, l.parallelDirection);
        m_gl.glUniform3fv(p.parallelColour, l.parallel, l.parallelColour);
    }
    if (p.key.point > 0) {
        m_gl.glUniform3fv(p.pointPosition, l.point, l.pointPosition);
        m_gl.glUniform3fv(p.pointColour, l.point, l.pointColour);
    }
    if (p.key.spot > 0) {
        m_gl.glUniform3fv(p.spotPosition, l.spot, l.spotPosition);
        m_gl.glUniform4fv(p.spotAxis, l.spot, l.spotAxis);
        m_gl.glUniform3fv(p.spotColour, l.spot, l.spotColour);
    }
    if (p.key.fog != 0) {
        m_gl.glUniform4fv(p.fog, 1, m_fog);
        m_gl.glUniform3fv(p.fogColour, 1, m_fogColour);
    }
}

void SceneRenderer::drawBatches(std::span<const PartBatch> batches, const SceneProgram &lookedUp,
                                const SceneProgram &given, bool textured, bool wireframe)
{
    unsigned vbo = 0;
    unsigned texture = kNoTexture;
    const float *uv = nullptr;
    int flags = -1;
    int look = -1;
    int row = -1;
    const SceneProgram *bound = &given; // bindSceneProgram bound it last
    bool wire = wireframe;
    bool culling = false, frontClockwise = false;
    for (const PartBatch &b : batches) {
        const int count = textured ? b.texturedCount : b.plainCount;
        if (count == 0 || b.outside)
            continue;
        if (b.vbo != vbo) {
            if (!vbo)
                m_gl.glBindVertexArray(m_modelVao);
            vbo = b.vbo;
            pointModelArray(b.vbo, b.ibo);
        }
        // A part whose every draw takes one colour is given it; the others'
        // vertices look theirs up.
        const SceneProgram &p = b.oneRowPerRange[textured] ? given : lookedUp;
        if (&p != bound) {
            bound = &p;
            p.program->bind();
            uv = nullptr;
            flags = look = row = -1;
        }
        m_gl.glUniformMatrix4fv(p.model, 1, GL_FALSE, b.model);
        m_gl.glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, b.normal);
        m_gl.glUniform1i(p.partColour, b.partRow);
        if (p.key.looks && b.look != look) {
            look = b.look;
            m_gl.glUniform1i(p.look, look);
        }
        if ((wireframe || b.wire) != wire) {
            wire = !wire;
            m_gl.glPolygonMode(GL_FRONT_AND_BACK, wire ? GL_LINE : GL_FILL);
        }
        const Range *r = m_ranges.data() + (textured ? b.texturedFirst : b.plainFirst);
        for (int i = 0; i < count; ++i, ++r) {
            if (textured && r->texture != texture) {
                texture = r->texture;
                m_gl.glActiveTexture(GL_TEXTURE1);
                m_gl.glBindTexture(GL_TEXTURE_2D, texture);
                m_gl.glActiveTexture(GL_TEXTURE0);
            }
            if (textured && r->textureFlags != flags) {
                flags = r->textureFlags;
                m_gl.glUniform1i(p.textureFlags, flags);
            }
            if (textured && (!uv || !std::equal(uv, uv + 4, r->uvTransform))) {
                uv = r->uvTransform;
                m_gl.glUniform4fv(p.uvTransform, 1, uv);
            }
            if (p.key.drawColour && r->row != row) {
                row = r->row;
                m_gl.glUniform4fv(p.drawColour, kTexelsPerRow, m_materialData.data() + std::size_t(row) * kFloatsPerRow);
            }
            const bool solid = r->closed && b.seenFromOutside;
            const bool cull = r->cullBack || solid;
            if (cull != culling) {
                culling = cull;
                if (culling)
                    m_gl.glEnable(GL_CULL_FACE);
                else
                    m_gl.glDisable(GL_CULL_FACE);
            }
            if (culling && b.mirrored != frontClockwise) {
                frontClockwise = b.mirrored;
                m_gl.glFrontFace(frontClockwise ? GL_CW : GL_CCW);
            }
            m_gl.glDrawElements(GL_TRIANGLES, r->indexCount, r->indexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                reinterpret_cast<const void *>(r->byteOffset));
            ++m_lastDrawCalls;
            if (solid)
                m_lastSolidTriangles += r->indexCount / 3;
            m_pieces.submitted(r->indexCount / 3);
        }
    }
    if (vbo)
        m_gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (wire != wireframe)
        m_gl.glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    if (culling)
        m_gl.glDisable(GL_CULL_FACE);
    if (frontClockwise)
        m_gl.glFrontFace(GL_CCW);
}

void SceneRenderer::drawSimple(unsigned mode, int first, int count, const float *matrix)
{
    if (count <= 0)
        return;
    m_gl.glUniformMatrix4fv(m_simpleMatrix, 1, GL_FALSE, matrix);
    m_gl.glDrawArrays(mode, first, count);
}

namespace {

std::atomic<std::uint64_t> g_sceneDraws{0};

} // namespace

std::uint64_t SceneRenderer::sceneDrawsEverywhere() { return g_sceneDraws.load(); }

SceneRenderer::FrameCamera SceneRenderer::frameCamera(const Scene &scene, int pane, const PaneView &pv,
                                                      const DrawOptions &options) const
{
    FrameCamera f;
    f.view = scene.currentView;
    // The perspective pane looks around the current view by the panning.
    if (pane == kPerspectivePane)
        f.view.direction = pannedDirection(f.view.direction, options.panTilt, options.panTurn);
    f.camera = paneCamera(pane, pv, f.view, m_sceneBox, options.viewRange);
    f.viewProj = f.camera.projection * f.camera.view;
    f.forward = paneAxes(pane, f.view).forward;
    return f;
}

std::uint64_t SceneRenderer::sceneKey(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options)
{
    if (!m_context)
        return 0;
    prepare(scene, options);
    ValueHash h;
    h.add(&scene).add(scene.revision()).add(m_sceneGeneration).add(pane);
    h.add(pv.width).add(pv.height).add(pv.centre).add(pv.scale);
    const ViewRecord &v = scene.currentView;
    h.add(v.eye).add(v.direction).add(v.fieldOfView).add(v.tilt).add(v.distance);
    h.add(int(options.shading)).add(options.textures).add(options.grid).add(options.gridInterval);
    h.add(options.groundGrid).add(options.panTilt).add(options.panTurn);
    h.add(options.orthoBackground).add(options.gridColour).add(options.axisColour);
    h.add(options.viewRange.fixed).add(options.viewRange.nearMm).add(options.viewRange.farMm);
    h.add(options.fog.mode).add(options.fog.density).add(options.fog.expScale).add(options.fog.expFloor);
    h.add(options.lightScales.ambient).add(options.lightScales.diffuse);
    h.add(scene.background);
    const Scene::BackgroundImage &back = scene.backgroundImage;
    h.add(back.useImage).add(back.fitMode).add(back.imageName).add(back.imageSize.width()).add(back.imageSize.height());
    h.add(m_solidCulling);
    return h.value();
}

void SceneRenderer::draw(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options)
{
    drawScene(scene, pane, pv, options);
    drawOverlays(scene, pane, pv, options);
}

void SceneRenderer::orderBatches(int pane, const FrameCamera &frame, bool wireframe)
{
    // The perspective pane leaves out the parts its view does not reach;
    // the orthographic panes, which mostly show the whole scene, draw all.
    const bool perspective = pane == kPerspectivePane;
    const ViewFrustum frustum(frame.viewProj);
    for (std::vector<PartBatch> *batches : {&m_opaque, &m_transparent})
        for (PartBatch &b : *batches) {
            b.outside = perspective && frustum.outside(b.worldBox);
            // A closed solid seen from outside shows none of its faces turned
            // away; through a transparent one, or as edges, they show.
            b.seenFromOutside = m_solidCulling && batches == &m_opaque && !wireframe && !b.wire && !b.outside
                                && frustum.beyondNear(b.worldBox);
        }
    // The order depends on nothing but the frame, so that every renderer of
    // the share group draws a frame's parts in the same order.
    const auto prepared = [](const PartBatch &a, const PartBatch &b) { return a.order < b.order; };
    if (perspective) {
        // Nearer parts first: what they hide is not shaded.
        const Vec3 eye = frame.view.eye;
        const auto gap = [&eye](const PartBatch &b) {
            const Vec3 d = cwiseMax(cwiseMax(b.worldBox.min - eye, eye - b.worldBox.max), Vec3{});
            const float g = dot(d, d);
            return std::isnan(g) ? std::numeric_limits<float>::infinity() : g; // an order for every box
        };
        std::sort(m_opaque.begin(), m_opaque.end(), [&](const PartBatch &a, const PartBatch &b) {
            const float ga = gap(a), gb = gap(b);
            return ga != gb ? ga < gb : a.order < b.order;
        });
    } else if (!std::is_sorted(m_opaque.begin(), m_opaque.end(), prepared)) {
        std::sort(m_opaque.begin(), m_opaque.end(), prepared);
    }
}

SceneRenderer::PartPrograms SceneRenderer::setUpParts(const Scene &scene, int pane, const DrawOptions &options,
                                                      const FrameCamera &frame, bool shareDepth)
{
    const bool perspective = pane == kPerspectivePane;
    collectLights(scene, frame.forward, !perspective, options.lightScales);
    const int mode = options.shading == Shading::Flat ? 0 : options.shading == Shading::Smooth ? 1 : 2;
    // Fog lies over the perspective pane only, in its background colour.
    const int fog = perspective && options.fog.mode >= 1 && options.fog.mode <= 3 ? options.fog.mode : 0;
    if (fog != 0)
        setFrameFog(options.fog, perspectiveDepthRange(frame.view, m_sceneBox, options.viewRange), scene.background);
    PartPrograms p;
    p.plain = sceneProgram(mode, false, *m_lights, m_anyLook, fog, false, shareDepth);
    p.textured = m_anyTextured ? sceneProgram(mode, true, *m_lights, m_anyLook, fog, false, shareDepth) : nullptr;
    // The same with the colour given per draw, for the parts whose draws each take one.
    p.plainGiven = p.plain ? sceneProgram(mode, false, *m_lights, m_anyLook, fog, true, shareDepth) : nullptr;
    p.texturedGiven = p.textured ? sceneProgram(mode, true, *m_lights, m_anyLook, fog, true, shareDepth) : nullptr;
    m_gl.glActiveTexture(GL_TEXTURE0);
    m_gl.glBindTexture(GL_TEXTURE_BUFFER, m_materialTexture);
    return p;
}

void SceneRenderer::drawParts(const PartPrograms &programs, const FrameCamera &frame,
                              std::span<const PartBatch> batches, bool wireframe)
{
    if (batches.empty())
        return;
    for (const auto &[lookedUp, given] :
         {std::pair{programs.plain, programs.plainGiven}, {programs.textured, programs.texturedGiven}}) {
        if (!lookedUp)
            continue;
        // A program that failed to build leaves every part to the other.
        SceneProgram &g = given ? *given : *lookedUp;
        bindSceneProgram(*lookedUp, frame.viewProj, frame.camera, frame.forward);
        if (&g != lookedUp)
            bindSceneProgram(g, frame.viewProj, frame.camera, frame.forward);
        drawBatches(batches, *lookedUp, g, lookedUp == programs.textured, wireframe);
    }
}

namespace {

// A frame of fewer triangles is drawn in a few milliseconds: sharing it
// would gain less than laying the two halves together costs.
constexpr std::size_t kShareTriangles = 200'000;

} // namespace

std::size_t SceneRenderer::shareSplit() const
{
    const auto triangles = [](const PartBatch &b) { return b.outside ? 0 : b.triangles; };
    std::size_t total = 0;
    for (const PartBatch &b : m_opaque)
        total += triangles(b);
    if (total < kShareTriangles)
        return m_opaque.size();
    std::size_t own = 0;
    for (std::size_t i = 0; i < m_opaque.size(); ++i) {
        if (2 * own >= total)
            return i;
        own += triangles(m_opaque[i]);
    }
    return m_opaque.size();
}

bool SceneRenderer::beginFrame(int pane, const PaneView &pv)
{
    m_lastDrawCalls = 0;
    m_lastSolidTriangles = 0;
    m_lastFramePieces = 0;
    m_lastFrameShared = false;
    if (!m_context || pv.width <= 0 || pv.height <= 0 || pane < 0 || pane >= kPaneCount)
        return false;
    m_pieces.begin(m_gl);
    return true;
}

void SceneRenderer::endParts()
{
    m_gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_gl.glBindTexture(GL_TEXTURE_BUFFER, 0);
    m_gl.glActiveTexture(GL_TEXTURE1);
    m_gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_gl.glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::endFrame()
{
    m_lastFramePieces = m_pieces.end();
    m_gl.glBindVertexArray(0);
    m_gl.glUseProgram(0);
    m_gl.glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::drawScene(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options)
{
    if (!beginFrame(pane, pv))
        return;
    ++g_sceneDraws;
    prepare(scene, options);

    const bool perspective = pane == kPerspectivePane;
    const FrameCamera frame = frameCamera(scene, pane, pv, options);
    const ViewRecord &view = frame.view;
    const Mat4 &viewProj = frame.viewProj;
    const bool wireframe = options.shading == Shading::Wireframe;
    orderBatches(pane, frame, wireframe);

    // The farther half of a large frame's opaque parts goes to the frame
    // share first, to be drawn while this context draws the rest.
    std::size_t own = m_opaque.size();
    if (m_frameShare && m_software) {
        const std::size_t split = shareSplit();
        if (split > 0 && split < m_opaque.size()) {
            // What the preparation put into shared objects reaches the other
            // context once this one has handed it to the driver.
            m_gl.glFlush();
            if (m_frameShare->start(scene, pane, pv, options, split))
                own = split;
        }
    }
    // Each half in smaller pieces: the two contexts hold together what the
    // frame drawn whole here held.
    const int alonePieces = m_pieces.trianglesPerPiece();
    if (own < m_opaque.size() && alonePieces > 0)
        m_pieces.setTrianglesPerPiece(FramePieces::kSharedTrianglesPerPiece);

    // The grids of this frame in one buffer.
    m_simple.clear();
    if (!perspective && options.grid)
        overlay::appendOrthoGrid(m_simple, pane, pv, view, options.gridInterval, options.gridColour,
                                options.axisColour);
    const int gridCount = int(m_simple.size());
    if (perspective && options.groundGrid)
        overlay::appendGroundGrid(m_simple, view, options.gridInterval);
    const int groundCount = int(m_simple.size()) - gridCount;
    uploadSimple();

    const Rgb bg = perspective ? scene.background : options.orthoBackground;
    m_gl.glViewport(0, 0, pv.width, pv.height);
    m_gl.glClearColor(bg.r, bg.g, bg.b, 1);
    m_gl.glDepthMask(GL_TRUE);
    m_gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_gl.glDisable(GL_CULL_FACE);
    m_gl.glDisable(GL_BLEND);

    // The perspective pane's picture, over its colour and under everything else.
    const Scene::BackgroundImage &back = scene.backgroundImage;
    if (perspective && back.useImage && !back.imageName.isEmpty()) {
        const QString path = options.resolveTexture ? options.resolveTexture(back.imageName) : back.imageName;
        if (!m_background)
            m_background = std::make_unique<BackgroundPicture>();
        m_background->draw(m_gl, path, back.fitMode, QSize(pv.width, pv.height));
    }

    // The orthographic grid lies under everything.
    if (gridCount > 0) {
        m_gl.glDisable(GL_DEPTH_TEST);
        m_simpleProgram->bind();
        m_gl.glBindVertexArray(m_simpleVao);
        drawSimple(GL_LINES, 0, gridCount, viewProj.m);
    }

    m_gl.glEnable(GL_DEPTH_TEST);
    m_gl.glDepthFunc(GL_LEQUAL);
    const PartPrograms programs = setUpParts(scene, pane, options, frame);
    if (wireframe)
        m_gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const std::span<const PartBatch> opaque(m_opaque);
    drawParts(programs, frame, opaque.first(own), wireframe);
    if (own < opaque.size()) {
        // The share's parts lie behind or among these: laid in by depth, as
        // if drawn after them here. A share that failed is drawn here.
        const FrameShare::Drawn drawn = m_frameShare->finish();
        m_lastFrameShared = drawn.colour != 0 && drawn.depth != 0
                            && mergeShare(drawn, wireframe,
                                          coveredPixels(opaque.subspan(own), viewProj, pv.width, pv.height));
        if (!m_lastFrameShared)
            drawParts(programs, frame, opaque.subspan(own), wireframe);
    }
    if (!m_transparent.empty()) {
        m_gl.glEnable(GL_BLEND);
        // The picture stays opaque: what shows through is what lies behind,
        // never the window or the image's alpha.
        m_gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        m_gl.glDepthMask(GL_FALSE);
        drawParts(programs, frame, m_transparent, wireframe);
        m_gl.glDepthMask(GL_TRUE);
        m_gl.glDisable(GL_BLEND);
    }
    endParts();

    // The ground grid hides behind the scene.
    if (groundCount > 0) {
        m_simpleProgram->bind();
        m_gl.glBindVertexArray(m_simpleVao);
        m_gl.glDepthMask(GL_FALSE);
        drawSimple(GL_LINES, gridCount, groundCount, viewProj.m);
        m_gl.glDepthMask(GL_TRUE);
    }

    endFrame();
    m_pieces.setTrianglesPerPiece(alonePieces);
}

void SceneRenderer::drawSceneShare(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
                                   std::size_t firstBatch)
{
    if (!beginFrame(pane, pv))
        return;
    prepare(scene, options);
    const FrameCamera frame = frameCamera(scene, pane, pv, options);
    const bool wireframe = options.shading == Shading::Wireframe;
    orderBatches(pane, frame, wireframe);

    m_gl.glViewport(0, 0, pv.width, pv.height);
    m_gl.glDepthMask(GL_TRUE);
    // Where nothing is drawn the depth target says so: 1, the far plane.
    const float none[4] = {0, 0, 0, 0}, far[4] = {1, 1, 1, 1};
    m_gl.glClearBufferfv(GL_COLOR, 0, none);
    m_gl.glClearBufferfv(GL_COLOR, 1, far);
    m_gl.glClear(GL_DEPTH_BUFFER_BIT);
    m_gl.glDisable(GL_CULL_FACE);
    m_gl.glDisable(GL_BLEND);
    m_gl.glEnable(GL_DEPTH_TEST);
    m_gl.glDepthFunc(GL_LEQUAL);
    const PartPrograms programs = setUpParts(scene, pane, options, frame, true);
    if (wireframe)
        m_gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    drawParts(programs, frame, std::span<const PartBatch>(m_opaque).subspan(std::min(firstBatch, m_opaque.size())),
              wireframe);
    endParts();
    endFrame();
}

bool SceneRenderer::bindShareTarget(int width, int height)
{
    if (!m_context || width <= 0 || height <= 0)
        return false;
    if (m_shareFramebuffer && (width != m_shareWidth || height != m_shareHeight))
        releaseShareTarget();
    if (!m_shareFramebuffer) {
        m_gl.glGenFramebuffers(1, &m_shareFramebuffer);
        m_gl.glGenTextures(1, &m_shareColour);
        m_gl.glGenTextures(1, &m_shareDepth);
        m_gl.glGenRenderbuffers(1, &m_shareDepthBuffer);
        // Read texel by texel: complete without mipmaps.
        for (const auto &[texture, format, layout, type] :
             {std::tuple{m_shareColour, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE}, {m_shareDepth, GL_R32F, GL_RED, GL_FLOAT}}) {
            m_gl.glBindTexture(GL_TEXTURE_2D, texture);
            m_gl.glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
            m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        m_gl.glBindTexture(GL_TEXTURE_2D, 0);
        // The depth test's own buffer, as the drawing framebuffers have it.
        m_gl.glBindRenderbuffer(GL_RENDERBUFFER, m_shareDepthBuffer);
        m_gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        m_gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
        m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_shareFramebuffer);
        m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_shareColour, 0);
        m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, m_shareDepth, 0);
        m_gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       m_shareDepthBuffer);
        const GLenum targets[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        m_gl.glDrawBuffers(2, targets);
        m_shareWidth = width;
        m_shareHeight = height;
        if (m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            releaseShareTarget();
            return false;
        }
    }
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_shareFramebuffer);
    return true;
}

void SceneRenderer::releaseShareTarget()
{
    if (!m_shareFramebuffer)
        return;
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_gl.glDeleteFramebuffers(1, &m_shareFramebuffer);
    m_gl.glDeleteTextures(1, &m_shareColour);
    m_gl.glDeleteTextures(1, &m_shareDepth);
    m_gl.glDeleteRenderbuffers(1, &m_shareDepthBuffer);
    m_shareFramebuffer = m_shareColour = m_shareDepth = m_shareDepthBuffer = 0;
    m_shareWidth = m_shareHeight = 0;
}

std::array<int, 4> SceneRenderer::coveredPixels(std::span<const PartBatch> batches, const Mat4 &viewProj, int width,
                                                int height)
{
    float lowX = 1, lowY = 1, highX = -1, highY = -1;
    for (const PartBatch &b : batches) {
        if (b.outside)
            continue;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p{corner & 1 ? b.worldBox.max.x : b.worldBox.min.x,
                         corner & 2 ? b.worldBox.max.y : b.worldBox.min.y,
                         corner & 4 ? b.worldBox.max.z : b.worldBox.min.z};
            const auto row = [&](int r) {
                return viewProj.at(r, 0) * p.x + viewProj.at(r, 1) * p.y + viewProj.at(r, 2) * p.z + viewProj.at(r, 3);
            };
            const float w = row(3);
            // A box reaching behind the eye may cover any pixel.
            if (!(w > 1e-6f))
                return {0, 0, width, height};
            const float x = row(0) / w, y = row(1) / w;
            lowX = std::min(lowX, x);
            lowY = std::min(lowY, y);
            highX = std::max(highX, x);
            highY = std::max(highY, y);
        }
    }
    if (lowX > highX)
        return {0, 0, 0, 0};
    // A pixel more on each side: what the rasteriser takes of an edge.
    const auto pixel = [](float ndc, int size, float round) {
        return std::clamp(int(std::floor((ndc + 1) * 0.5f * float(size) + round)), 0, size);
    };
    const int x0 = pixel(lowX, width, -1), y0 = pixel(lowY, height, -1);
    const int x1 = pixel(highX, width, 2), y1 = pixel(highY, height, 2);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SceneRenderer::mergeShare(const FrameShare::Drawn &drawn, bool wireframe, const std::array<int, 4> &pixels)
{
    if (!m_mergeProgram) {
        m_mergeProgram = std::make_unique<QOpenGLShaderProgram>();
        if (!m_mergeProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, shaders::kShareMergeVertex)
            || !m_mergeProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, shaders::kShareMergeFragment)
            || !m_mergeProgram->link()) {
            m_error = QStringLiteral("the shaders that lay a frame share in failed: %1").arg(m_mergeProgram->log());
            return false;
        }
        m_mergeProgram->bind();
        m_mergeProgram->setUniformValue("u_colour", 2);
        m_mergeProgram->setUniformValue("u_depth", 3);
        // The triangle comes from the vertex numbers: an array with no attributes.
        m_gl.glGenVertexArrays(1, &m_mergeVao);
    }
    if (!m_mergeProgram->isLinked())
        return false;
    // Each pixel the share drew passes the depth test as its parts drawn
    // after these would have: it takes the place of what lies behind it.
    m_gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_gl.glDisable(GL_CULL_FACE);
    m_gl.glEnable(GL_DEPTH_TEST);
    m_gl.glDepthFunc(GL_LEQUAL);
    m_gl.glDepthMask(GL_TRUE);
    m_gl.glActiveTexture(GL_TEXTURE2);
    m_gl.glBindTexture(GL_TEXTURE_2D, drawn.colour);
    m_gl.glActiveTexture(GL_TEXTURE3);
    m_gl.glBindTexture(GL_TEXTURE_2D, drawn.depth);
    m_mergeProgram->bind();
    m_gl.glBindVertexArray(m_mergeVao);
    m_gl.glEnable(GL_SCISSOR_TEST);
    m_gl.glScissor(pixels[0], pixels[1], pixels[2], pixels[3]);
    m_gl.glDrawArrays(GL_TRIANGLES, 0, 3);
    m_gl.glDisable(GL_SCISSOR_TEST);
    m_gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_gl.glActiveTexture(GL_TEXTURE2);
    m_gl.glBindTexture(GL_TEXTURE_2D, 0);
    m_gl.glActiveTexture(GL_TEXTURE0);
    if (wireframe)
        m_gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    return true;
}

void SceneRenderer::drawOverlays(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options)
{
    if (!m_context || pv.width <= 0 || pv.height <= 0 || pane < 0 || pane >= kPaneCount)
        return;
    prepare(scene, options);
    buildSelection(scene, options);
    const Mat4 viewProj = frameCamera(scene, pane, pv, options).viewProj;

    // Box edges, then handles and marks, in one buffer.
    m_simple.clear();
    for (const Aabb &box : m_selectionBoxes)
        overlay::appendBoxEdges(m_simple, box, drawColours::kHighlight);
    for (std::size_t i = 0; i < options.sensorBoxes.size(); ++i)
        overlay::appendBoxEdges(m_simple, options.sensorBoxes[i],
                                int(i) == options.selectedSensorBox ? drawColours::kHighlight : drawColours::kSensor);
    const int edgeCount = int(m_simple.size());
    if (options.handles)
        for (const Aabb &box : m_selectionBoxes)
            overlay::appendHandles(m_simple, box, viewProj, pv.width, pv.height, options.handleSwitches,
                                   drawColours::kHighlight);
    if (const Light *light = scene.lights().get(options.currentLight))
        overlay::appendLightMark(m_simple, light->record, m_sceneBox, viewProj, pv.width, pv.height);
    if (pane != kPerspectivePane && options.cameraMark)
        overlay::appendCameraMark(m_simple, scene.currentView, viewProj, pv.width, pv.height);
    const int handleCount = int(m_simple.size()) - edgeCount;
    if (m_simple.empty())
        return;
    uploadSimple();

    // Over everything: the selection shows through what lies before it.
    m_gl.glViewport(0, 0, pv.width, pv.height);
    m_gl.glDisable(GL_DEPTH_TEST);
    m_gl.glDisable(GL_CULL_FACE);
    m_gl.glDisable(GL_BLEND);
    m_simpleProgram->bind();
    m_gl.glBindVertexArray(m_simpleVao);
    drawSimple(GL_LINES, 0, edgeCount, viewProj.m);
    const Mat4 pixels = Mat4::ortho(0, float(pv.width), float(pv.height), 0, -1, 1);
    drawSimple(GL_TRIANGLES, edgeCount, handleCount, pixels.m);
    m_gl.glBindVertexArray(0);
    m_gl.glUseProgram(0);
}

void SceneRenderer::uploadSimple()
{
    if (m_simple.empty())
        return;
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_simpleVbo);
    // A new store each time: lines drawn earlier in the frame may still read the old one.
    m_gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_simple.size() * sizeof(ColourVertex)), m_simple.data(),
                      GL_STREAM_DRAW);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace qv
