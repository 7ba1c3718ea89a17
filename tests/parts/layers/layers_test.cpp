// The floor tabs and layer lists over the real engine and editing level:
// what the tabs show in each mode, which part a choice makes the level or
// the allocation layer, and what a rebuild after an edit keeps.
//
// The selection fixture's top-level parts, in engine order, are named
//   left "1階外壁" (listed), room "1階インテリア" (listed),
//   low "2階屋根" (listed), high "物置" (not listed).

#include "recording_program_requests.h"
#include "parts/level/level_fixture.h"

#include "parts/floor_tab_control.h"
#include "parts/layers.h"

namespace sora::test {
namespace {

// Runs the layer code against a tab strip held in memory, so that captions, colours and selection
// can be read back after each step. The fixture names four parts, routes level changes and stored
// modes into vectors, and builds the layers object on that strip. A test fills the lists, makes a
// choice and then compares engine, level state and strip. Filling comes before choosing, because
// tabs and list entries are chosen by position.
class RecordingFloorTabs : public FloorTabControl {
public:
    struct Tab {
        QString caption;
        QColor background, text;
    };
    void addTab(const QString &caption) override
    {
        tabs.push_back({caption, {}, {}});
        // Only the first tab added to an empty strip selects itself; later ones leave the
        // selection alone.
        if (selected < 0)
            selected = 0;
    }
    void removeAllTabs() override
    {
        tabs.clear();
        // Back to -1, so that the next tab added becomes the selected one again.
        selected = -1;
    }
    int tabCount() const override { return int(tabs.size()); }
    QString tabCaption(int tab) const override { return known(tab) ? tabs[std::size_t(tab)].caption : QString(); }
    QColor tabBackground(int tab) const override { return known(tab) ? tabs[std::size_t(tab)].background : QColor(); }
    void setTabBackground(int tab, const QColor &c) override
    {
        if (known(tab))
            tabs[std::size_t(tab)].background = c;
    }
    void setTabTextColour(int tab, const QColor &c) override
    {
        if (known(tab))
            tabs[std::size_t(tab)].text = c;
    }
    void setStripLook(const FloorStripLook &l) override { look = l; }
    int selectedTab() const override { return selected; }
    void selectTab(int tab) override
    {
        // An index outside the strip leaves the old selection standing.
        if (known(tab))
            selected = tab;
    }
    bool isEnabled() const override { return enabled; }
    // Records the flag and touches no colour, so the grey of a disabled strip can only come from
    // the layer code under test.
    void setEnabled(bool on) override { enabled = on; }

    QStringList captions() const
    {
        QStringList out;
        for (const Tab &t : tabs)
            out << t.caption;
        return out;
    }
    std::vector<QColor> backgrounds() const
    {
        std::vector<QColor> out;
        for (const Tab &t : tabs)
            out.push_back(t.background);
        return out;
    }

    std::vector<Tab> tabs;
    int selected = -1;
    bool enabled = true;
    FloorStripLook look;

private:
    // Guards the casts to size_t in the accessors: a tab of -1 would otherwise turn into a huge
    // index.
    bool known(int tab) const { return tab >= 0 && tab < tabCount(); }
};

const QColor kListGreen(193, 255, 214);

class LayersTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        name(left, QStringLiteral("1階外壁"), true);
        name(room, QStringLiteral("1階インテリア"), true);
        name(low, QStringLiteral("2階屋根"), true);
        name(high, QStringLiteral("物置"), false);

        // Records the request and then carries it out. Without the second step g_CurrentLevel
        // would not follow the choice, and the tests that read it would fail.
        program.partRequests.onDispSelectLevel = [this](int part, bool draw) {
            levelChanges.push_back(part);
            level.Mai_DispSelectLevel(part, draw);
        };
        PartsLayersHooks h(program);
        // Reads the member when called, so a test can switch the link on after the layers object
        // is built.
        h.fitsSceneOnTabClick = [this] { return linkWithNavigation; };
        h.EnableNaviImages = [this](bool on) { naviEnabled = on; };
        h.storePartsLayerMode = [this](int mode) { storedModes.push_back(mode); };
        layers = std::make_unique<PartsLayers>(st(), tabs, h);
    }
    static void name(int part, QString text, bool listed)
    {
        Qvi_SetPartsName(part, text);
        Qvi_SetPartsLayerDispSW(part, listed ? 1 : 0);
    }
    // Setting a mode that is already active does nothing, so the separate fill makes sure that the
    // lists are rebuilt in either case.
    void floorMode()
    {
        layers->SetPartsLayerMode(1);
        layers->FillPartsLayerCombo();
    }

