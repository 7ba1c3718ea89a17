// Whole drops on the panes against the real engine: part files landing at
// the drop point (also in a layer with an offset of its own), naming after
// the file, DXF files, failed reads leaving the scene as it was, files from
// the file manager, textures, colours and style packs.

#include "drop_fixture.h"

#include <ostream>
#include <string>

namespace sora {
namespace {

// Compares by axis so that a failure names the coordinate that is off. Half a unit leaves room for
// float rounding and is still a twentieth of a pixel in the orthographic panes.
void expectNear(const Vector3 &actual, const Vector3 &expected, float eps = 0.5f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Pixels of the orthographic panes (centre 0, 10 units a pixel):
// top pane (300, 50) is (1000, 1000) over the table, (50, 250) is (-1500, -1000) on the bare floor;
// front pane (50, 50) is x -1500, z 1000, beside the table.

enum class Parent { Root, FloorLayer, CurrentLevel, TurnedLevel };

struct LandingCase {
    std::string name;
    int pane;
    // Pixels from the top left corner of a 400 x 300 pane, so a larger y lies lower in the scene:
    // y 50 is +1000 and y 250 is -1000.
    float x, y;
    Parent parent;
    // Given in world space, which is why rows with the same pixel share one value whatever parent
    // they use.
    Vector3 expectedMin; ///< the new part's world box minimum (the box is 600 x 400 x 300)
};
std::ostream &operator<<(std::ostream &os, const LandingCase &c) { return os << c.name; }

// DropTest is already a testing::Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class PartDropLanding : public DropTest, public testing::WithParamInterface<LandingCase> {};

TEST_P(PartDropLanding, AtTheDropPoint)
{
    const LandingCase &c = GetParam();
    // Must come before the scene is built: writePartFile empties the scene before and after
    // saving, and would take the table and the layers with it.
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    // The table fills 0 to 2000 in x and y and 0 to 700 in z, so a drop over it from the top pane
    // lands at height 700.
    addCuboidPart(0, QStringLiteral("机"), {1000, 1000, 350}, {2000, 2000, 700});
    const int layer = addLayer(0, QStringLiteral("2階"), {3000, 2000, 500});
    int parent = 0;
    if (c.parent == Parent::FloorLayer) {
        // In layer mode 1 the parent is the allocation part; the other rows leave the mode alone
        // and take the current level.
        parts().layerMode = 1;
        parts().allocationPart = layer;
        parent = layer;
    } else if (c.parent == Parent::CurrentLevel) {
        context->state.g_CurrentLevel = layer;
        parent = layer;
    } else if (c.parent == Parent::TurnedLevel) {
        // The layer above is not turned, so this one sits at (2500, 2800, 500) in the world and is
        // turned by 90 degrees. A drop that forgot to carry the point through both parents would
        // miss by thousands of units.
        const int turned = addLayer(layer, QStringLiteral("寝室"), {-500, 800, 0}, {0, 0, 90});
        context->state.g_CurrentLevel = turned;
        parent = turned;
    }

    ASSERT_TRUE(dropAt(c.pane, c.x, c.y, *filesData({file})));

    const int part = context->state.g_SelectedParts;
    // Part 0 is the root and -1 means no selection, so a value above 0 is needed before the part
    // is asked for its parent and box.
    ASSERT_GT(part, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), parent);
    const auto [min, max] = worldBox(part);
    expectNear(min, c.expectedMin);
    // Holds for the turned level too: the box stays 600 along the world's x axis instead of 400,
    // so the part does not turn with its parent.
    expectNear(max - min, {600, 400, 300});
}

// The minimum is the drop point less half the box on the two axes of the pane. Pixel (50, 250) is
// (-1500, -1000), less 300 and 200 gives (-1800, -1200), standing at 0. Over the table (1000,
// 1000) gives (700, 800) at height 700. In the front pane z 1000 less 150 gives 850, and the depth
// of 400 in front of the plane y = 0 gives -400.
INSTANTIATE_TEST_SUITE_P(
    Roads, PartDropLanding,
    testing::Values(LandingCase{"TopPaneOnTheFloor", 2, 50, 250, Parent::Root, {-1800, -1200, 0}},
                    LandingCase{"TopPaneOnTheTable", 2, 300, 50, Parent::Root, {700, 800, 700}},
                    LandingCase{"FrontPaneInFrontOfTheBasePlane", 0, 50, 50, Parent::Root, {-1800, -400, 850}},
                    LandingCase{"FloorLayerWithOffsetOnTheFloor", 2, 50, 250, Parent::FloorLayer, {-1800, -1200, 0}},
                    LandingCase{"FloorLayerWithOffsetOnTheTable", 2, 300, 50, Parent::FloorLayer, {700, 800, 700}},
                    LandingCase{"LevelWithOffsetOnTheFloor", 2, 50, 250, Parent::CurrentLevel, {-1800, -1200, 0}},
                    LandingCase{"LevelWithOffsetOnTheTable", 2, 300, 50, Parent::CurrentLevel, {700, 800, 700}},
                    LandingCase{"TurnedLevelOnTheFloor", 2, 50, 250, Parent::TurnedLevel, {-1800, -1200, 0}},
                    LandingCase{"TurnedLevelOnTheTable", 2, 300, 50, Parent::TurnedLevel, {700, 800, 700}},
                    LandingCase{"TurnedLevelInFrontOfTheBasePlane", 0, 50, 50, Parent::TurnedLevel,
                                {-1800, -400, 850}}),
    [](const testing::TestParamInfo<LandingCase> &info) { return info.param.name; });

TEST_F(DropTest, APerspectiveDropLandsWhereTheRayMeetsTheBasePlane)
{
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    // The eye stands 3000 above the floor and looks slightly down. Together with a pixel below the
    // middle of the pane this makes the ray meet the plane ahead of the eye.
    Vector3 eye{0, -8000, 3000}, direction{0, 1, -0.3f};
    float angle = 45, tilt = 0, distance = 8000;
    QString name = QStringLiteral("現在の視点");
    ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);

