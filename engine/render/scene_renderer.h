#pragma once
// Draws a scene into the current OpenGL framebuffer for one of the four panes.
//
// The renderer keeps its GPU resources in the context that is current when
// initialize() runs: a table of the scene's colours, the textures by file
// path, and one vertex array pointed at each instance group's vertex/index
// buffers in turn. The buffers (shared by every part that draws the group, rebuilt
// only when the group's geometry changes) are held once for all contexts of
// the share group (SharedModelBuffers). Every call must happen with that
// context current.

#include "draw_options.h"
#include "frame_memory.h"
#include "frame_share.h"
#include "overlay_geometry.h"
#include "shared_model_buffers.h"
#include "scene/pane.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QOpenGLContext;
class QOpenGLShaderProgram;

namespace qv {

class BackgroundPicture;
class Model;
class Shape;
class Scene;
struct PartPlacement;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer &) = delete;
    SceneRenderer &operator=(const SceneRenderer &) = delete;

    /// Binds the renderer to the current context and builds its shaders.
    /// False (see errorString()) when no context is current or it offers
    /// less than OpenGL 3.3 core.
    bool initialize();
    bool isInitialized() const { return m_context != nullptr; }
    /// True when the context draws in software (llvmpipe and the like), from
    /// initialize().
    bool softwareRenderer() const { return m_software; }
    QString errorString() const { return m_error; }

    /// Draws the pane into the bound framebuffer, at pv.width x pv.height
    /// pixels from its lower left corner: background, grid, the displayed
    /// parts, the selection box and its handles. Does nothing before a
    /// successful initialize(). The same as drawScene() then drawOverlays().
    void draw(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options);
    /// Draws what lies under the overlays: background, grids and the
    /// displayed parts.
    void drawScene(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options);
    /// Another context that draws the farther half of the opaque parts of
    /// drawScene()'s large frames beside this one (FrameShare); null: every
    /// frame is drawn here alone. The picture is the same either way.
    void setFrameShare(FrameShare *share) { m_frameShare = share; }
    /// Whether the last drawScene() had part of its parts drawn by the frame share.
    bool lastFrameShared() const { return m_lastFrameShared; }
    /// Draws into the bound framebuffer, over a cleared depth, the opaque
    /// parts of the frame drawScene() draws of the pane, from the
    /// `firstBatch`-th on in its order: another renderer's frame share.
    void drawSceneShare(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
                        std::size_t firstBatch);
    /// Binds, made at that size when it is not, the framebuffer a frame share
    /// is drawn into: its colour and each pixel's depth (a float) are
    /// textures the share group's other contexts read (shareTarget()); false
    /// when it cannot be made.
    bool bindShareTarget(int width, int height);
    FrameShare::Drawn shareTarget() const { return {m_shareColour, m_shareDepth}; }
    /// Draws over what is in the framebuffer what may change while the scene
    /// and the view stay: the selection's box and handles, the sensors'
    /// boxes, the current light's and the camera's marks. They need no depth:
    /// over a kept picture of drawScene() they give what draw() gives.
    void drawOverlays(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options);
    /// A number that stays the same while drawScene() would draw the same
    /// picture (prepares the scene as draw() does first); 0 before
    /// initialize().
    std::uint64_t sceneKey(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options);
    /// How many times drawScene() ran on any renderer of the process.
    static std::uint64_t sceneDrawsEverywhere();
    /// Makes what draw() needs of the scene and the options, as draw() does
    /// first: the model buffers, the parts' batches and the selection's
    /// boxes. Afterwards draw() of the same scene and options on any
    /// renderer of the share group only reads the scene (PaneDrawThreads).
    void prepareScene(const Scene &scene, const DrawOptions &options);
    /// Triangles of the parts the last prepared scene draws, in all passes.
    std::size_t preparedTriangles() const { return m_preparedTriangles; }

    /// Forgets the loaded images (e.g. after the search paths changed); they
    /// are loaded again when next drawn.
    void invalidateTextures();

    /// Frees every GPU resource; the owning context must be current. Also
    /// done by the destructor when that context is current then.
    void releaseResources();

    /// Draw calls issued for the scene's triangles by the last draw().
    int lastDrawCalls() const { return m_lastDrawCalls; }
    /// Triangles of closed solids that the last draw() drew without their
    /// faces turned away, the solids being seen from outside.
    int lastSolidTriangles() const { return m_lastSolidTriangles; }
    /// Whether closed solids seen from outside lose their faces turned away
    /// (on from the start; off draws them whole, the same picture, slower).
    void setClosedSolidCulling(bool on) { m_solidCulling = on; }
    /// The pieces the last draw() handed its triangles over in (FramePieces).
    int lastFramePieces() const { return m_lastFramePieces; }
    /// Triangles per piece of a frame: FramePieces::kSoftwareTrianglesPerPiece
    /// on a software renderer, else 0 (the frame whole), from initialize().
    void setTrianglesPerPiece(int triangles) { m_pieces.setTrianglesPerPiece(triangles); }
    int trianglesPerPiece() const { return m_pieces.trianglesPerPiece(); }
    /// Instance groups with buffers on the GPU now.
    int cachedModelCount() const;

