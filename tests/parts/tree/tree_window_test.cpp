// The hierarchy window as far as the tree needs it: opening builds the tree
// and makes the window topmost, closing deletes the listing, the procedures
// do nothing while it is closed, and the item switches come from the settings.

#include "recording_program_requests.h"
#include "core/settings/registry_key.h"
#include "core/start/working_state.h"
#include "engine.h"
#include "parts/tree_item_switches.h"
#include "parts/tree_key.h"
#include "parts/tree_listing.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "qvi.h"
#include "store/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using namespace sora;

namespace {

// Opens and closes the hierarchy window through its service and checks what each step leaves
// behind: the tree nodes, the listing file, the shown flag and the number of state refreshes.
// SetUp points the settings store at a temporary folder before the product code is set, empties
// the engine and gives the service a temporary folder for its listing. TearDown moves the store
// off those folders before the directory members delete them.
class TreeWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        ASSERT_TRUE(temp.isValid());
        qv::SettingsStore::setFolders(settings.filePath(QStringLiteral("machine")), settings.filePath(QStringLiteral("user")));
        Qvi_RegSetProductCode(9646);
        // The engine is shared by the whole test process, so parts left by an earlier test would
        // otherwise turn up in this tree.
        qv::engine().reset();
        state.g_TempFolder = temp.path();
        PartsTreeHooks hooks(program);
        service.setHooks(hooks);
    }
    void TearDown() override { qv::SettingsStore::setFolders(QString(), QString()); }

    // Built from the same folder as state.g_TempFolder, so the tests look where the service
    // writes.
    QString listing() const { return LevelListing::path(temp.path()); }

    QTemporaryDir settings, temp;
    WorkingState state;
    sora::test::RecordingProgramRequests program;
    // Declared last: it is constructed from state and program, and is destroyed before them and
    // before the temporary folders.
    PartsTreeService service{state, program, nullptr};
};

TEST_F(TreeWindowTest, OpeningBuildsTheTreeInATopmostWindow)
{
    // Created before the opening, so that the first build already has a part to show.
    const int part = Qvi_CreateChildParts(0);
    EXPECT_EQ(service.g_PartsWindowShown(), 0);
    service.open();
    ASSERT_TRUE(service.shown());
    // The shown flag is -1 for true and 0 for false; a comparison with 1 would fail.
    EXPECT_EQ(service.g_PartsWindowShown(), -1);
    Lev_WindowForm *window = service.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("パーツ階層図"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(window->TV().node(PartsTreeKey::part(part)), nullptr);
    EXPECT_EQ(program.stateRefreshes, 1) << "the menus follow the opening";
    EXPECT_TRUE(QFile::exists(listing()));

    service.open();
    EXPECT_EQ(service.window(), window) << "one window at a time";
}

TEST_F(TreeWindowTest, ClosingDeletesTheListingAndTheNextOpeningBuildsAfresh)
{
    service.open();
    service.close();
    EXPECT_FALSE(service.shown());
    EXPECT_EQ(service.g_PartsWindowShown(), 0);
    EXPECT_FALSE(QFile::exists(listing()));
    // One refresh for the opening and one for the closing.
    EXPECT_EQ(program.stateRefreshes, 2);

    // While closed, the tree's procedures do nothing.
    state.g_SelectedParts = Qvi_CreateChildParts(0);
    // The selected part is new since the closing. A call that rebuilt the tree would bring the
    // listing back, so its absence below shows that these four did nothing.
    service.Lev_RefreshTree();
    service.Lev_RefreshPartsIcons(0, state.g_SelectedParts);
    service.Lev_RemovePartsNode();
    service.Qvb_FormInit();
    EXPECT_FALSE(QFile::exists(listing()));

    service.open();
    ASSERT_TRUE(service.shown());
    // The part was created while the window was closed, so its node can only come from a fresh
    // build.
    EXPECT_NE(service.window()->TV().node(PartsTreeKey::part(state.g_SelectedParts)), nullptr);
}

TEST_F(TreeWindowTest, TheCloseBoxClosesLikeTheMenu)
{
    service.open();
    QFile::remove(listing()); // already gone: closing says nothing
    // Closes the widget itself instead of calling the service, and must still end with the same
    // two refreshes and a closed service.
    service.window()->close();
    EXPECT_FALSE(service.shown());
    EXPECT_EQ(program.stateRefreshes, 2);
}

TEST_F(TreeWindowTest, OnlyANormalWindowChangesItsStacking)
{
    service.open();
    Lev_WindowForm *window = service.window();
    // Here -2 takes the topmost flag away and -1 gives it back, which also leaves the window
    // topmost for the loop below.
    window->SetWindowPos(-2);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->SetWindowPos(-1);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    for (const Qt::WindowState other : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        window->setWindowState(other);
        // While the window is maximized or minimized the request is ignored, so the flag keeps its
        // earlier value.
        window->SetWindowPos(-2);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << int(other);
    }
}

TEST_F(TreeWindowTest, TheItemSwitchesComeFromTheSettings)
{
    const int part = Qvi_CreateChildParts(0);
    {
        // The key lives only in this block, so it is closed before the service reads the settings.
        RegistryKey key(QStringLiteral("Environment"));
        key.writeInt(QStringLiteral("LevItemVisible0"), -1);
    }
    service.open();
    const QString placement = PartsTreeKey::placement(PartsTreeKey::part(part));
    EXPECT_NE(service.window()->TV().node(placement), nullptr);
    const RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(key.readInt(QStringLiteral("LevItemVisible9")), 0) << "missing switches are written as hidden";
}

TEST(TreeItemSwitchesTest, WrittenSwitchesReadBack)
{
    // This test has no fixture, so it sets up the store and the product code itself and resets the
    // folders at its end.
    QTemporaryDir settings;
    qv::SettingsStore::setFolders(settings.filePath(QStringLiteral("machine")), settings.filePath(QStringLiteral("user")));
    Qvi_RegSetProductCode(9646);
    TreeItemSwitches switches;
    switches.set(TreeItemKind::Textures, true);
    switches.set(TreeItemKind::Colour, true);
    TreeItemSettings::write(switches);
    EXPECT_EQ(TreeItemSettings::read().shown, switches.shown);
    {
        RegistryKey key(QStringLiteral("Environment"));
        // Reads the raw value to pin the stored form: a switch that is on is kept as -1, and
        // number 8 belongs to one of the two kinds set above.
        EXPECT_EQ(key.readInt(QStringLiteral("LevItemVisible8")), -1);
    }
    qv::SettingsStore::setFolders(QString(), QString());
}

} // namespace