    ASSERT_TRUE(dropAt(3, 250, 200, *filesData({file})));

    Vector3 point;
    float x = 250, y = 200;
    Qvi_GetVirtualCoordinates(3, x, y, point);
    // From eye.z + s (point.z - eye.z) = 0. With the eye at 3000 a point at 2000 would give s = 3.
    // A level ray would divide by zero, so the view and the pixel must not be changed to one that
    // looks at the horizon.
    const float s = eye.z / (eye.z - point.z); // where eye + s (point - eye) reaches z = 0
    const Vector3 onPlane = eye + (point - eye) * s;
    const auto [min, max] = worldBox(context->state.g_SelectedParts);
    // The centre of a part 300 high standing on the plane is at 150. The tolerance is doubled
    // because the point on the plane is itself computed in floats here.
    expectNear((min + max) * 0.5f, {onPlane.x, onPlane.y, 150}, 1.0f);
}

// Applies to the layer of the floor mode. A turned current level is accepted, as the TurnedLevel
// rows above show.
TEST_F(DropTest, ALayerThatIsTurnedRefusesThePartAndReadsNothing)
{
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    const int layer = addLayer(0, QStringLiteral("回転階"), {3000, 0, 0}, {0, 0, 90});
    parts().layerMode = 1;
    parts().allocationPart = layer;
    // Taken before the drop and compared after it, so a folder added for the reading and left
    // behind would be noticed.
    const int searchFolders = Qvi_GetSearchPathNum(0);

    EXPECT_FALSE(dropAt(2, 50, 250, *filesData({file})));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("パーツ配置"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("目的のパーツ階層は回転または拡大縮小されているため、パーツ配置は行われません。"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::Ok);
    // The layer alone is left in the scene, so nothing was read and then removed halfway.
    EXPECT_EQ(partNames(), QStringList{QStringLiteral("回転階")});
    EXPECT_EQ(Qvi_GetSearchPathNum(0), searchFolders);
    EXPECT_TRUE(rec.status.isEmpty());
}

TEST_F(DropTest, DuringTheCeilingLightsStepALampHangsBelowAndTheDisplayModeComesBack)
{
    const QString file = writePartFile(QStringLiteral("lamp.v3i"));
    // A slab from 2400 to 2500. The top pane looks down on it, so the ray meets it at 2500, its
    // upper side.
    addCuboidPart(0, QStringLiteral("天井"), {1000, 1000, 2450}, {2000, 2000, 100});
    // Set to a value that can be told apart afterwards: the drop has to leave the display mode at
    // 2 whatever it uses for its own picking.
    ASSERT_EQ(Qvi_SetPartsDispMode(2), 0);
    // The step in which a part hangs from the surface it hits. In other steps the lamp would stand
    // on the slab, with its bottom instead of its top at 2500.
    rec.naviPlacementMode = 2;

    ASSERT_TRUE(dropAt(2, 300, 50, *filesData({file})));

    const auto [min, max] = worldBox(context->state.g_SelectedParts);
    EXPECT_NEAR(max.z, 2500, 0.5f) << "the top face where the ray met the ceiling";
    EXPECT_EQ(Qvi_GetPartsDispMode(), 2);
}

TEST_F(DropTest, InTheWallOpeningModeThePartIsPlacedWhereTheWallsFitIt)
{
    const QString file = writePartFile(QStringLiteral("window.v3i"));
    std::vector<float> fittedAt;
    rec.wallOpening = true;
    // The position comes by reference, so what the callback adds is carried on by the drop. It
    // notes x before the change, which lets the checks below tell the input of one call from the
    // result of another.
    parts().onFitWalls = [&fittedAt](Vector3 &position, Vector3 &, Vector3 &) {
        fittedAt.push_back(position.x);
        position.x += 10; // the fit nudges the part into the wall
        return false;
    };

    ASSERT_TRUE(dropAt(2, 50, 250, *filesData({file})));

    ASSERT_EQ(fittedAt.size(), 2u);
    // The second fit starts from the result of the first, not from the position the drop began
    // with.
    EXPECT_FLOAT_EQ(fittedAt[1], fittedAt[0] + 10);
    Vector3 at, rot, size;
    Qvi_GetPartsOffset(context->state.g_SelectedParts, at, rot, size);
    // Both nudges of 10 reach the part in the scene: from fittedAt[0] to +10 after the first call
    // and +20 after the second.
    EXPECT_FLOAT_EQ(at.x, fittedAt[0] + 20);
}

// ---------------------------------------------------------------- naming

struct NamingCase {
    std::string name;
    // In order: the name of the top part inside the file, the name of the file, and the name the
    // part must carry in the scene.
    QString rootName, fileName, expected;
};
std::ostream &operator<<(std::ostream &os, const NamingCase &c) { return os << c.name; }

class PartDropNaming : public DropTest, public testing::WithParamInterface<NamingCase> {};

TEST_P(PartDropNaming, FollowsTheFileOnlyForARootPart)
{
    const NamingCase &c = GetParam();
    const QString file = writePartFile(c.fileName, c.rootName);
    ASSERT_TRUE(dropAt(2, 200, 150, *filesData({file})));
    // The scene is empty before the drop, so the list holds the new part's name and nothing else.
    // It would also show a child or a helper part left behind.
    EXPECT_EQ(partNames(), QStringList{c.expected});
}

// A top part called ルート gets the file name without its last extension: "My.Chair.V3I" gives
// "My.Chair", with inner dot and capitals kept. A part with a name of its own, such as 本棚, keeps
// it although the file is called shelf.
INSTANTIATE_TEST_SUITE_P(
    Names, PartDropNaming,
    testing::Values(NamingCase{"RootTakesTheFileName", QStringLiteral("ルート"), QStringLiteral("chair.v3i"),
                               QStringLiteral("chair")},
                    NamingCase{"DocumentFile", QStringLiteral("ルート"), QStringLiteral("居間.qrm"), QStringLiteral("居間")},
                    NamingCase{"CaseAndInnerDotsKept", QStringLiteral("ルート"), QStringLiteral("My.Chair.V3I"),
                               QStringLiteral("My.Chair")},
                    NamingCase{"OwnNameKept", QStringLiteral("本棚"), QStringLiteral("shelf.v3i"), QStringLiteral("本棚")}),
    [](const testing::TestParamInfo<NamingCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- after a part drop

TEST_F(DropTest, TheDroppedPartIsSelectedAndTheWindowFollows)
{
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    const int room = addLayer(0, QStringLiteral("部屋"), {});
    context->state.g_CurrentLevel = room;
    // Arms a shape creation, which the drop has to end. The fixture's call hook then sets the kind
    // to -1, as its real counterpart would.
    context->state.g_PendingCreateKind = 3;
    rec.partsWindowShown = true;

    ASSERT_TRUE(dropAt(2, 200, 150, *filesData({file})));

    const int part = context->state.g_SelectedParts;
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), room);
    EXPECT_EQ(qv::engine().selection.part, part) << "shown selected with its handles";
    EXPECT_EQ(parts().handleParts, std::vector<int>{part});
    // The whole list is compared, so the drop may set the program state once and to this value; a
    // detour through another state would fail.
    EXPECT_EQ(rec.states, std::vector<int>{2});
    EXPECT_EQ(parts().creationCancels, std::vector<int>{-1}) << "an armed shape creation ends";
    EXPECT_EQ(parts().treeRebuilds, std::vector<int>{room});
    EXPECT_TRUE(parts().levelsShown.empty()) << "the level stays without a level change and its view fitting";
    EXPECT_EQ(parts().partsLayers, std::vector<int>{room});
    EXPECT_EQ(context->state.g_CurrentLevel, room);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_EQ(program.paletteRequests.colourListFills, 1);
    EXPECT_EQ(rec.unloadedTextureClears, 1);
    EXPECT_GE(rec.refreshes, 1);
    EXPECT_EQ(rec.paletteKinds, std::vector<int>{PaletteKind::Parts});
    EXPECT_EQ(context->state.g_PendingUndoKind, 0) << "a part drop sets no undo";
    // Guards back() on the next line, which is undefined for an empty vector. Earlier icon changes
    // are allowed, and only the last one has to show the new part.
    ASSERT_FALSE(parts().treeIcons.empty());
    EXPECT_EQ(parts().treeIcons.back(), std::make_pair(room, part)) << "the tree shows the new part selected";
}

TEST_F(DropTest, InFloorModeTheAllocationLayerIsChosenAgain)
{
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    const int floor = addLayer(0, QStringLiteral("1階"), {});
    parts().layerMode = 1;
    parts().allocationPart = floor;
    // The layer chosen before the drop. The drop must ask for it again by the same index, while
    // the current level gets no change.
    context->state.g_AllocateLayer = floor;

    ASSERT_TRUE(dropAt(2, 200, 150, *filesData({file})));

    EXPECT_EQ(Qvi_GetParentPartsIndex(context->state.g_SelectedParts), floor);
    EXPECT_EQ(parts().allocationLayers, std::vector<int>{floor});
    EXPECT_TRUE(parts().levelsShown.empty());
}

TEST_F(DropTest, TexturesBesideTheFileAreFoundAndTheSearchFoldersGoAgain)
{
    // The image has to exist before the part file is written: writePartFile looks for it in the
    // same "parts" folder when it creates the texture. The file stores the bare name, so reading
    // it depends on that folder being searched.
    writeImage(QStringLiteral("parts/wood.bmp"), 8, 8);
    const QString file = writePartFile(QStringLiteral("chair.v3i"), QStringLiteral("ルート"), QStringLiteral("wood.bmp"));
    const int searchFolders = Qvi_GetSearchPathNum(0);

    ASSERT_TRUE(dropAt(2, 200, 150, *filesData({file})));

    QString missing;
    // -1 means the engine lists no image it failed to load. On failure the name of the missing
    // image is printed.
    EXPECT_EQ(Qvi_GetUnloadedImageTop(missing), -1) << missing.toStdString();
    EXPECT_EQ(Qvi_GetSearchPathNum(0), searchFolders);
}

// Under the attach rule each one lands on the one before.
TEST_F(DropTest, ThreePartFilesLandTogetherAndAnImageBesideThemIsIgnored)
{
    // The files are all written before the drop, because each call empties the scene. Their order
    // in the list is the order in which they are stacked.
    const QStringList files{writePartFile(QStringLiteral("a.v3i")), writePartFile(QStringLiteral("b.v3i")),
                            writePartFile(QStringLiteral("c.qrm"))};
    const QString image = writeImage(QStringLiteral("wood.bmp"), 8, 8);

    // The image comes first in the list and still loses: as soon as a part file is among the
    // names, images are left out.
    ASSERT_TRUE(dropAt(2, 50, 250, *filesData({image, files[0], files[1], files[2]})));

    EXPECT_EQ(partNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // The drop point is the same for the three files. The first stands on the floor at 0, and each
    // further one meets the top of the part below it, 300 high, which gives 0, 300 and 600.
    for (int i = 0; i < 3; ++i)
        expectNear(worldBox(Qvi_GetChildPartsIndex(0, i)).first, {-1800, -1200, 300.0f * float(i)});
    EXPECT_TRUE(rec.texturesApplied.isEmpty());
    // Of several files the last one read is remembered.
    EXPECT_EQ(drops->ExplorerDropPath(), files[2]);
}

// ---------------------------------------------------------------- DXF files

TEST_F(DropTest, ADxfFileIsReadUnderTheCurrentLevelAndPlaced)
{
    // The square spans 5000 to 6000, far from the drop point, so the final check can pass only
    // when the part has been moved there.
    const QString file = writeDxf(QStringLiteral("plan.dxf"), 5000, 5000);
    const int room = addLayer(0, QStringLiteral("部屋"), {});
    const int floor = addLayer(0, QStringLiteral("1階"), {});
    // The current level and the allocation layer are different parts, so the parent found below
    // tells which of them was used. A part file would go to the layer in this mode.
    context->state.g_CurrentLevel = room;
    parts().layerMode = 1;
    parts().allocationPart = floor;

    ASSERT_TRUE(dropAt(2, 50, 250, *filesData({file})));

    const int part = context->state.g_SelectedParts;
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), room) << "DXF files are read under the current level";
    QString name;
    Qvi_GetPartsName(part, name);
    EXPECT_EQ(name, QStringLiteral("plan"));
    EXPECT_EQ(rec.status, (QStringList{QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"),
                                       QStringLiteral("読み込みが終了しました")}));
    const auto [min, max] = worldBox(part);
    // A flat square has no height, so its centre lies in the base plane at z 0, with x and y at
    // the pointer.
    expectNear((min + max) * 0.5f, {-1500, -1000, 0}, 1.0f);
}

TEST_F(DropTest, APaletteDxfItemUsesThePalettesImportSettings)
{
    const QString file = writeDxf(QStringLiteral("plan.dxf"), 0, 0);
    // hooks() can be called again freely: the callbacks refer to the fixture's own recorder and
    // requests, so the new set goes on writing to the same records.
    PaneDropHooks h = hooks();
    h.dxfImportOptions = [] { return DxfImportOptions{1, 1, 1, 2}; }; // the file in metres
    drops->setHooks(h);

    ASSERT_TRUE(dropAt(2, 200, 150, *paletteData(QStringLiteral("kind=part\npath=") + file)));

    const auto [min, max] = worldBox(context->state.g_SelectedParts);
    // 1000 units in the file taken as metres are 1000000 millimetres. A drop that ignored the
    // options would give 1000. Floats near a million are 0.0625 apart, so a tolerance of 1 is
    // enough.
    expectNear(max - min, {1000000, 1000000, 0}, 1.0f);
}

// ---------------------------------------------------------------- reads that fail

struct FailureCase {
    std::string name;
    QString fileName;
    QByteArray bytes; ///< empty: the file does not exist
    // The complete list of messages, in order: a row fails on an extra message as well as on a
    // missing one.
    QStringList status;
};
std::ostream &operator<<(std::ostream &os, const FailureCase &c) { return os << c.name; }

class FailedDrop : public DropTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedDrop, LeavesTheSceneAsItWas)
{
    const FailureCase &c = GetParam();
    // A row without bytes writes nothing and only names a path, so the drop meets a file that is
    // not there.
    const QString path = c.bytes.isEmpty() ? pathOf(c.fileName) : writeFile(c.fileName, c.bytes);
    const int table = addCuboidPart(0, QStringLiteral("机"), {1000, 1000, 350}, {2000, 2000, 700});
    context->state.g_SelectedParts = table;
    // Inside this body the local variable hides the fixture's parts(). The total count also covers
    // parts that partNames() cannot reach from the root.
    const int parts = Qvi_GetPartsNum();
    const int searchFolders = Qvi_GetSearchPathNum(0);