    RecordingFloorTabs tabs;
    sora::test::RecordingProgramRequests program; ///< the deselections and redraws the layers ask for
    // Declared after the strip so that it is destroyed before the strip it works on.
    std::unique_ptr<PartsLayers> layers;
    // Both keep the order of the calls; in levelChanges a 0 stands for the whole scene.
    std::vector<int> levelChanges, storedModes;
    bool linkWithNavigation = false;
    bool naviEnabled = true;
};

TEST_F(LayersTest, ListModeTabsShowTheListedPartsUnderTheirNames)
{
    layers->FillPartsLayerCombo();

    EXPECT_EQ(tabs.captions(), (QStringList{"最上層", "1階外壁", "1階インテリア", "2階屋根"}));
    EXPECT_EQ(tabs.backgrounds(), std::vector<QColor>(4, kListGreen));
    EXPECT_EQ(tabs.selected, 0);
    // The tabs show the engine's names as they are, while the allocation list shows the floor
    // names made from them, such as 1階外壁 as １階外壁.
    EXPECT_EQ(layers->allocationList().captions(), (QStringList{"▼エクステリア", "１階外壁", "　１階　", "２階屋根"}));
}

TEST_F(LayersTest, FloorModeTabsListTheFloorsFromTheTopWithTheirColoursKeptThroughDisabling)
{
    floorMode();

    // The engine order left, room, low appears reversed below the whole scene; high is missing
    // because it is not listed.
    EXPECT_EQ(tabs.captions(), (QStringList{"　全体　", "２階屋根", "　１階　", "１階外壁"}));
    // Only the first tab has its highlight colour; the other three have the plain background for
    // their caption, which is the same for both first-floor parts.
    const std::vector<QColor> coloured{{205, 225, 205}, {169, 139, 179}, {139, 145, 179}, {139, 145, 179}};
    EXPECT_EQ(tabs.backgrounds(), coloured) << "the chosen whole scene is highlighted";

    layers->EnableFloorTabs(false);
    EXPECT_FALSE(tabs.enabled);
    EXPECT_EQ(tabs.backgrounds(), std::vector<QColor>(4, QColor(120, 120, 120)));
    EXPECT_EQ(tabs.tabs[0].text, QColor(80, 80, 80));
    layers->EnableFloorTabs(true);
    EXPECT_TRUE(tabs.enabled);
    EXPECT_EQ(tabs.backgrounds(), coloured);
    EXPECT_EQ(tabs.tabs[0].text, QColor(Qt::black));
}

TEST_F(LayersTest, EachFloorTabStandsForItsPart)
{
    floorMode();
    ASSERT_EQ(tabs.captions(), (QStringList{"　全体　", "２階屋根", "　１階　", "１階外壁"}));
    EXPECT_EQ(layers->floorTabCount(), 4);
    EXPECT_EQ(layers->floorTabCaption(2), QStringLiteral("　１階　"));
    EXPECT_EQ(layers->partOfFloorTab(1), low);
    EXPECT_EQ(layers->partOfFloorTab(2), room);
    EXPECT_EQ(layers->partOfFloorTab(3), left);
    // Four tabs have the indices 0 to 3, so 4 is the first one past the end. The answer is -1
    // because 0 already means the whole scene.
    EXPECT_EQ(layers->partOfFloorTab(4), -1);
    EXPECT_EQ(layers->partOfFloorTab(-1), -1);
}

TEST_F(LayersTest, WithoutListedPartsEachModeShowsTheWholeSceneAlone)
{
    // The fixture leaves high unlisted, so switching off these three leaves no listed part.
    for (int part : {left, room, low})
        Qvi_SetPartsLayerDispSW(part, 0);
    layers->FillPartsLayerCombo();
    EXPECT_EQ(tabs.captions(), QStringList{"最上層"});
    floorMode();
    EXPECT_EQ(tabs.captions(), QStringList{"　全体　"});
}

TEST_F(LayersTest, ANameBeginningWithAFullWidthSpaceIsALayerButNeverAFloor)
{
    name(high, QStringLiteral("　物置"), true);
    layers->FillPartsLayerCombo();
    EXPECT_TRUE(tabs.captions().contains(QStringLiteral("　物置")));
    floorMode();
    // The whole scene and the three floors from the fixture; the newly listed part adds no fifth
    // tab.
    EXPECT_EQ(tabs.tabCount(), 4);
    EXPECT_EQ(layers->allocationList().entryOf(high), -1);
}

