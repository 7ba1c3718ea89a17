// The program's table of wizards read once a run, the look-ups by id, and
// the two menu switches the start-up derives from the installed counts.

#include "wizards_fixture.h"

#include "core/settings/qv_regist_class.h"
#include "output/wizard_registry.h"

#include <optional>
#include <ostream>

using sora::QvRegistClass;
using sora::WizardEntry;
using sora::WizardRegistry;

namespace {

// Checks how the registry turns the registration sections of the settings into a table of wizards,
// look-ups by id and two menu switches. The tests write settings for the machine or the user and
// then ask a registry about them. Once the table has been read well it is kept, so a later change
// to the settings shows after forgetLists; the look-ups are static and need no table. The switch
// tests also compare what is stored for the user afterwards.
class WizardTable : public WizardsTest {
protected:
    QvRegistClass regist;
};

TEST_F(WizardTable, AWizardWithoutItsIconOrProgramIsLeftOut)
{
    const QString exe = makeFile(S("room.sh"), true);
    const QString icon = makeFile(S("room.png"), false);
    const QString plain = makeFile(S("stair.sh"), false);
    // Each of the other three sections lacks one thing: the icon file, the permission to run, or
    // the program file. The count of 4 covers them all, so the single entry left comes from
    // filtering and not from a short count.
    writeInstalled("[WIZARD]\nWizardNum=i:4\n" + wizardSection(S("NoIcon"), 2, S("間取り"), exe, folder() + S("/none.png"))
                   + wizardSection(S("Room"), 3, S("部屋"), exe, icon)
                   + wizardSection(S("NotRunnable"), 4, S("階段"), plain, icon)
                   + wizardSection(S("NoProgram"), 5, S("窓"), folder() + S("/none"), icon));
    WizardRegistry registry(regist);
    ASSERT_TRUE(registry.LoadWizardList());
    ASSERT_EQ(registry.g_WizardCount(), 1);
    EXPECT_EQ(registry.g_WizardList().at(0), (WizardEntry{S("Room"), 3, S("部屋"), exe, icon}));
}

TEST_F(WizardTable, AMissingCountIsWrittenOnlyUnderTheUsersRoot)
{
    {
        writeInstalled("[WIZARD]\n");
        WizardRegistry registry(regist);
        EXPECT_TRUE(registry.LoadWizardList());
        EXPECT_EQ(registry.g_WizardCount(), 0);
        EXPECT_FALSE(userKeyExists("WIZARD")) << "the installation's registration is never copied to the user";
    }
    // With the machine's settings emptied there is no installation to respect, so the same missing
    // count is now written as 0 for the user.
    writeMachine("");
    QvRegistClass uninstalled;
    WizardRegistry registry(uninstalled);
    EXPECT_TRUE(registry.LoadWizardList());
    EXPECT_EQ(userInt("WIZARD", "WizardNum"), 0);
}

TEST_F(WizardTable, ANegativeCountAnswersFalseAndIsReadAgainNextTime)
{
    const QString exe = makeFile(S("room.sh"), true);
    const QString icon = makeFile(S("room.png"), false);
    writeInstalled("[WIZARD]\nWizardNum=i:-1\n" + wizardSection(S("Room"), 3, S("部屋"), exe, icon));
    WizardRegistry registry(regist);
    EXPECT_FALSE(registry.LoadWizardList());
    // The failed read leaves the table marked as not loaded, which is why the corrected settings
    // are picked up below without forgetLists.
    EXPECT_FALSE(registry.g_WizardListLoaded());
    writeInstalled("[WIZARD]\nWizardNum=i:1\n" + wizardSection(S("Room"), 3, S("部屋"), exe, icon));
    EXPECT_TRUE(registry.LoadWizardList());
    EXPECT_EQ(registry.g_WizardCount(), 1);
}

TEST_F(WizardTable, TheTableIsReadOnceARunUntilTheStartUpForgetsIt)
{
    const QString exe = makeFile(S("room.sh"), true);
    const QString icon = makeFile(S("room.png"), false);
    writeInstalled("[WIZARD]\nWizardNum=i:1\n" + wizardSection(S("Room"), 3, S("部屋"), exe, icon));
    WizardRegistry registry(regist);
    ASSERT_TRUE(registry.LoadWizardList());
    writeInstalled("[WIZARD]\nWizardNum=i:0\n");
    EXPECT_TRUE(registry.LoadWizardList());
    EXPECT_EQ(registry.g_WizardCount(), 1) << "read once";
    registry.forgetLists();
    EXPECT_TRUE(registry.LoadWizardList());
    EXPECT_EQ(registry.g_WizardCount(), 0);
}

TEST_F(WizardTable, LookUpsByIdLeaveTheOutputsOfAnUnknownId)
{
    // Neither program is made here, yet the look-ups below answer both paths: unlike the table,
    // they do not demand an icon or a runnable file.
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/r]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n"
                   "[PLUGIN]\nPluginNum=i:1\n"
                   + plugInSection(S("s"), 21, S("階段"), S("/x/stair")));
    QString name = S("before");
    QString path = S("before");
    EXPECT_FALSE(WizardRegistry::GetWizardExePath(21, name, path)) << "a plug-in's id is no wizard's";
    EXPECT_EQ(name, S("before"));
    EXPECT_EQ(path, S("before"));
    EXPECT_TRUE(WizardRegistry::GetWizardExePath(3, name, path));
    EXPECT_EQ(name, S("部屋"));
    EXPECT_EQ(path, S("/x/room"));
    EXPECT_TRUE(WizardRegistry::GetPlugInExePath(21, name, path));
    EXPECT_EQ(name, S("階段"));
    EXPECT_EQ(path, S("/x/stair"));
    EXPECT_FALSE(WizardRegistry::GetPlugInExePath(3, name, path));
    EXPECT_EQ(path, S("/x/stair"));
}

