// The status bar panels on a plain status bar: the message panel, the two
// length panels read from the engine, and the level, mode and selection
// panels after program-state changes.
#include "core/services/asset_locator.h"
#include "core/start/working_state.h"
#include "engine.h"
#include "frame/status/status_bar.h"
#include "qvi.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

using sora::CommandHelpState;
using sora::StatusBarPanels;
using sora::StatusPanelInputs;

// Builds the panels on a bare QStatusBar with no main window around it. Each test starts from a
// freshly reset engine, since the unit, the names and the parts that one test sets in the engine
// would otherwise reach the next.
class StatusBarTest : public ::testing::Test {
protected:
    // The engine is reset before the panels are made, so that whatever they read from it comes
    // from an empty scene.
    void SetUp() override
    {
        qv::engine().reset();
        panels = std::make_unique<StatusBarPanels>(bar, sora::AssetLocator{QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)}});
    }
    void TearDown() override
    {
        // The panels are destroyed while the bar still exists and before the engine is emptied.
        panels.reset();
        qv::engine().reset();
    }

    /// A child of the scene named `name`; its index.
    static int namedPart(const QString &name)
    {
        const int part = Qvi_CreateChildParts(0);
        QString n = name;
        Qvi_SetPartsName(part, n);
        return part;
    }

    // Declared before `panels`, which is built on it: members are destroyed in reverse order, so
    // the bar outlives the panels even if TearDown has not released them.
    QStatusBar bar;
    std::unique_ptr<StatusBarPanels> panels;
};

// Each key is also the object name of a widget below the bar, which is how findChild reaches it.
// The order of the list is the display order and is compared as a whole.
TEST_F(StatusBarTest, PanelsAreKeyedInDisplayOrder)
{
    EXPECT_EQ(StatusBarPanels::panelKeys(),
              QStringList({"Message", "CurrentParts", "Status1", "Status2", "Status3", "GridInterval", "BaseSize"}));
    for (const QString &key : StatusBarPanels::panelKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_NE(bar.findChild<QWidget *>(key), nullptr);
        // QString's comparison treats a null and an empty string as equal, so either passes as a
        // blank panel.
        EXPECT_EQ(panels->panelText(key), QString());
    }
}

