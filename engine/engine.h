#pragma once
// The engine's state behind the flat functions: the open scene, the panes,
// the display unit, the selection the engine draws, and the caches that
// drawing and picking keep. One instance for the process.

#include "platform/colour_sample.h"
#include "render/draw_options.h"
#include "scene/object_backup.h"
#include "scene/object_buffer.h"
#include "scene/pane.h"
#include "scene/scene.h"
#include "scene/geometry_worker.h"
#include "scene/scene_picker.h"
#include "scene/style_pack.h"
#include "scene/units.h"

#include <QStringList>
#include <array>
#include <utility>
#include <vector>
#include <memory>
#include <optional>

namespace qv {

/// Where a pane's pictures go: the program's on-screen pane implements it.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    /// Draw the pane now (the engine's paint entry is called back inside).
    virtual void redraw() = 0;
};

struct EngineSelection {
    int part = -1;   ///< selected part, drawn with its handles
    int model = -1;  ///< group of the selected shape
    int shape = -1;  ///< selected shape within `model`
    HandleSwitches handles; ///< switches of the handles shown for the selection
    bool handlesShown = true;
};

/// The engine's plain settings and switches; all of them go back to these
/// defaults with Engine::reset().
struct EngineState {
    Vec3 orthoCentre{};    ///< centre shared by the orthographic panes
    float orthoScale = 20; ///< mm per pixel of the orthographic panes

    EngineSelection selection;
    int currentLevel = 0;
    int allocateLayer = 0;
    int gridMode = 0;           ///< odd = snapping on
    float gridInterval = 1000;  ///< mm
    int shadingMode = 1;        ///< 0 flat, 1 smooth, 2 wireframe
    int textureMode = 1;        ///< 1 textures drawn
    /// The orthographic panes' background, grid, axis and line colours as
    /// 0x00BBGGRR (the line colour is the one the program paints their
    /// captions and axis arrows with).
    int orthoBackColour = 0xF0F0F0;
    int gridColour = 0xCCCCCC;
    int axisColour = 0x737373;
    int orthoForeColour = 0x000000;

    // ---- environment switches
    int partsDispMode = 0;      ///< levels hidden by the program: 0 drawn, 1 translucent, 2 not drawn
    int forceModulation = 0;    ///< non-zero: textures are always modulated by the colour
    int useDrawFactor = 0;      ///< the graphics library's draw-factor switch
    int forceTrueColor = 0;     ///< non-zero: textures keep their full colour depth
    int reusePixelFormat = 0;   ///< non-zero: one pixel format is shared by every pane
    int baseSizeMode = 1;       ///< 1: the base size follows the grid interval
    float baseSize = 1000;      ///< mm; the size new shapes are measured against
    float unitDegree = 15;      ///< degrees; the step of rotation drags and keys
    int walkWallMode = 1;       ///< 1: walls stop the walking eye, 0: it passes through
    int walkHeightMode = 1;     ///< how the walking eye's height follows floors
    float eyeHeight = 1500;     ///< mm; the walking eye above the floor
    float stepThreshold = 450;  ///< mm; the highest step the walking eye climbs
    int levelOfDetail = 0;      ///< the level-of-detail number, passed through
    int partsDrawDepth = 0;     ///< levels of parts drawn below the editing level; 0 all
    int dragMode = 0;           ///< non-zero while the mouse drags in a pane or a walk key is held
    int messageSwitch = 1;      ///< the program's message switch (Qvi_SetMessageSwitch); the engine shows no messages
    /// The perspective pane's depth range (lengths in mm), its fog, and the
    /// scales of the lights' ambient and own light in every pane. They
    /// belong to the run, not to a document: a new scene keeps them.
    ViewRange viewRange;
    Fog fog;
    LightScales lightScales;
    /// The current view as the first camera turn of a drag found it (the
    /// turn is measured from the press); forgotten when the drag ends.
    std::optional<ViewRecord> cameraTurnStart;
    /// Non-zero while the orthographic panes show the perspective pane's
    /// camera (Qvi_SetCameraMode): the view dialogs edit it there.
    int cameraMode = 0;
    /// The look-around of a walk play-back (Qvi_SetPanning), degrees: the
    /// perspective pane looks this far down and to the left of the current
    /// view, which itself stays as the path sets it.
    float panTilt = 0;
    float panTurn = 0;
    /// The pacing of the walking steps: the frame time of the frame the last
    /// one ran in (none before the first) and the nominal frames that frame
    /// stands for, shared by every step within it.
    std::optional<double> walkFrameTime;
    float walkFrames = 1;
    /// Display switches that actions changed during the walk-through, each
    /// part with the switch it had before the first change; Qvi_SetPartsDisp
    /// (-1) puts them back.
    std::vector<std::pair<int, bool>> actionDisplayJournal;
    /// Where the walking eye stood towards the level's sensors at the last
    /// Qvi_CheckSensor.
    SensorWatch sensorWatch;
    /// Non-zero while the sensor editor is open: the panes outline the
    /// editing level's sensors (Qvi_SetSensorDefineMode).
    int sensorDefineMode = 0;
    /// The sensor of the editing level the editor has selected, -1 none.
    int selectedSensor = -1;