// ---- the menu switches

struct SwitchCase {
    const char *what;
    // An empty optional leaves the line out of the settings, which is a different case from a
    // count of 0.
    std::optional<int> wizardNum, pluginNum;             ///< installed counts (none: missing)
    std::optional<int> storedWizardShow, storedPlugShow; ///< the user's switches before the start
    int wizardShow, plugShow;                            ///< what the start makes of them
    int storedWizardAfter, storedPlugAfter;              ///< what the user's settings hold afterwards
};

// GoogleTest finds this function by the argument's type and uses it to name the case in its
// messages instead of dumping bytes.
void PrintTo(const SwitchCase &c, std::ostream *os) { *os << c.what; }

class MenuSwitches : public WizardsTest, public testing::WithParamInterface<SwitchCase> {};

QByteArray countLine(const char *key, const char *name, std::optional<int> value)
{
    QByteArray text = "[" + QByteArray(key) + "]\n";
    if (value)
        text += QByteArray(name) + "=i:" + QByteArray::number(*value) + "\n";
    return text;
}

TEST_P(MenuSwitches, TheStartUpDerivesThemFromTheInstalledCounts)
{
    const SwitchCase &c = GetParam();
    writeInstalled(countLine("WIZARD", "WizardNum", c.wizardNum) + countLine("PLUGIN", "PluginNum", c.pluginNum));
    if (c.storedWizardShow)
        setUserInt("Environment", "WizardMenuShow", *c.storedWizardShow);
    if (c.storedPlugShow)
        setUserInt("Environment", "PluginMenuShow", *c.storedPlugShow);
    QvRegistClass regist;
    WizardRegistry registry(regist);
    registry.InitWizardMenuFlags();
    EXPECT_EQ(registry.g_WizardMenuShow(), c.wizardShow);
    EXPECT_EQ(registry.g_PluginMenuShow(), c.plugShow);
    // The switch in effect and the stored one can differ: in the last case the user's 1 stays
    // stored while the lack of plug-ins turns the entry off for this run.
    EXPECT_EQ(userInt("Environment", "WizardMenuShow"), c.storedWizardAfter);
    EXPECT_EQ(userInt("Environment", "PluginMenuShow"), c.storedPlugAfter);
    EXPECT_FALSE(userKeyExists("WIZARD")) << "the counts are only read";
}

// The values follow the order of the fields. The third case has a wizard count of -1, a plug-in
// count of 1 and a stored wizard switch of 1; the wizard switch comes out as 0, the plug-in switch
// as 1, and both are stored as 1.
INSTANTIATE_TEST_SUITE_P(
    Starts, MenuSwitches,
    testing::Values(SwitchCase{"nothing installed: no plug-in entry", {}, {}, {}, {}, 1, 0, 1, 1},
                    SwitchCase{"no wizard registered keeps the wizard switch", 0, 0, {}, {}, 1, 0, 1, 1},
                    SwitchCase{"a negative wizard count forces it off", -1, 1, 1, {}, 0, 1, 1, 1},
                    SwitchCase{"registered plug-ins: a missing switch becomes 1", 2, 1, {}, {}, 1, 1, 1, 1},
                    SwitchCase{"the user's 0 stays while programs are registered", 2, 3, 0, 0, 0, 0, 0, 0},
                    SwitchCase{"the user's 1 is off without plug-ins, and kept", 2, 0, 1, 1, 1, 0, 1, 1}));

TEST_F(WizardsTest, WithoutAnInstalledVersionTheUsersCountsDecide)
{
    // The machine lists three plug-ins but no installed version, so the user's count of 0 is the
    // one used.
    writeMachine("[PLUGIN]\nPluginNum=i:3\n");
    setUserInt("PLUGIN", "PluginNum", 0);
    QvRegistClass regist;
    WizardRegistry registry(regist);
    registry.InitWizardMenuFlags();
    EXPECT_EQ(registry.g_PluginMenuShow(), 0);

    writeInstalled("[PLUGIN]\nPluginNum=i:3\n");
    QvRegistClass installed;
    WizardRegistry again(installed);
    // The user's settings carry over from the first start, so a 0 stored then would now be taken
    // for the user's own choice and hide the entry.
    again.InitWizardMenuFlags();
    EXPECT_EQ(again.g_PluginMenuShow(), 1) << "the first start, without plug-ins, stored no 0";
    setUserInt("Environment", "PluginMenuShow", 0);
    again.InitWizardMenuFlags();
    EXPECT_EQ(again.g_PluginMenuShow(), 0) << "a stored 0 is kept";
}

} // namespace