// The text must reach one panel and leave its neighbours blank; a panel fed from the current level
// and one fed from the engine are looked at.
TEST_F(StatusBarTest, StatusMessageGoesToTheMessagePanelOnly)
{
    panels->ShowStatusMessage(QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"));
    EXPECT_EQ(panels->panelText("Message"), "データ読み込み中．．．しばらくお待ち下さい");
    EXPECT_EQ(panels->panelText("CurrentParts"), QString());
    EXPECT_EQ(panels->panelText("GridInterval"), QString());
}

// Each key that clears the panel follows one that filled it, so a blank panel shows that the old
// text was removed and not that none was ever written.
TEST_F(StatusBarTest, CommandHelpShowsTheKeysTextAndAnUnknownKeyClearsIt)
{
    panels->ShowCommandHelp("Open", {});
    EXPECT_EQ(panels->panelText("Message"), "ファイルを読み込みます");
    panels->ShowCommandHelp("open", {});
    EXPECT_EQ(panels->panelText("Message"), QString());

    CommandHelpState pasteUndone;
    pasteUndone.undoKind = 2;
    panels->ShowCommandHelp("Undo", pasteUndone);
    EXPECT_EQ(panels->panelText("Message"), "貼り付けを取り消しました");
    // "LinkCopy" is a key in use, unlike "open", yet its text is empty as well, and the panel
    // treats both alike.
    panels->ShowCommandHelp("LinkCopy", {});
    EXPECT_EQ(panels->panelText("Message"), QString());
}

// One unit with a grid interval and a base size given in that unit, and the two texts the panels
// must show for them.
struct LengthPanelCase {
    const char *name;
    int unit;
    float gridInterval; ///< in the unit
    float baseSize;     ///< in the unit
    QString gridText;
    QString baseText;
};

class LengthPanels : public StatusBarTest, public ::testing::WithParamInterface<LengthPanelCase> {};

// Sends the values through the engine and back, so that the setters, the unit and the panel texts
// are checked together.
TEST_P(LengthPanels, ShowTheEnginesValuesWithTheUnit)
{
    const LengthPanelCase &c = GetParam();
    // The unit has to come before the lengths, because the engine takes them in the unit in force.
    // With the order reversed, the 0.5 meant as metres would go in as half a millimetre and read
    // back as 0.0005 m.
    ASSERT_EQ(Qvi_SetUnit(c.unit), 0);
    float grid = c.gridInterval;
    float base = c.baseSize;
    ASSERT_EQ(Qvi_SetGridInterval(grid), 0);
    ASSERT_EQ(Qvi_SetBaseSize(base), 0);

    // These calls read the engine at the moment they run, so they come after both setters.
    panels->Mai_PrintGridInterval();
    panels->Mai_PrintBaseSize();

    EXPECT_EQ(panels->panelText("GridInterval"), c.gridText);
    EXPECT_EQ(panels->panelText("BaseSize"), c.baseText);
}

// The first three base sizes are one length written three ways: 910 mm, 91 cm and 0.91 m. The
// metre row also shows that 0.91, which a float cannot hold exactly, is still printed without
// stray digits.
const LengthPanelCase LengthPanelCases[] = {
    {"Millimetres", 0, 100.0f, 910.0f, "100mm", "910mm"},
    {"Centimetres", 1, 5.0f, 91.0f, "5cm", "91cm"},
    {"Metres", 2, 0.5f, 0.91f, "0.5m", "0.91m"},
    {"Inches", 3, 12.0f, 36.0f, "12inch", "36inch"},
    {"Shaku", 4, 1.0f, 3.0f, "1尺", "3尺"},
};

INSTANTIATE_TEST_SUITE_P(Units, LengthPanels, ::testing::ValuesIn(LengthPanelCases),
                         [](const ::testing::TestParamInfo<LengthPanelCase> &info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, LengthPanelsFollowAChangeOfUnit)
{
    // The length is set once and only the unit changes afterwards: 500 mm divided by 1000 reads as
    // 0.5 m on the next print.
    float grid = 500.0f;
    ASSERT_EQ(Qvi_SetGridInterval(grid), 0); // millimetres
    panels->Mai_PrintGridInterval();
    EXPECT_EQ(panels->panelText("GridInterval"), "500mm");
    ASSERT_EQ(Qvi_SetUnit(2), 0);
    panels->Mai_PrintGridInterval();
    EXPECT_EQ(panels->panelText("GridInterval"), "0.5m");
}

TEST_F(StatusBarTest, CurrentPartsShowsTheLevelAndIsRewrittenOnEveryChange)
{
    // The root's name is read from the engine, so the test does not depend on what a reset scene
    // calls its root.
    QString rootName;
    Qvi_GetPartsName(0, rootName);
    // Default inputs stand for level 0, hence the "(0)" before the name. The panel text has the
    // form (index)name.
    panels->UpdateStatusPanels(1, {});
    EXPECT_EQ(panels->panelText("CurrentParts"), "(0)" + rootName);
    EXPECT_EQ(panels->panelAttribute("CurrentParts"), 2);

    const int part = namedPart("二階");
    StatusPanelInputs inputs;
    inputs.currentLevel = part;
    panels->UpdateStatusPanels(1, inputs);
    EXPECT_EQ(panels->panelText("CurrentParts"), QStringLiteral("(%1)二階").arg(part));

    // The index stays the same while the name changes. A panel that compared only the index before
    // rewriting itself would go on showing 二階.
    QString renamed = QStringLiteral("屋根裏");
    Qvi_SetPartsName(part, renamed);
    panels->UpdateStatusPanels(1, inputs); // same level, new name
    EXPECT_EQ(panels->panelText("CurrentParts"), QStringLiteral("(%1)屋根裏").arg(part));
}

// The bar keeps one height whatever its panels say: a line of Japanese,
// whose glyphs come from a taller fallback font, of Latin letters, or none.
// (A bar that changed its height laid the window out again, and the panes,
// a pixel taller, drew their scenes again.)
TEST_F(StatusBarTest, TheBarKeepsOneHeightWhateverItsPanelsSay)
{
    bar.show();
    panels->UpdateStatusPanels(1, {}); // the panels' frames and icons, as the start sets them
    // A new text only posts a layout request. Delivering the posted events first makes the size
    // hint reflect the text just set and not the one before.
    const auto heightNow = [this] {
        QCoreApplication::sendPostedEvents(); // the bar lays its panels out
        return bar.sizeHint().height();
    };
    // The reference height is taken with the message panel blank and the root under its initial
    // name; all later heights are compared with it.
    const int height = heightNow();
    for (const QString &text : {QStringLiteral("(0)ルート"), QStringLiteral("(0)generated"), QString(),
                                QStringLiteral("読み込みが終了しました"), QStringLiteral("1000mm")}) {
        SCOPED_TRACE(text.toStdString());
        panels->ShowStatusMessage(text);
        // The text also becomes the root's name, so CurrentParts shows it behind its index and two
        // panels change their glyphs in each round.
        QString name = text;
        Qvi_SetPartsName(0, name);
        panels->UpdateStatusPanels(1, {});
        EXPECT_EQ(heightNow(), height);
    }
}

// The icons after a state change. Every case starts from the edit-mode icons
// ("select", "null", "null"), so "unchanged" shows as those.
struct IconCase {
    const char *name;
    int state;
    StatusPanelInputs inputs;
    // Icon keys, which are the file names under bitmap/status without the .png ending.
    QString status1, status2, status3;
};

// Sets the three tool modes and leaves the rest at defaults, so no selection and no wall opening
// interferes with the icons.
StatusPanelInputs viewTools(int zoom, int ortho, int perspective)
{
    StatusPanelInputs in;
    in.zoomMode = zoom;
    in.orthoViewMode = ortho;
    in.perspectiveViewMode = perspective;
    return in;
}

// Turns on the wall-opening mode alone; the rows use it to show which program states look at it.
StatusPanelInputs wallOpening()
{
    StatusPanelInputs in;
    in.openWindowMode = true;
    return in;
}

class StatusIcons : public StatusBarTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(StatusIcons, ShowTheModeAndTools)
{
    const IconCase &c = GetParam();
    panels->UpdateStatusPanels(1, {});
    panels->UpdateStatusPanels(c.state, c.inputs);
    EXPECT_EQ(panels->panelIcon("Status1"), c.status1);
    EXPECT_EQ(panels->panelIcon("Status2"), c.status2);
    EXPECT_EQ(panels->panelIcon("Status3"), c.status3);
}

// In states 0 and 15 a zoom mode of 1 or 2 puts its icon in both tool panels and hides the other
// tools. With zoom 0, the ortho mode picks Status2 and the perspective mode Status3: (0, 1, 8)
// gives "scroll" and "rotate". Perspective mode 1 is "horzv" in state 0 but "walk" in state 15. A
// number without an icon leaves its panel as it was. State 12 shows "select" even with the wall
// opening on, and state 7 changes no icon.
const IconCase IconCases[] = {
    {"WalkThroughZoomingIn", 15, viewTools(1, 1, 8), "walk", "zoomin", "zoomin"},
    {"ViewModeZoomingOut", 0, viewTools(2, 2, 1), "camera1", "zoomout", "zoomout"},
    {"ViewModeUnknownZoomKeepsTools", 0, viewTools(3, 1, 8), "camera1", "null", "null"},
    {"ViewModeScrollAndRotate", 0, viewTools(0, 1, 8), "camera1", "scroll", "rotate"},
    {"ViewModeDragAndToolWithoutIcon", 0, viewTools(0, 2, 6), "camera1", "drag", "null"},
    {"ViewModeHorizontal", 0, viewTools(0, 1, 1), "camera1", "scroll", "horzv"},
    {"ViewModeVertical", 0, viewTools(0, 1, 2), "camera1", "scroll", "vertv"},
    {"ViewModeMove", 0, viewTools(0, 1, 4), "camera1", "scroll", "move"},
    {"ViewModeLook", 0, viewTools(0, 1, 5), "camera1", "scroll", "look"},
    {"ViewModeUnknownOrthoToolKeepsIt", 0, viewTools(0, 7, 5), "camera1", "null", "look"},
    {"WalkThroughWalks", 15, viewTools(0, 2, 1), "walk", "drag", "walk"},
    {"EditModeWallOpening", 1, wallOpening(), "wallhol", "null", "null"},
    {"CreationArmedAlwaysSelects", 12, wallOpening(), "select", "null", "null"},
    {"OtherStateKeepsIcons", 7, viewTools(1, 2, 1), "select", "null", "null"},
};

INSTANTIATE_TEST_SUITE_P(States, StatusIcons, ::testing::ValuesIn(IconCases),
                         [](const ::testing::TestParamInfo<IconCase> &info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, MultipleSelectionComesBeforeTheSelectedPart)
{
    const int part = namedPart("台所");
    StatusPanelInputs in;
    // Both a part and a group are set, so the result depends on which is looked at first. In state
    // 2 the group wins.
    in.selectedParts = part;
    in.multiSelectGroup = 3;
    panels->UpdateStatusPanels(2, in);
    EXPECT_EQ(panels->panelIcon("Status2"), "parts_m");
    EXPECT_EQ(panels->panelText("Status2"), "複数選択");
    EXPECT_EQ(panels->panelAttribute("Status2"), 2);
    EXPECT_EQ(panels->panelIcon("Status3"), "null");

    // A group of -1 means no multiple selection, and the part set above comes through. Its icon is
    // the same "parts_m", so only the text tells the two situations apart.
    in.multiSelectGroup = -1;
    panels->UpdateStatusPanels(21, in);
    EXPECT_EQ(panels->panelIcon("Status2"), "parts_m");
    EXPECT_EQ(panels->panelText("Status2"), QStringLiteral("(%1)台所").arg(part));
}

TEST_F(StatusBarTest, NoSelectionClearsTheNameAndShowsTheBlankIcon)
{
    const int part = namedPart("台所");
    StatusPanelInputs in;
    in.selectedParts = part;
    panels->UpdateStatusPanels(3, in);
    // The name must be there first, or the blank panel below would prove nothing.
    ASSERT_FALSE(panels->panelText("Status2").isEmpty());

    // Default inputs mean that nothing is selected. Icon, text and attribute must all go back,
    // since a leftover from the part would look like a live selection.
    panels->UpdateStatusPanels(3, {});
    EXPECT_EQ(panels->panelIcon("Status2"), "null");
    EXPECT_EQ(panels->panelText("Status2"), QString());
    EXPECT_EQ(panels->panelAttribute("Status2"), 0);
}

TEST_F(StatusBarTest, SelectedShapeShowsItsTypeIconAndName)
{
    // A shape lives in a model and the model in a part, so all three are made in that order before
    // the shape can be named.
    const int part = namedPart("居間");
    const int model = Qvi_CreateModel();
    ASSERT_EQ(Qvi_AddModel(part, model), 0);
    const int shape = Qvi_CreateShape(model, 1);
    ASSERT_GE(shape, 0);
    QString name = QStringLiteral("照明の笠");
    Qvi_SetShapeName(model, shape, name);

    StatusPanelInputs in;
    in.selectedModel = model;
    in.selectedShape = shape;
    in.selectedShapeType = 1;
    panels->UpdateStatusPanels(4, in);
    EXPECT_EQ(panels->panelIcon("Status1"), "select");
    EXPECT_EQ(panels->panelIcon("Status2"), "sphere");
    EXPECT_EQ(panels->panelText("Status2"), "照明の笠");
    EXPECT_EQ(panels->panelAttribute("Status2"), 2);

    // A plug-in shape type has no icon: the previous picture stays, the name shows.
    in.selectedShapeType = 11;
    // The engine's shape is still the sphere made above; only the type in the inputs has changed.
    // The panel thus takes its icon from the inputs and its name from the engine.
    panels->UpdateStatusPanels(5, in);
    EXPECT_EQ(panels->panelIcon("Status2"), "sphere");
    EXPECT_EQ(panels->panelText("Status2"), "照明の笠");

    // The model stays set, but without a shape there is nothing to show. The icon was "sphere"
    // until now, so "null" here is a real change.
    in.selectedShape = -1;
    panels->UpdateStatusPanels(4, in);
    EXPECT_EQ(panels->panelIcon("Status2"), "null");
    EXPECT_EQ(panels->panelText("Status2"), QString());
}

TEST_F(StatusBarTest, EveryShapeTypeHasItsIcon)
{
    const int model = Qvi_CreateModel();
    ASSERT_EQ(Qvi_AddModel(namedPart("部品"), model), 0);
    // One shape serves all rounds. It was created with type 2, and the loop varies only the type
    // in the inputs, which is what chooses the icon.
    const int shape = Qvi_CreateShape(model, 2);
    ASSERT_GE(shape, 0);
    // The types run from 0 to 10 without a gap; the floor stands apart at 99, so the type cannot
    // simply index a list of icons.
    const std::pair<int, const char *> icons[] = {{0, "polygon"}, {1, "sphere"}, {2, "cube"}, {3, "cylindr"},
                                                  {4, "pole"},    {5, "ring"},   {6, "revolve"}, {7, "pull"},
                                                  {8, "sweep"},   {9, "wall"},   {10, "roof"},   {99, "floor"}};
    for (const auto &[type, icon] : icons) {
        SCOPED_TRACE(type);
        StatusPanelInputs in;
        in.selectedModel = model;
        in.selectedShape = shape;
        in.selectedShapeType = type;
        // A type without an icon keeps the previous picture. Blanking in between makes such a type
        // show up as "null" and not as the icon of the round before.
        panels->UpdateStatusPanels(1, {}); // back to the blank icon
        panels->UpdateStatusPanels(4, in);
        EXPECT_EQ(panels->panelIcon("Status2"), icon);
    }
}

// The inputs come from the working state; the shape's type from the engine,
// so a selected sphere shows the sphere icon whatever the state last noted.
TEST_F(StatusBarTest, InputsOfTheWorkingStateAskTheEngineForTheShapeType)
{
    const int model = Qvi_CreateModel();
    ASSERT_EQ(Qvi_AddModel(namedPart("居間"), model), 0);
    // The working state filled below is given no type, so the 9 expected from the inputs can only
    // come from this shape in the engine.
    const int shape = Qvi_CreateShape(model, 9);
    ASSERT_GE(shape, 0);

    sora::WorkingState state;
    state.g_CurrentLevel = 0;
    state.g_SelectedModel = model;
    state.g_SelectedShape = shape;
    state.g_MultiSelectGroup = 2;
    state.g_ZoomMode = 1;
    state.g_OrthoViewMode = 2;
    state.g_PerspectiveViewMode = 5;
    // The second argument is not part of the working state; it arrives as openWindowMode.
    const StatusPanelInputs in = sora::StatusPanelInputsOf(state, true);
    EXPECT_EQ(in.selectedModel, model);
    EXPECT_EQ(in.selectedShape, shape);
    EXPECT_EQ(in.selectedShapeType, 9);
    EXPECT_EQ(in.multiSelectGroup, 2);
    EXPECT_EQ(in.zoomMode, 1);
    EXPECT_EQ(in.orthoViewMode, 2);
    EXPECT_EQ(in.perspectiveViewMode, 5);
    EXPECT_TRUE(in.openWindowMode);

    // State 4 shows the shape although a group of 2 and a zoom mode are set as well: Status2 says
    // "wall", not "parts_m" or "zoomin". The wall-opening flag replaces "select" in Status1.
    panels->UpdateStatusPanels(4, in);
    EXPECT_EQ(panels->panelIcon("Status1"), "wallhol");
    EXPECT_EQ(panels->panelIcon("Status2"), "wall");

    // With no shape selected there is no type to ask for, and -1 is given.
    state.g_SelectedShape = -1;
    EXPECT_EQ(sora::StatusPanelInputsOf(state, false).selectedShapeType, -1);
}

// Every icon the panels show is made by the build, at the panels' size; the
// blank icon is blank.
TEST(StatusIconFiles, EveryStatusIconIsShipped)
{
    const sora::AssetLocator assets{QStringList{QStringLiteral(SORA_TEST_SHARE_DIR)}};
    const char *keys[] = {"zoomin", "zoomout", "scroll", "drag",  "horzv",   "vertv",  "move",  "look",   "rotate",
                          "select", "wallhol", "sphere", "cube",  "cylindr", "pole",   "ring",  "revolve", "pull",
                          "sweep",  "wall",    "roof",   "floor", "walk",    "camera1", "null", "parts_m", "polygon"};
    for (const char *key : keys) {
        SCOPED_TRACE(key);
        // An empty path means that the picture was not found, so the ASSERT ends the test before
        // anything is loaded.
        const QString path = assets.find(QStringLiteral("bitmap/status/%1.png").arg(QLatin1String(key)));
        ASSERT_FALSE(path.isEmpty());
        const QImage picture(path);
        // A file that exists but cannot be decoded gives a null image, which is caught here before
        // its size and pixels are read.
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // Looks for one pixel that is not fully transparent and stops at the first. For the blank
        // icon the loops run through all 16 x 16 pixels.
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y)
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) != 0;
        // The key is wrapped in a QByteArray so that the characters are compared; two plain char
        // pointers would compare addresses. The check works both ways: "null" must be blank and
        // every other icon must not be.
        EXPECT_EQ(drawn, QByteArray(key) != "null");
    }
}

} // namespace