TEST_F(LayersTest, ARebuildAfterAnEditKeepsTheChosenLayerWithoutALevelChange)
{
    layers->FillPartsLayerCombo();
    // Entry 0 is the whole scene and entry 1 is left, so entry 2 is room.
    layers->layerListChosen(2);
    ASSERT_EQ(st().g_CurrentLevel, room);
    ASSERT_EQ(levelChanges, std::vector<int>{room});
    // The user looks somewhere else within the level, then edits it.
    Vector3 looked{123, 456, 0};
    // A centre picked by hand shows up a rebuild that quietly moves the views, which the level
    // checks alone would miss.
    Qvi_SetTheCenter(looked);
    Qvi_CreateChildParts(room);

    layers->FillPartsLayerCombo();

    EXPECT_EQ(levelChanges, std::vector<int>{room}) << "no level change";
    EXPECT_EQ(st().g_CurrentLevel, room);
    EXPECT_EQ(st().g_AllocateLayer, room);
    EXPECT_EQ(layers->partsLayerList().chosen(), 2);
    EXPECT_EQ(tabs.selected, 2);
    Vector3 centre;
    Qvi_GetTheCenter(centre);
    EXPECT_FLOAT_EQ(centre.x, 123) << "the views stay where they were";
    EXPECT_FLOAT_EQ(centre.y, 456);
}

TEST_F(LayersTest, ARebuildAfterTheLayerWentTakesTheWholeScene)
{
    layers->FillPartsLayerCombo();
    layers->layerListChosen(2);
    // The part itself stays in the engine; losing its place in the list is enough to end the
    // choice.
    Qvi_SetPartsLayerDispSW(room, 0);

    layers->FillPartsLayerCombo();

    // The first entry is the choice made above, the second the fallback during the rebuild.
    EXPECT_EQ(levelChanges, (std::vector<int>{room, 0}));
    EXPECT_EQ(st().g_CurrentLevel, 0);
    EXPECT_EQ(tabs.selected, 0);

    // In floor mode a deleted floor gives way to the whole scene as well.
    floorMode();
    layers->FloorTab_TabClick(1);
    ASSERT_EQ(st().g_AllocateLayer, low);
    Qvi_DeleteParts(low);
    layers->FillPartsLayerCombo();
    EXPECT_EQ(st().g_AllocateLayer, 0);
    // Room is still switched off from the first half and low is deleted, so left is the only floor
    // remaining.
    EXPECT_EQ(tabs.captions(), (QStringList{"　全体　", "１階外壁"}));
}

struct TargetCase {
    const char *name;
    int mode;
    // The parts are passed in because the cases are built outside any fixture, where its members
    // cannot be reached.
    std::function<void(PartsLayers &, int room, int high)> choose;
    bool targetIsRoom;
    bool levelIsRoom;
};
// Lets GoogleTest print a case by its name; it is found through the namespace of TargetCase, so it
// has to stay beside it.
void PrintTo(const TargetCase &c, std::ostream *os) { *os << c.name; }

// WithParamInterface adds only the parameter, since LayersTest already brings the test base class;
// TestWithParam would bring a second one.
class LayerTarget : public LayersTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(LayerTarget, NewObjectsGoToTheChosenLayer)
{
    const TargetCase &c = GetParam();
    if (c.mode == 1)
        floorMode();
    else
        layers->FillPartsLayerCombo();
    c.choose(*layers, room, high);
    EXPECT_EQ(layers->Mdl_GetTargetParts(), c.targetIsRoom ? room : 0);
    EXPECT_EQ(st().g_CurrentLevel, c.levelIsRoom ? room : 0);
}

// In list mode the chosen layer is also the level, so both are room. In floor mode tab 2 makes
// room the target while the level stays 0. In the last case high is unlisted and has no floor
// entry, so the target falls back to the level, which is 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, LayerTarget,
    testing::Values(
        TargetCase{"ListModeLayerIsTheLevel", 0, [](PartsLayers &l, int, int) { l.layerListChosen(2); }, true, true},
        TargetCase{"FloorModeFloorReceivesWhileTheRootIsTheLevel", 1,
                   [](PartsLayers &l, int, int) { l.FloorTab_TabClick(2); }, true, false},
        TargetCase{"FloorModeWithoutAChosenFloorTheLevelReceives", 1,
                   [](PartsLayers &l, int, int high) { l.SelectAllocationLayer(high); }, false, false}),
    [](const testing::TestParamInfo<TargetCase> &info) { return info.param.name; });

TEST_F(LayersTest, AFloorTabClickChoosesTheFloorAndRedrawsOnlyOnAChange)
{
    floorMode();
    layers->FloorTab_TabClick(1);
    EXPECT_EQ(st().g_AllocateLayer, low);
    EXPECT_EQ(Qvi_GetAllocateLayer(), low);
    EXPECT_EQ(program.changes, std::vector<int>{5});
    EXPECT_EQ(program.deselected, 1);
    EXPECT_EQ(program.viewRequests.count(QStringLiteral("ViewWholeScene")), 0) << "not linked with the navigation panel";

    layers->FloorTab_TabClick(1);
    // The size is still 1 from the first click, so the repeated click asked for no further redraw.
    EXPECT_EQ(program.changes.size(), 1u) << "the chosen tab again changes nothing";

    linkWithNavigation = true;
    layers->FloorTab_TabClick(3);
    EXPECT_EQ(st().g_AllocateLayer, left);
    EXPECT_EQ(program.viewRequests.count(QStringLiteral("ViewWholeScene")), 1);
    // Covers all three clicks, including the one linked with the navigation panel.
    EXPECT_TRUE(levelChanges.empty()) << "a floor never changes the level";
}