    EXPECT_FALSE(dropAt(2, 200, 150, *paletteData(QStringLiteral("kind=part\npath=") + path)));

    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(partNames(), QStringList{QStringLiteral("机")});
    // The failed read must not leave a half-made part selected, whose index would no longer exist.
    EXPECT_EQ(context->state.g_SelectedParts, table) << "the selection stays";
    EXPECT_EQ(Qvi_GetSearchPathNum(0), searchFolders);
    EXPECT_EQ(rec.status, c.status);
    EXPECT_GE(rec.refreshes, 1);
    EXPECT_TRUE(rec.states.empty());
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

// The length of 13 is given because the bytes contain zeros; without it the array would end after
// the third byte. The DXF text breaks off inside an entity name. It reports loading first and then
// the failure, whereas part files report the failure alone.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedDrop,
    testing::Values(FailureCase{"DamagedPartFile", QStringLiteral("broken.v3i"), QByteArray("BM\x10\0\0\0garbage", 13),
                                {QStringLiteral("読み込みに失敗しました")}},
                    FailureCase{"MissingPartFile", QStringLiteral("gone.v3i"), {}, {QStringLiteral("読み込みに失敗しました")}},
                    FailureCase{"DamagedDxf", QStringLiteral("broken.dxf"), QByteArray("0\nSECTION\n2\nENTITIES\n0\n3DF"),
                                {QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"),
                                 QStringLiteral("読み込みに失敗しました")}}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- what is not dropped

TEST_F(DropTest, WhileATreeNodeIsDraggedNothingIsDropped)
{
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    context->state.g_TreeDragActive = -1; // a tree node is on its way
    const std::unique_ptr<QMimeData> data = filesData({file});

    // Refused while hovering as well as on the drop itself, although the data is a usable file.
    EXPECT_EQ(drops->dragEnter(2, *data, Qt::CopyAction), Qt::IgnoreAction);
    EXPECT_FALSE(dropAt(2, 200, 150, *data));
    EXPECT_TRUE(partNames().isEmpty());
}

TEST_F(DropTest, ThePaneAnswersTheDropEventAsTheDropWent)
{
    const QString file = writePartFile(QStringLiteral("chair.v3i"));
    const QString broken = writeFile(QStringLiteral("broken.v3i"), "not a part");
    // These own the data for the whole test, since the rows below hold plain pointers to it.
    // notes.txt is not created, as its ending alone gets it refused.
    const std::unique_ptr<QMimeData> good = filesData({file}), bad = filesData({broken}),
                                     none = filesData({pathOf(QStringLiteral("notes.txt"))});
    struct Row {
        const char *name;
        const QMimeData *data;
        Qt::DropActions offered;
        bool accepted;
        // Expected separately from accepted: the damaged file agrees on a copy by its name and the
        // offered actions, but the read fails, so the event ends with CopyAction and not accepted.
        Qt::DropAction action;
    };
    const Row rows[] = {
        {"UsableFileIsCopied", good.get(), Qt::CopyAction | Qt::MoveAction, true, Qt::CopyAction},
        {"MoveOnlyIsRefused", good.get(), Qt::MoveAction, false, Qt::IgnoreAction},
        {"DamagedFileIsNotTaken", bad.get(), Qt::CopyAction, false, Qt::CopyAction},
        {"OtherFileIsRefused", none.get(), Qt::CopyAction, false, Qt::IgnoreAction},
    };
    // The rows share one scene, so the chair from the first stays in place during the others. The
    // checks therefore look at the event and not at the parts.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PaneDropEvent event;
        event.pane = 2;
        event.mimeData = row.data;
        event.x = 200;
        event.y = 150;
        event.possibleActions = row.offered;
        // Starts from an action no row expects, so a drop that left the field untouched would fail
        // every row.
        event.action = Qt::MoveAction;
        drops->dropped(event);
        EXPECT_EQ(event.accepted, row.accepted);
        EXPECT_EQ(event.action, row.action);
    }
}

TEST_F(DropTest, ABrowserThumbnailLetsTheBrowserStepAsideWhenItEnters)
{
    const QString file = writePartFile(QStringLiteral("desk.v3i"));
    const std::unique_ptr<QMimeData> browser = paletteData(QStringLiteral("source=browser\npath=") + file);
    const std::unique_ptr<QMimeData> palette = paletteData(QStringLiteral("kind=part\npath=") + file);

    EXPECT_EQ(drops->dragEnter(1, *palette, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(rec.browserDragStarts, 0);
    EXPECT_EQ(drops->dragEnter(1, *browser, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(rec.browserDragStarts, 1);
    // The move over the pane answers the same action but must not tell the browser again; the
    // count stays at the one from entering.
    EXPECT_EQ(drops->dragMove(1, *browser, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(rec.browserDragStarts, 1);
}

TEST_F(DropTest, RemoteFilesGoToTheUserPalette)
{
    auto data = std::make_unique<QMimeData>();
    // A mixed list: the page has no usable ending and is dropped from it, while the part file's
    // address is handed on unchanged.
    data->setUrls({QUrl(QStringLiteral("http://example.com/parts/chair.v3i")),
                   QUrl(QStringLiteral("http://example.com/index.html"))});
    EXPECT_TRUE(dropAt(2, 10, 20, *data));
    EXPECT_EQ(rec.imported, QStringList{QStringLiteral("http://example.com/parts/chair.v3i")});
    EXPECT_TRUE(partNames().isEmpty());
}

// ---------------------------------------------------------------- textures

TEST_F(DropTest, ATextureImageFromTheFileManagerMustHaveSidesThatArePowersOfTwo)
{
    // One wrong side is enough to refuse an image: 64 is a power of two, 48 is not.
    const QString odd = writeImage(QStringLiteral("odd.bmp"), 48, 64);
    // 64 x 32 passes because each side is judged by itself and the image need not be square. The
    // capitals in the ending check that its case does not matter.
    const QString square = writeImage(QStringLiteral("tile.BMP"), 64, 32);

    EXPECT_FALSE(dropAt(2, 200, 150, *filesData({odd})));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("このイメージのサイズは、48×64です。\n"
                                                     "テクスチャは縦及び横のサイズがそれぞれ\n"
                                                     "２のべき乗のイメージでないと利用できません。"));
    EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
    EXPECT_TRUE(rec.texturesApplied.isEmpty());
    EXPECT_EQ(program.paletteRequests.tileSliderEnabled, std::vector<bool>{false});

    EXPECT_TRUE(dropAt(2, 200, 150, *filesData({square})));
    // The fixture's hook adds " pick" when the target is the one under the pointer, which is what
    // a file from the file manager uses.
    EXPECT_EQ(rec.texturesApplied, QStringList{square + QStringLiteral(" pick")});
    // Covers both drops, so the refused image did not touch the program state.
    EXPECT_EQ(rec.states, std::vector<int>{1});
    EXPECT_EQ(rec.paletteKinds, (std::vector<int>{PaletteKind::Textures}));
}

TEST_F(DropTest, APaletteTextureDraggedWithCtrlGoesToTheSelection)
{
    // The size that is refused when it comes from the file manager, used here to show that the
    // palette's images skip that test.
    const QString odd = writeImage(QStringLiteral("odd.bmp"), 48, 64);
    // The drop normally ends in state 1, as the test above shows. From 14 it has to set 14 again.
    rec.programState = 14;

    EXPECT_TRUE(dropAt(2, 200, 150, *paletteData(QStringLiteral("kind=texture\ntarget=selection\npath=") + odd)));

    EXPECT_TRUE(messages.shown.empty()) << "palette textures are not measured";
    EXPECT_EQ(rec.texturesApplied, QStringList{odd + QStringLiteral(" selection")});
    EXPECT_EQ(rec.states, std::vector<int>{14}) << "the schedule editor's state stays";
}

TEST_F(DropTest, ATextureThatFindsNoTargetBeepsWhenSoundsAreOn)
{
    const QString tile = writeImage(QStringLiteral("tile.bmp"), 16, 16);
    // The hook still records the texture but reports that nothing took it, which makes the whole
    // drop answer false.
    rec.textureApplied = false;
    const std::unique_ptr<QMimeData> data = paletteData(QStringLiteral("kind=texture\npath=") + tile);

    EXPECT_FALSE(dropAt(2, 200, 150, *data));
    EXPECT_EQ(rec.beeps, 0);
    // The first drop ran with sounds off and stayed silent, so the single beep counted below
    // belongs to the second.
    context->start.g_SoundEnabled = true;
    EXPECT_FALSE(dropAt(2, 200, 150, *data));
    EXPECT_EQ(rec.beeps, 1);
}

// ---------------------------------------------------------------- colours

TEST_F(DropTest, AColourFromThePaletteColoursThePartUnderThePointer)
{
    const int table = addCuboidPart(0, QStringLiteral("机"), {1000, 1000, 350}, {2000, 2000, 700});
    const int colour = Qvi_CreateColor();
    // The fixture's pick hook ignores the pixel: it selects this part and reports a hit when the
    // index is 0 or more.
    rec.pickedPart = table;
    rec.programState = 2;

    ASSERT_TRUE(dropAt(2, 300, 50, *paletteData(QStringLiteral("kind=colour\ncolour=%1").arg(colour))));

    int partColour = -1;
    Qvi_GetPartsColor(table, partColour);
    EXPECT_EQ(partColour, colour);
    EXPECT_EQ(program.paletteRequests.partsFacesCleared, std::vector<int>{table})
        << "the part's face textures would be drawn over the colour";
    EXPECT_EQ(context->state.g_PendingUndoKind, 12);
    // The pick hook had made the table the selection to colour it, so -1 proves that the drop
    // clears it again afterwards.
    EXPECT_EQ(context->state.g_SelectedParts, -1) << "the selection ends";
    EXPECT_EQ(rec.states, std::vector<int>{1});
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

TEST_F(DropTest, AColourThatFindsNothingChangesNothing)
{
    const int table = addCuboidPart(0, QStringLiteral("机"), {1000, 1000, 350}, {2000, 2000, 700});
    const int colour = Qvi_CreateColor();
    context->start.g_SoundEnabled = true;

    // pickedPart is still -1, so the pick reports no hit. That has to come before any undo record
    // or change to the document.
    EXPECT_FALSE(dropAt(2, 50, 250, *paletteData(QStringLiteral("kind=colour\ncolour=%1").arg(colour))));

    int partColour = -1;
    Qvi_GetPartsColor(table, partColour);
    EXPECT_EQ(partColour, -1);
    EXPECT_TRUE(program.paletteRequests.partsFacesCleared.empty());
    EXPECT_EQ(rec.beeps, 1);
    EXPECT_EQ(context->state.g_PendingUndoKind, 0);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

TEST_F(DropTest, AColourFileDroppedTwiceMakesTheSceneColourOnce)
{
    // The content does not matter, because the loadColourFile hook answers with rec.colourFile
    // whatever the file holds.
    const QString file = writeFile(QStringLiteral("赤.qrc"), "colour");
    const int table = addCuboidPart(0, QStringLiteral("机"), {1000, 1000, 350}, {2000, 2000, 700});
    qv::ColourRecord red;
    red.colour = {1, 0, 0};
    rec.colourFile = std::make_pair(red, QStringLiteral("赤"));
    rec.pickedPart = table;
    // The engine is walked from its first colour to the next until a negative index ends the list.
    // An empty list gives 0, since the first index is negative already.
    auto colourCount = [] {
        int n = 0;
        QString name;
        for (int c = Qvi_GetTopColorIndex(name); c >= 0; c = Qvi_GetNextColorIndex(name))
            ++n;
        return n;
    };

    ASSERT_TRUE(dropAt(2, 300, 50, *filesData({file})));
    int first = -1;
    Qvi_GetPartsColor(table, first);
    ASSERT_TRUE(dropAt(2, 300, 50, *filesData({file})));
    int second = -1;
    Qvi_GetPartsColor(table, second);

    // The second drop has to find the colour made by the first and use its index again, rather
    // than add a twin with the same name and values.
    EXPECT_EQ(colourCount(), 1);
    EXPECT_EQ(second, first);
    qv::ColourRecord record;
    QString name;
    ASSERT_EQ(Qvi_GetColor(first, record, name), 0);
    EXPECT_EQ(name, QStringLiteral("赤"));
    EXPECT_TRUE(record == red);
    // One entry for two drops: the fixture's hook also stores the kind as the one the palette
    // shows, so the second drop finds it there and asks for no change.
    EXPECT_EQ(rec.paletteKinds, (std::vector<int>{PaletteKind::Colours}));
}

// A colour that cannot be read is reported and leaves the selection as it
// was: the part under the pointer must not become the selection behind the
// panes' back, or the next command on the selection (the lock) would take it.
struct UnreadableColour {
    const char *name;
    const char *payload; ///< palette payload, %1 the file; empty: the file from the file manager
};
// gtest looks this function up by the type of the parameter and prints the row by its name instead
// of by its bytes.
void PrintTo(const UnreadableColour &c, std::ostream *os) { *os << c.name; }

class UnreadableColourDrop : public DropTest, public testing::WithParamInterface<UnreadableColour> {};

TEST_P(UnreadableColourDrop, IsReportedAndLeavesTheSelectionAsItWas)
{
    // rec.colourFile stays empty in this test, so the hook reports the file as unreadable.
    const QString file = writeFile(QStringLiteral("bad.qrc"), "x");
    // Two parts are needed: the chair is selected and the table lies under the pointer. With one
    // part a changed selection could not be seen.
    const int chair = addCuboidPart(0, QStringLiteral("椅子"), {-3000, 0, 350});
    rec.pickedPart = addCuboidPart(0, QStringLiteral("机"), {1000, 1000, 350}, {2000, 2000, 700});
    context->state.g_SelectedParts = chair;
    rec.programState = 2;

    // An empty payload stays empty after the replacement, and that picks the file manager's data
    // on the next line. The row with a scene colour has no marker and passes through unchanged.
    const QString payload = QString::fromUtf8(GetParam().payload).replace(QStringLiteral("%1"), file);
    const std::unique_ptr<QMimeData> data = payload.isEmpty() ? filesData({file}) : paletteData(payload);
    EXPECT_FALSE(dropAt(2, 300, 50, *data));

    QString name;
    EXPECT_EQ(Qvi_GetTopColorIndex(name), -1) << "no scene colour is made";
    EXPECT_EQ(rec.status, QStringList{QStringLiteral("読み込みに失敗しました")});
    // Counted as well as the selection itself, so clearing it and selecting the chair again would
    // not pass either.
    EXPECT_EQ(rec.deselects, 0);
    // The pick hook overwrites the selection with the table when called, so the chair can be here
    // only if the drop did not pick or put the old selection back.
    EXPECT_EQ(context->state.g_SelectedParts, chair);
    EXPECT_TRUE(rec.states.empty()) << "the program state stays";
    EXPECT_EQ(context->state.g_PendingUndoKind, 0);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

// The four roads by which a colour can fail to load. Colour 7 stands for an index in the payload
// that the scene does not hold, as no colour has been made.
INSTANTIATE_TEST_SUITE_P(
    Sources, UnreadableColourDrop,
    testing::Values(UnreadableColour{"FileFromTheFileManager", ""},
                    UnreadableColour{"PaletteFile", "kind=colour\npath=%1"},
                    UnreadableColour{"PaletteFileOntoTheSelection", "kind=colour\npath=%1\ntarget=selection"},
                    UnreadableColour{"SceneColourThatIsGone", "kind=colour\ncolour=7"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- style packs

TEST_F(DropTest, AStylePackReplacesTheScenesMaterials)
{
    const QString pack = writeFile(QStringLiteral("和風.qrm"), "pack");
    rec.programState = 2;

    ASSERT_TRUE(dropAt(3, 10, 10, *paletteData(QStringLiteral("kind=interior-style\npath=") + pack)));
    // The hook joins the side, the folder and the name. The result equals the full path, so the
    // folder must arrive with its closing slash.
    EXPECT_EQ(rec.stylePacks, QStringList{QStringLiteral("interior:") + pack});
    EXPECT_EQ(context->state.g_PendingUndoKind, 19);
    // The state is set once more to the 2 it had before the drop, and not to another one.
    EXPECT_EQ(rec.states, std::vector<int>{2});

    // Makes both material hooks answer false, so the second drop tests the failure and, with the
    // other kind, the exterior side.
    rec.materialHooks = false;
    EXPECT_FALSE(dropAt(3, 10, 10, *paletteData(QStringLiteral("kind=exterior-style\npath=") + pack)));
    // Just the last message is checked, since earlier ones may come from the pack that was applied
    // above.
    EXPECT_EQ(rec.status.last(), QStringLiteral("読み込みに失敗しました"));
}

} // namespace
} // namespace sora