    /// Positions of the Top/Next enumerations.
    struct Cursors {
        int topPart = -1;
        int colour = -1;
        int light = -1;
        int view = -1;
        int walkPath = -1; ///< a walk path's handle
        int unloadedTexture = -1;
        int hit = -1;
    } cursors;
    /// Every hit of the last pick, nearest first.
    std::vector<SceneHit> lastHits;

    /// The copy that cut, copy and paste work with; it outlives the scene.
    ObjectBuffer objectBuffer;
    /// One-step undo of an object's offsets and materials; forgotten with the scene.
    ObjectBackups backups;
    /// The last style pack's conversion of the scene's materials, for its undo; forgotten with the scene.
    std::optional<MaterialConversion> lastMaterialConversion;
    /// The light the light commands act on, -1 none; back to -1 with the scene.
    int currentLight = -1;
    /// The colour the colour commands and samples act on, -1 none; back to -1 with the scene.
    int currentColour = -1;
    /// The house line of the last wizard script read (Qvi_LoadWizardScript); none
    /// when it had none or failed.
    std::optional<HouseInfo> houseInfo;
    /// The colour-sample calls' target and values; they outlive the scene.
    ColourSampleState colourSample;
};

class Engine : public EngineState {
public:
    static Engine &instance();
    /// Back to a fresh engine (new empty scene, default panes and unit).
    void reset();

    Scene &scene() { return *m_scene; }
    /// Replaces the open scene (a new document, a whole document or script
    /// read). Its deleted objects go with it; so do the backups, the current
    /// light and the selection. The object buffer stays.
    void replaceScene(std::unique_ptr<Scene> scene);

    // ---- units
    int unit() const { return m_unit; }
    void setUnit(int code) { m_unit = (code >= 0 && code <= 4) ? code : 0; }
    double mmPerUnit() const { return millimetresPerUnit(m_unit); }
    float toMm(float v) const { return float(v * mmPerUnit()); }
    float fromMm(float v) const { return float(v / mmPerUnit()); }
    Vec3 toMm(const Vec3 &v) const { return v * float(mmPerUnit()); }
    Vec3 fromMm(const Vec3 &v) const { return v / float(mmPerUnit()); }

    // ---- panes: the three orthographic panes share one centre and one
    // scale; every pane has its own pixel size.
    /// The view of pane i as drawing and picking use it.
    PaneView paneView(int i) const;
    void setPaneSize(int i, int width, int height);
    DrawTarget *&drawTarget(int i) { return m_targets[i]; }
    static bool validPane(int i) { return i >= 0 && i < kPaneCount; }

    /// Search path lists for textures and other files referred to by name.
    std::array<QStringList, 4> searchPaths;

    /// Full path of a file referred to by name: the name itself when it
    /// exists, else the first search folder (list 0, then 1) that holds it;
    /// empty when none does.
    QString resolveFile(const QString &name) const;

    /// Ray casts against the open scene, rebuilt when the scene changes.
    ScenePicker &picker();
    /// Makes the picking geometry of a scene just read on threads of its own.
    GeometryWorker &geometryWorker() { return m_geometryWorker; }

private:
    Engine();
    ~Engine();
    GeometryWorker m_geometryWorker;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<ScenePicker> m_picker;
    std::array<std::array<int, 2>, kPaneCount> m_paneSizes{};
    std::array<DrawTarget *, kPaneCount> m_targets{};
    int m_unit = 0;
};

inline Engine &engine() { return Engine::instance(); }

/// A search folder as folders are compared: blanks around it, "." and ".."
/// steps and a closing separator taken away, its case kept (file systems
/// here tell case apart). Empty for a blank folder.
QString normalisedFolder(const QString &folder);

} // namespace qv
