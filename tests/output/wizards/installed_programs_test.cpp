// The engine's lists of installed wizards and plug-ins, read from the
// registration an installer writes: which entries count, the look-ups by id
// and by name, and which root the registration is read from.

#include "wizards_fixture.h"

#include "qvi.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Writes registrations as text sections, asks the engine's wizard and plug-in look-ups about them,
// and compares the answers. The table test feeds one machine-wide text per case and collects the
// ids that answer to a name; the other tests call the look-ups directly. Each test has to write
// its registration before it asks. Where a test rewrites it, wizardIds starts with the
// first-number call, which makes the engine read the registration afresh.
struct RegistrationCase {
    const char *what;
    QByteArray wizardKey; ///< the whole "WIZARD" part of the machine-wide file
    std::vector<int> ids; ///< the ids the engine lists, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's text instead
// of dumping the bytes of the struct.
void PrintTo(const RegistrationCase &c, std::ostream *os) { *os << c.what; }

class RegistrationTable : public WizardsTest, public testing::WithParamInterface<RegistrationCase> {};

// Finds the ids by asking for a name for each number from 1 to 9 and keeping those that answer 0.
// The result is therefore ascending and free of duplicates, whatever the order of the sub-keys,
// and a case must use ids from 1 to 9 to see them here.
std::vector<int> wizardIds()
{
    std::vector<int> ids;
    int id = -1;
    // Called for its effect, a fresh read of the registration. The id and the return code are
    // dropped, because a registration without wizards is a valid case here.
    Qvi_GetWizardFirstNum(id);
    for (int candidate = 1; candidate <= 9; ++candidate) {
        QString name;
        if (Qvi_GetWizardName(candidate, name) == 0)
            ids.push_back(candidate);
    }
    return ids;
}

TEST_P(RegistrationTable, TheEngineListsTheEntriesThatCount)
{
    writeInstalled(GetParam().wizardKey);
    EXPECT_EQ(wizardIds(), GetParam().ids);
}

// Holds only the two sub-keys, ids 3 and 5, and no WizardNum, so that a case can put its own count
// in front.
const QByteArray kTwo = "[WIZARD/Room]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n"
                        "[WIZARD/Stair]\nWizardID=i:5\nWizardName=s:階段\nExePath=s:/x/stair\n";

// WizardNum limits how many sub-keys are read: 1 stops after Room and gives 3, while 7 runs out
// after two and gives 3 and 5. A count that is missing, negative or stored as text gives none. In
// the case with four sub-keys the count of 4 reaches d, the one entry with a usable id.
INSTANTIATE_TEST_SUITE_P(
    Wizards, RegistrationTable,
    testing::Values(RegistrationCase{"no WIZARD key", "", {}},
                    RegistrationCase{"WizardNum missing: read as 0", kTwo, {}},
                    RegistrationCase{"WizardNum 2", "[WIZARD]\nWizardNum=i:2\n" + kTwo, {3, 5}},
                    RegistrationCase{"WizardNum 1 reads the first sub-key only", "[WIZARD]\nWizardNum=i:1\n" + kTwo, {3}},
                    RegistrationCase{"WizardNum beyond the sub-keys", "[WIZARD]\nWizardNum=i:7\n" + kTwo, {3, 5}},
                    RegistrationCase{"WizardNum negative", "[WIZARD]\nWizardNum=i:-1\n" + kTwo, {}},
                    RegistrationCase{"WizardNum stored as text", "[WIZARD]\nWizardNum=s:2\n" + kTwo, {}},
                    RegistrationCase{"an id stored as text, one missing, one 0",
                                     "[WIZARD]\nWizardNum=i:4\n[WIZARD/a]\nWizardID=s:1\nWizardName=s:a\n"
                                     "[WIZARD/b]\nWizardName=s:b\n[WIZARD/c]\nWizardID=i:0\nWizardName=s:c\n"
                                     "[WIZARD/d]\nWizardID=i:4\nWizardName=s:d\n",
                                     {4}},
                    RegistrationCase{"an empty name",
                                     "[WIZARD]\nWizardNum=i:2\n[WIZARD/a]\nWizardID=i:1\nWizardName=s:\n"
                                     "[WIZARD/b]\nWizardID=i:2\nWizardName=s:b\n",
                                     {2}},
                    RegistrationCase{"the same id twice: the first counts",
                                     "[WIZARD]\nWizardNum=i:2\n[WIZARD/a]\nWizardID=i:6\nWizardName=s:a\n"
                                     "[WIZARD/b]\nWizardID=i:6\nWizardName=s:b\n",
                                     {6}}));

TEST_F(WizardsTest, LookUpsByIdAndByName)
{
    // The copy is needed because replace works in place and kTwo is const. The inserted text ends
    // the ExePath line and starts an Icon line, which is closed by the newline already in kTwo.
    writeInstalled("[WIZARD]\nWizardNum=i:2\n" + QByteArray(kTwo).replace("/x/stair", "/x/stair\nIcon=s:/x/stair.png"));
    int first = 0;
    EXPECT_EQ(Qvi_GetWizardFirstNum(first), 0);
    EXPECT_EQ(first, 3);

    // Filled beforehand, so that the empty name below shows that a failed look-up clears its
    // output. Id 4 lies between the registered 3 and 5.
    QString name = S("stale");
    EXPECT_EQ(Qvi_GetWizardName(4, name), 1);
    EXPECT_TRUE(name.isEmpty()) << "an unknown id answers an empty name";
    EXPECT_EQ(Qvi_GetWizardName(5, name), 0);
    EXPECT_EQ(name, S("階段"));

    // A variable and not a temporary, since the path look-up can write the listed spelling back
    // into the name.
    QString asked = S("部屋");
    QString path;
    EXPECT_EQ(Qvi_GetWizardExePathforName(asked, path), 0);
    EXPECT_EQ(path, S("/x/room"));
    QString icon;
    EXPECT_EQ(Qvi_GetWizardIconforName(S("階段"), icon), 0);
    EXPECT_EQ(icon, S("/x/stair.png"));
    QString unknown = S("玄関");
    // The path still holds /x/room here, so finding it empty shows that the failure cleared it,
    // while the name asked for stays as it was.
    EXPECT_EQ(Qvi_GetWizardExePathforName(unknown, path), 1);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(unknown, S("玄関"));
}

TEST_F(WizardsTest, ANameComesBackAsTheListSpellsIt)
{
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/r]\nWizardID=i:3\nWizardName=s:Room Wizard\nExePath=s:/x/r\n");
    // Differs from the registered name in case only: the match ignores case, and the argument is
    // both input and output.
    QString name = S("room WIZARD");
    QString path;
    ASSERT_EQ(Qvi_GetWizardExePathforName(name, path), 0);
    EXPECT_EQ(name, S("Room Wizard"));
    EXPECT_EQ(path, S("/x/r"));
}