private:
    struct ModelBuffers;
    struct PartBatch;
    struct Range;
    struct SceneProgram;
    struct FrameLights;
    struct ModelSizes;

    struct FrameCamera {
        ViewRecord view; ///< the current view, panned for the perspective pane
        PaneCamera camera;
        Mat4 viewProj;
        Vec3 forward;
    };
    FrameCamera frameCamera(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options) const;
    /// Starts a frame's counts and pieces; false when the pane cannot be drawn.
    bool beginFrame(int pane, const PaneView &pv);
    /// The state the parts' passes leave, back to what the rest expects.
    void endParts();
    void endFrame();
    /// The programs a frame draws its parts with (null: none, or it failed).
    struct PartPrograms {
        SceneProgram *plain = nullptr, *textured = nullptr;
        SceneProgram *plainGiven = nullptr, *texturedGiven = nullptr;
    };
    /// Marks the batches the frame's view does not reach or sees from
    /// outside, and orders the opaque ones as the frame draws them: nearer
    /// first in the perspective pane, else as prepared.
    void orderBatches(int pane, const FrameCamera &frame, bool wireframe);
    /// Lights, fog and programs of a frame that draws parts (`shareDepth`:
    /// as a frame share, writing each pixel's depth too); binds the colour table.
    PartPrograms setUpParts(const Scene &scene, int pane, const DrawOptions &options, const FrameCamera &frame,
                            bool shareDepth = false);
    void drawParts(const PartPrograms &programs, const FrameCamera &frame, std::span<const PartBatch> batches,
                   bool wireframe);
    /// Where drawScene() hands the rest of its opaque parts to the frame
    /// share: about half their triangles drawn here, the nearer ones.
    std::size_t shareSplit() const;
    /// The pixels of a frame of `width` x `height` the batches can cover,
    /// seen through `viewProj`: x, y (from the lower left), width, height.
    static std::array<int, 4> coveredPixels(std::span<const PartBatch> batches, const Mat4 &viewProj, int width,
                                            int height);
    /// Lays what the frame share drew in `pixels` (coveredPixels) under
    /// what this frame drew nearer, by depth.
    bool mergeShare(const FrameShare::Drawn &drawn, bool wireframe, const std::array<int, 4> &pixels);
    void releaseShareTarget();
    /// Hands m_simple to the lines' buffer.
    void uploadSimple();
    bool buildSimpleProgram();
    /// The program for the shading mode, texturing and lights; `looks`: one
    /// that takes the parts' draw types (only while some part needs it);
    /// `drawColour`: one given the colour of each draw (where the vertices
    /// are lit: SceneProgramKey::drawColour); `shareDepth`: one that also
    /// writes each pixel's depth (a frame share's, SceneProgramKey::shareDepth).
    SceneProgram *sceneProgram(int mode, bool textured, const FrameLights &lights, bool looks, int fog = 0,
                               bool drawColour = false, bool shareDepth = false);
    void prepare(const Scene &scene, const DrawOptions &options);
    bool modelsChanged(const Scene &scene) const;
    const ModelBuffers *ensureModel(const Scene &scene, int index);
    /// Brings group `index`'s shared buffers to the group's revision: the
    /// buffers of a group of equal content, else its own filled.
    void uploadModel(int index, const Model &model);
    void fillModel(const Model &model, SharedModelBuffers::Entry &buffers);
    static ModelSizes modelSizes(const Model &model);
    /// Writes the group's vertices and indices (as modelSizes counts them)
    /// and answers which shapes close a solid; reads only the group, whose
    /// unit meshes must be made: safe on a worker thread.
    static std::vector<char> fillModelBuffers(const Model &model, void *vertices, void *indices);
    /// A buffer made anew with room for `bytes`, mapped for writing; null
    /// when it has no bytes or the driver does not map it.
    void *mapNewBuffer(unsigned buffer, std::size_t bytes);
    /// Ends a mapping; false when the driver lost what was written.
    bool unmapBuffer(unsigned buffer);
    /// Uploads the groups of the parts to be drawn that have no current
    /// buffers, made ready on several threads, when they are many.
    void uploadWaitingModels(const Scene &scene, const std::vector<PartPlacement> &placements);
    void bindModel(ModelBuffers &buffers, const SharedModelBuffers::Entry &shared);
    /// Points the bound m_modelVao at a group's buffers.
    void pointModelArray(unsigned vbo, unsigned ibo);
    void freeModel(ModelBuffers &buffers);
    void uploadMaterials(const Scene &scene);
    unsigned textureFor(const Scene &scene, int textureIndex, const DrawOptions &options);
    void appendPartBatches(const Scene &scene, int partIndex, const PartPlacement &placement,
                           const DrawOptions &options);
    /// Appends the range of triangles [begin, end) drawn with texture
    /// `textureIndex` (-1 none) when it belongs to the pass (with or without
    /// an image), merged into the previous range of the sweep from `first`
    /// on when they look alike and touch.
    /// `closed`: the shape closes a solid (enclosesSolidOutward).
    /// `row`: the colour table row its triangles take.
    void appendRange(const Scene &scene, const Shape &shape, bool closed, int textureIndex, int row,
                     std::uint32_t begin, std::uint32_t end, int indexBytes, bool texturedPass, int first,
                     const DrawOptions &options);
    static bool hasFaceTextures(const Scene &scene, const Shape &shape);
    /// Some picture the shape is drawn with lets black through.
    static bool letsBlackThrough(const Scene &scene, const Shape &shape, int partTexture);
    void buildSelection(const Scene &scene, const DrawOptions &options);
    /// The frame's lights, scaled; `orthographic` panes keep a floor of light.
    void collectLights(const Scene &scene, const Vec3 &viewForward, bool orthographic, const LightScales &scales);
    /// The fog uniforms of this frame (u_fog, u_fogColour) for `fog` over
    /// `depth` in the colour `colour`.
    void setFrameFog(const Fog &fog, const DepthRange &depth, const Rgb &colour);
    void bindSceneProgram(SceneProgram &program, const Mat4 &viewProj, const PaneCamera &camera,
                          const Vec3 &viewForward);
    /// `wireframe`: the pane draws everything as edges (else only wireframe
    /// parts). Parts whose draws each take one colour row draw with `given`
    /// (bound last), the others with `lookedUp`; the same program when
    /// there is one only.
    void drawBatches(std::span<const PartBatch> batches, const SceneProgram &lookedUp, const SceneProgram &given,
                     bool textured, bool wireframe);
    void drawSimple(unsigned mode, int first, int count, const float *matrix);

    QOpenGLFunctions_3_3_Core m_gl;
    QOpenGLContext *m_context = nullptr;
    SharedModelBuffers *m_shared = nullptr;
    QString m_error;

    std::vector<std::unique_ptr<SceneProgram>> m_programs;
    std::unique_ptr<FrameLights> m_lights;
    float m_fog[4] = {0, 1, 0, 0};  ///< u_fog of this frame
    float m_fogColour[3] = {0, 0, 0};
    std::unique_ptr<QOpenGLShaderProgram> m_simpleProgram;
    int m_simpleMatrix = -1;
    /// The perspective pane's picture, made at its first use.
    std::unique_ptr<BackgroundPicture> m_background;

    // Instance groups by model index.
    std::vector<ModelBuffers> m_models;

    // The colour table: row 0 the default colour, row i + 1 the scene's colour i.
    unsigned m_materialBuffer = 0, m_materialTexture = 0;
    int m_materialRows = 0;
    bool m_anyReflection = true; ///< some colour has a reflection (specular) colour
    bool m_anyEmission = true;   ///< some colour gives off light (an emission colour)
    std::vector<float> m_materialData;

    struct TextureEntry {
        unsigned id = 0; ///< 0: the image could not be loaded
    };
    QHash<QString, TextureEntry> m_textures;
    std::vector<unsigned> m_textureByIndex;    ///< per scene texture index, for this draw list
    std::vector<signed char> m_textureResolved;

    // The draw list, rebuilt when the scene or the options it depends on change.
    std::vector<PartBatch> m_opaque, m_transparent;
    std::vector<Range> m_ranges;
    bool m_anyTextured = false;
    bool m_anyBlackThrough = false; ///< some drawn texture lets black through
    bool m_anySeal = false;         ///< some drawn texture is a seal
    bool m_anyLook = false; ///< some part is drawn otherwise than as it is (a draw type)
    std::uint64_t m_preparedRevision = 0;
    std::uint64_t m_sceneGeneration = 0; ///< moves whenever the draw list is made anew
    std::size_t m_preparedTriangles = 0;
    bool m_software = false;
    bool m_preparedTextures = false;
    Aabb m_sceneBox;

    // Selection box, cached with the revision and selection it belongs to.
    std::uint64_t m_selectionRevision = 0;
    int m_selectionKey[3] = {-2, -2, -2};
    std::vector<Aabb> m_selectionBoxes;

    // Grids, box edges and handles, refilled per frame without reallocating.
    std::vector<ColourVertex> m_simple;
    unsigned m_simpleVao = 0, m_simpleVbo = 0;
    unsigned m_modelVao = 0; ///< every group's triangles, pointed at its buffers when drawn

    int m_lastDrawCalls = 0;
    int m_lastSolidTriangles = 0;
    int m_lastFramePieces = 0;
    FramePieces m_pieces;
    bool m_solidCulling = true;

    FrameShare *m_frameShare = nullptr;
    bool m_lastFrameShared = false;
    std::unique_ptr<QOpenGLShaderProgram> m_mergeProgram; ///< made at the first share laid in
    unsigned m_mergeVao = 0;
    // The framebuffer of this renderer's frame shares, when it draws them.
    unsigned m_shareFramebuffer = 0, m_shareColour = 0, m_shareDepth = 0, m_shareDepthBuffer = 0;
    int m_shareWidth = 0, m_shareHeight = 0;
};

} // namespace qv