TEST_F(LayersTest, WhileSuspendedTabsAndListsStayAsTheyAre)
{
    floorMode();
    const std::vector<QColor> before = tabs.backgrounds();
    layers->SuspendFloorTabs();
    EXPECT_FALSE(tabs.enabled);
    EXPECT_FALSE(naviEnabled);

    layers->FloorTab_TabClick(1);
    // The new name would give a different caption if the fill below were carried out, so the old
    // caption proves that it was skipped.
    name(left, QStringLiteral("3階外壁"), true);
    layers->FillPartsLayerCombo();
    EXPECT_EQ(st().g_AllocateLayer, 0);
    EXPECT_EQ(tabs.captions().back(), QStringLiteral("１階外壁"));

    layers->ResumeFloorTabs();
    EXPECT_TRUE(tabs.enabled);
    EXPECT_TRUE(naviEnabled);
    EXPECT_EQ(tabs.backgrounds(), before);
}

TEST_F(LayersTest, SwitchingTheModeTakesTheWholeSceneAndIsRemembered)
{
    layers->FillPartsLayerCombo();
    layers->layerListChosen(2);
    levelChanges.clear();
    // The layer choice above may have counted refreshes already; from zero, the check below sees
    // those of the mode switch alone.
    program.stateRefreshes = 0;

    layers->SetPartsLayerMode(1);

    EXPECT_EQ(st().g_PartsLayerMode, 1);
    EXPECT_EQ(st().g_CurrentLevel, 0);
    EXPECT_EQ(st().g_AllocateLayer, 0);
    // The engine keeps its own current part, which has to return to the whole scene together with
    // the level state.
    EXPECT_EQ(Qvi_GetCurrentParts(), 0);
    EXPECT_EQ(storedModes, std::vector<int>{1});
    EXPECT_EQ(tabs.captions().front(), QStringLiteral("　全体　"));
    EXPECT_EQ(tabs.selected, 0);
    EXPECT_EQ(program.stateRefreshes, 1);

    layers->SetPartsLayerMode(1);
    EXPECT_EQ(storedModes.size(), 1u) << "the same mode again does nothing";
}

TEST_F(LayersTest, TheWholeSceneCaptionWithSelectReturnsToTheWholeScene)
{
    floorMode();
    layers->FloorTab_TabClick(2);
    ASSERT_EQ(st().g_AllocateLayer, room);

    // The whole scene has no part of its own to look up, so it is found by its caption; passing
    // true also selects it and restores its highlight.
    layers->FloorTabOfPart(QStringLiteral("　全体　"), true);

    EXPECT_EQ(st().g_AllocateLayer, 0);
    EXPECT_EQ(tabs.selected, 0);
    EXPECT_EQ(tabs.tabs[0].background, QColor(205, 225, 205));
}

} // namespace
} // namespace sora::test

namespace sora::test {
namespace {

TEST_F(LayersTest, ARenamedPartRenamesItsListEntryOnlyAndTellsTheLists)
{
    int listChanges = 0;
    PartsLayersHooks h(program);
    h.layerListChanged = [&listChanges] { ++listChanges; };
    // Replaces the fixture's object, because the hook that counts list changes has to be in place
    // when the layers are built.
    layers = std::make_unique<PartsLayers>(st(), tabs, h);
    layers->FillPartsLayerCombo();
    // Taken after the fill, so that notices sent while filling do not count towards the rename.
    const int before = listChanges;

    name(room, QStringLiteral("居間"), true);
    layers->RenamePartsLayerEntry(room);
    EXPECT_EQ(layers->partsLayerList().captions(), (QStringList{"最上層", "1階外壁", "居間", "2階屋根"}));
    EXPECT_EQ(tabs.captions(), (QStringList{"最上層", "1階外壁", "1階インテリア", "2階屋根"}))
        << "the tabs keep their captions until the next rebuild";
    EXPECT_EQ(listChanges, before + 1);

    // Three calls that must stay silent: the entry already has this name, the part is not in the
    // list, and the number belongs to no entry.
    layers->RenamePartsLayerEntry(room);
    layers->RenamePartsLayerEntry(high); // not listed
    layers->RenamePartsLayerEntry(12345);
    EXPECT_EQ(listChanges, before + 1) << "nothing changed";
}

} // namespace
} // namespace sora::test