TEST_F(WizardsTest, PlugInsWalkFirstToNextAndAnswerByIdAndName)
{
    writeInstalled("[PLUGIN]\nPluginNum=i:3\n" + plugInSection(S("s"), 21, S("階段"), S("/x/stair"))
                   + plugInSection(S("w"), 22, S("窓"), S("/x/window")) + plugInSection(S("t"), 23, S("棚"), S("/x/shelf")));
    std::vector<int> ids;
    int id = 0;
    // The id is cursor and result at once: Next takes the present id and replaces it with the
    // following one. It runs 21, 22, 23, and the call that finds no successor ends the loop and
    // leaves -1.
    for (int r = Qvi_GetPlugInFirstNum(id); r == 0; r = Qvi_GetPlugInNextNum(id))
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(id, -1);

    QString path;
    EXPECT_EQ(Qvi_GetPlugInExePath(22, path), 0);
    EXPECT_EQ(path, S("/x/window"));
    EXPECT_EQ(Qvi_GetPlugInExePath(99, path), 1);
    EXPECT_TRUE(path.isEmpty());
    // Answers the id itself, with -1 for an unknown name, unlike the neighbouring look-ups, which
    // return 0 or 1 and fill an argument.
    EXPECT_EQ(Qvi_GetPlugInNumforName(S("棚")), 23);
    EXPECT_EQ(Qvi_GetPlugInNumforName(S("扉")), -1);
    QString name;
    EXPECT_EQ(Qvi_GetPlugInName(21, name), 0);
    EXPECT_EQ(name, S("階段"));
    EXPECT_EQ(Qvi_GetPlugInExePathforName(name, path), 0);
    EXPECT_EQ(path, S("/x/stair"));
}

TEST_F(WizardsTest, WithoutAnInstalledVersionTheUsersRegistrationCounts)
{
    // A build tree run by hand: the machine-wide file names no version.
    writeMachine("[WIZARD]\nWizardNum=i:1\n[WIZARD/m]\nWizardID=i:3\nWizardName=s:machine\n");
    // The user's entry has id 7 and the machine-wide one id 3, so the id found tells which root
    // was read.
    setUserInt("WIZARD", "WizardNum", 1);
    setUserInt("WIZARD\\u", "WizardID", 7);
    setUserString("WIZARD\\u", "WizardName", S("user"));
    EXPECT_EQ(wizardIds(), (std::vector<int>{7}));

    // The user's entry is still in place, so getting 3 alone shows that one root is used instead
    // of the other and the two are not merged.
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/m]\nWizardID=i:3\nWizardName=s:machine\n");
    EXPECT_EQ(wizardIds(), (std::vector<int>{3})) << "an installation's registration is the machine-wide one";
}

TEST_F(WizardsTest, FirstNumReadsTheRegistrationAgain)
{
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/m]\nWizardID=i:3\nWizardName=s:a\n");
    EXPECT_EQ(wizardIds(), (std::vector<int>{3}));
    // Only the id changes, from 3 to 4. A list kept from the first read would still answer for 3.
    writeInstalled("[WIZARD]\nWizardNum=i:1\n[WIZARD/m]\nWizardID=i:4\nWizardName=s:a\n");
    EXPECT_EQ(wizardIds(), (std::vector<int>{4}));
}

} // namespace
