#pragma once
// Whole drops against the real engine: the four panes 400 x 300 pixels, the
// orthographic panes centred on the origin at 10 units a pixel, and hooks
// that record what the drops ask of the window and the other subsystems.
// Every file lives in the test's own temporary folder.

#include "dxf_square_face.h"
#include "recording_program_requests.h"
#include "engine.h"
#include "io/scene_file.h"
#include "panes/drops.h"
#include "panes/pane_surface.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

/// Message boxes answered OK, recorded.
class RecordingMessages : public sora::MessagePresenter {
public:
    struct Shown {
        QString title, text;
        Icon icon;
        Buttons buttons;
    };
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        shown.push_back({title, text, icon, buttons});
        return Answer::Ok;
    }
    std::vector<Shown> shown;
};

/// What the drops told the window and the other subsystems, and the answers they get.
struct DropRecorder {
    // answers
    int programState = 1;
    bool partsWindowShown = false;
    bool wallOpening = false;
    int naviPlacementMode = 0;
    int colourTargetLevel = 0;
    /// PickDropTarget: the part it selects (-1: nothing hit).
    int pickedPart = -1;
    /// loadColourFile: the colour every colour file holds (none: unreadable).
    std::optional<std::pair<qv::ColourRecord, QString>> colourFile;
    bool textureApplied = true;
    bool materialHooks = true;

    // records
    QStringList status;
    std::vector<int> states;
    int refreshes = 0;
    int deselects = 0;
    int beeps = 0;
    int unloadedTextureClears = 0;
    int browserDragStarts = 0;
    std::vector<int> paletteKinds;
    QStringList imported;
    QStringList texturesApplied;
    QStringList stylePacks; ///< "exterior:" or "interior:" + folder + name
};

class DropTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        resetScene();
        context = std::make_unique<sora::ProgramContext>();
        context->state.g_TempFolder = folder() + QStringLiteral("/run-temp");
        QDir().mkpath(context->state.g_TempFolder);
        drops = std::make_unique<sora::PaneDrops>(*context, messages, hooks());
    }

    /// A fresh, empty scene and the panes as the tests see them.
    static void resetScene()
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
    }

    QString folder() const { return m_dir.path(); }
    QString pathOf(const QString &name) const { return folder() + u'/' + name; }

    /// A part under `parent` at `at`, holding one cuboid of `size` centred on `shapeAt`.
    static int addCuboidPart(int parent, const QString &name, Vector3 at, Vector3 size = {1000, 1000, 1000},
                             Vector3 shapeAt = {})
    {
        const int part = Qvi_CreateChildParts(parent);
        QString n = name;
        Qvi_SetPartsName(part, n);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Qvi_SetShapeOffset(model, shape, shapeAt, rot, size);
        return part;
    }

    /// An empty layer part under `parent` at `at`, turned by `rotation`.
    static int addLayer(int parent, const QString &name, Vector3 at, Vector3 rotation = {})
    {
        const int part = Qvi_CreateChildParts(parent);
        QString n = name;
        Qvi_SetPartsName(part, n);
        Vector3 one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rotation, one);
        return part;
    }

    /// Writes a part file `fileName` (in `subfolder` of the test's folder)
    /// whose top part is named `rootName`: a 600 x 400 x 300 cuboid whose box
    /// is not centred on the part's origin, optionally dressed with the
    /// texture image `texture`, an image already beside the file that the
    /// file names without a folder. The open scene is empty again afterwards.
    QString writePartFile(const QString &fileName, const QString &rootName = QStringLiteral("ルート"),
                          const QString &texture = QString(), const QString &subfolder = QStringLiteral("parts"))
    {
        resetScene();
        QDir().mkpath(pathOf(subfolder));
        const int part = addCuboidPart(0, rootName, {250, -80, 40}, {600, 400, 300}, {100, 50, 150});
        if (!texture.isEmpty()) {
            Qvi_SetSearchPath(0, 0, pathOf(subfolder));
            const int tex = Qvi_CreateTexture(texture);
            Qvi_DeleteSearchPath(0, 0);
            EXPECT_GE(tex, 0);
            EXPECT_EQ(Qvi_SetShapeTexture(Qvi_GetPartsModelIndex(part), 0, tex), 0);
        }
        const QString path = pathOf(subfolder + u'/' + fileName);
        QString error;
        EXPECT_TRUE(qv::saveSceneFile(path, QImage(), qv::engine().scene(), part, QString(), 0, &error))
            << error.toStdString();
        resetScene();
        return path;
    }

    /// A DXF file with one 3D face, a 1000 x 1000 square from (x, y, 0) in millimetres.
    QString writeDxf(const QString &fileName, double x, double y)
    {
        QFile f(pathOf(fileName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DxfSquareFace(x, y, 1000));
        return pathOf(fileName);
    }

    /// Any file with these bytes.
    QString writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile f(pathOf(fileName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pathOf(fileName);
    }

    /// A BMP image of that size.
    QString writeImage(const QString &relativePath, int width, int height)
    {
        const QString path = pathOf(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    /// The drag data of files from the file manager.
    static std::unique_ptr<QMimeData> filesData(const QStringList &paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }

    /// The drag data of a palette item.
    static std::unique_ptr<QMimeData> paletteData(const QString &payload)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(sora::kPaletteItemMimeType), payload.toUtf8());
        return data;
    }

    /// Drops `data` at pixel (x, y) of `pane`.
    bool dropAt(int pane, float x, float y, const QMimeData &data) { return drops->drop(pane, QPointF(x, y), data); }

    /// The parts below `part`, by name, depth first.
    static QStringList partNames(int part = 0)
    {
        QStringList names;
        for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i) {
            const int child = Qvi_GetChildPartsIndex(part, i);
            QString name;
            Qvi_GetPartsName(child, name);
            names << name << partNames(child);
        }
        return names;
    }

    /// The world box of a part: its box in its parent's space carried into
    /// the world through every part above it.
    static std::pair<Vector3, Vector3> worldBox(int part)
    {
        Vector3 min, max;
        Qvi_GetPartsBoundary(part, 0, min);
        Qvi_GetPartsBoundary(part, 1, max);
        qv::Mat4 parent;
        Qvi_GetPartsWorldMatrix(Qvi_GetParentPartsIndex(part), parent);
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p = parent.transformPoint(
                {corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z});
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis] = std::min(lo[axis], p[axis]);
                hi[axis] = std::max(hi[axis], p[axis]);
            }
        }
        return {lo, hi};
    }

    /// The program's requests written into the recorder.
    class RecorderRequests : public sora::test::RecordingProgramRequests {
    public:
        explicit RecorderRequests(DropTest &f) : m_f(f) {}
        int programState() const override { return m_f.rec.programState; }
        void SetProgramState(int state) override
        {
            m_f.rec.states.push_back(state);
            m_f.rec.programState = state;
        }
        void ShowStatusMessage(const QString &text) override { m_f.rec.status << text; }
        void RefreshPanes() override { ++m_f.rec.refreshes; }
        void Prt_Deselect() override
        {
            ++m_f.rec.deselects;
            sora::WorkingState &st = m_f.context->state;
            st.g_SelectedParts = st.g_SelectedModel = st.g_SelectedShape = -1;
        }
        bool partsWindowShown() const override { return m_f.rec.partsWindowShown; }
        bool wallOpeningMode() const override { return m_f.rec.wallOpening; }

    private:
        DropTest &m_f;
    };

    sora::PaneDropHooks hooks()
    {
        DropRecorder &r = rec;
        sora::PaneDropHooks h(program);
        h.MessageBeep = [&r] { ++r.beeps; };
        h.PickDropTarget = [this](int, float, float, int) {
            context->state.g_SelectedParts = rec.pickedPart;
            return sora::DropPickResult{rec.pickedPart >= 0, -1};
        };
        h.PickTextureDropTarget = [&r](int, float, float, const QString &path, bool picksTarget) {
            r.texturesApplied << path + (picksTarget ? QStringLiteral(" pick") : QStringLiteral(" selection"));
            return r.textureApplied;
        };
        // Leaving an armed creation disarms it, as the creation controller does.
        program.partRequests.onCall = [this](const QString &call) {
            if (call.startsWith(QLatin1String("Mai_CancelModelCreate")))
                context->state.g_PendingCreateKind = -1;
        };
        h.showPaletteKind = [this](int kind) {
            rec.paletteKinds.push_back(kind);
            program.paletteRequests.kind = kind;
        };
        h.naviPlacementMode = [&r] { return r.naviPlacementMode; };
        h.ImportFileToUserPalette = [&r](const QString &url, int, float, float) { r.imported << url; };
        h.FileSelectForm_Dragstart = [&r] { ++r.browserDragStarts; };
        h.colourTargetLevel = [&r] { return r.colourTargetLevel; };
        h.loadColourFile = [&r](const QString &, int, qv::ColourRecord &record, QString &name) {
            if (!r.colourFile)
                return false;
            record = r.colourFile->first;
            name = r.colourFile->second;
            return true;
        };
        auto stylePack = [&r](const char *side) {
            return [&r, side](const QString &folder, const QString &name) {
                if (!r.materialHooks)
                    return false;
                r.stylePacks << QString::fromLatin1(side) + u':' + folder + name;
                return true;
            };
        };
        h.setExteriorMaterial = stylePack("exterior");
        h.setInteriorMaterial = stylePack("interior");
        h.ClearUnloadedTextures = [&r] { ++r.unloadedTextureClears; };
        return h;
    }

    /// What the drops asked of the parts, their levels and layers, and the answers they get.
    sora::test::RecordingPartRequests &parts() { return program.partRequests; }

    DropRecorder rec;
    RecorderRequests program{*this};
    RecordingMessages messages;
    std::unique_ptr<sora::ProgramContext> context;
    std::unique_ptr<sora::PaneDrops> drops;

private:
    QTemporaryDir m_dir;
};
