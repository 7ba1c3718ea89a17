// The route dialog on one part of the real engine: its rows, the refusals
// of a part already listed and of one that would make the actions loop,
// deleting and clearing rows, the keys that only move the focus, and that
// only OK writes the list to the engine.

#include "actions/route_form.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "engine.h"
#include "qvi.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sora {
namespace {

// Both refusals of Add, the duplicate and the loop, show their message under this one title.
const QString kAddTitle = QStringLiteral("動作伝播経路の追加");

// Opens the dialog for `gate` over an engine holding three named parts. The tests compare the
// dialog's own list (RouteParts, rows) with the engine's (engineRoute), since the two may differ
// until OK is pressed.
class RouteFormTest : public testing::Test {
public:
    void SetUp() override
    {
        // The engine is shared by the whole process, so without the reset parts and routes of an
        // earlier test would shift the indexes and fill the lists.
        qv::engine().reset();
        gate = named(QStringLiteral("門扉"));
        garage = named(QStringLiteral("車庫扉"));
        lamp = named(QStringLiteral("照明"));
        state.g_SelectedParts = gate;
    }
    // Deletes the form while the recorders and state handed to its services still exist. The
    // QPointer turns null if the form has already gone, and deleting null does nothing.
    void TearDown() override { delete form.data(); }

    static int named(const QString &name)
    {
        const int part = Qvi_CreateChildParts(0);
        QString n = name;
        Qvi_SetPartsName(part, n);
        return part;
    }
    RouteForm &open()
    {
        ActionDialogServices services(program, state, environment, messages);
        // Stands in for the part chooser by returning `chosenPart` at once. It has to be set
        // before the services are moved into the form.
        services.selectPartsIndex = [this](QWidget *) {
            ++chooserOpened;
            return chosenPart;
        };
        form = new RouteForm(std::move(services));
        EXPECT_TRUE(form->load());
        return *form;
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < form->RouteList->count(); ++i)
            texts << form->RouteList->item(i)->text();
        return texts;
    }
    std::vector<int> engineRoute() const
    {
        std::vector<int> route;
        for (int i = 0; i < Qvi_GetActionRouteNum(gate); ++i)
            route.push_back(Qvi_GetActionRoute(gate, i));
        return route;
    }
    void add(int part)
    {
        // The chooser answers during the click, so the choice must be in place before the button
        // is pressed.
        chosenPart = part;
        form->AddCommand->click();
    }

    int gate = -1, garage = -1, lamp = -1;
    int chosenPart = -1;
    int chooserOpened = 0;
    test::RecordingProgramRequests program;
    WorkingState state;
    EnvironmentValues environment;
    RecordingPresenter messages;
    QPointer<RouteForm> form;
};

TEST_F(RouteFormTest, APartWithoutEntriesListsNothingAndOffersNeitherDeleteNorClear)
{
    RouteForm &f = open();
    EXPECT_EQ(f.windowTitle(), RouteForm::caption());
    EXPECT_EQ(f.RouteList->count(), 0);
    EXPECT_FALSE(f.DelCommand->isEnabled());
    EXPECT_FALSE(f.ClearCommand->isEnabled());
    EXPECT_TRUE(f.AddCommand->isEnabled());
}

TEST_F(RouteFormTest, RowsShowTheIndexInFourPlacesThenTheName)
{
    ASSERT_EQ(Qvi_addActionRoute(gate, garage), 0);
    RouteForm &f = open();
    // Three blanks and one digit make up the four places, so this expectation holds only while the
    // garage's index has a single digit.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("   %1 | 車庫扉").arg(garage)});
    EXPECT_TRUE(f.ClearCommand->isEnabled());
    // A five-digit index keeps its last four digits (no such part: no name).
    EXPECT_EQ(RouteForm::rowText(12345), QStringLiteral("2345 | "));
}

TEST_F(RouteFormTest, APartAlreadyListedIsRefusedWithItsNumberAndName)
{
    RouteForm &f = open();
    add(garage);
    add(garage);
    EXPECT_EQ(f.RouteParts(), std::vector<int>{garage});
    // One message after two adds shows that the first was accepted silently and only the second
    // was refused.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kAddTitle);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("パーツ%1(車庫扉)は、すでに登録されています。").arg(garage));
    EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
}

TEST_F(RouteFormTest, APartThatWouldMakeTheActionsLoopIsRefused)
{
    // The engine already leads from garage to gate, so adding garage to the gate's route would
    // close the circle gate, garage, gate.
    ASSERT_EQ(Qvi_addActionRoute(garage, gate), 0);
    RouteForm &f = open();
    add(garage);
    EXPECT_TRUE(f.RouteParts().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kAddTitle);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("パーツ%1(車庫扉)は、\n動作の伝播がループするので登録できません。").arg(garage));
    add(gate);
    EXPECT_EQ(messages.shown.size(), 2u) << "the part itself loops too";
    EXPECT_EQ(f.RouteList->count(), 0);
}

TEST_F(RouteFormTest, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowLeavesNothingToDelete)
{
    RouteForm &f = open();
    add(garage);
    add(lamp);
    EXPECT_FALSE(f.DelCommand->isEnabled()) << "Delete waits for a row";
    // Adding selects no row, so the test picks one itself. Deleting row 1 of 2 leaves row 0
    // selected, and deleting that empties the list and disables both buttons.
    f.RouteList->setCurrentRow(1);
    ASSERT_TRUE(f.DelCommand->isEnabled());
    f.DelCommand->click();
    EXPECT_EQ(f.RouteParts(), std::vector<int>{garage});
    EXPECT_EQ(f.RouteList->currentRow(), 0);
    EXPECT_TRUE(f.DelCommand->isEnabled());
    f.DelCommand->click();
    EXPECT_TRUE(f.RouteParts().empty());
    EXPECT_FALSE(f.DelCommand->isEnabled());
    EXPECT_FALSE(f.ClearCommand->isEnabled());
}

TEST_F(RouteFormTest, ClearAsksAndNoKeepsTheList)
{
    ASSERT_EQ(Qvi_addActionRoute(gate, garage), 0);
    RouteForm &f = open();
    // The answer is laid ready before the click, because the recording presenter replies while the
    // click is still being handled.
    messages.answers = {MessagePresenter::Answer::No};
    f.ClearCommand->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("動作伝播経路のクリア"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("動作伝播経路を全て削除します。\nよろしいですか。"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::YesNo);
    EXPECT_EQ(f.RouteList->count(), 1);

    messages.answers = {MessagePresenter::Answer::Yes};
    f.ClearCommand->click();
    EXPECT_EQ(f.RouteList->count(), 0);
    EXPECT_FALSE(f.ClearCommand->isEnabled());
    // The list was cleared in the dialog only. Leaving by Cancel must therefore find the garage
    // still in the engine and the document not marked as modified.
    f.CancelCommand->click();
    EXPECT_EQ(engineRoute(), std::vector<int>{garage}) << "Cancel leaves the engine's list";
    EXPECT_EQ(program.modified, 0);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(RouteFormTest, OkReplacesTheEnginesListEvenWithAnEmptyOne)
{
    ASSERT_EQ(Qvi_addActionRoute(gate, garage), 0);
    RouteForm &f = open();
    add(lamp);
    f.OKCommand->click();
    EXPECT_EQ(engineRoute(), (std::vector<int>{garage, lamp}));
    EXPECT_EQ(program.modified, 1);

    // The second dialog loads the two entries just stored. An emptied list must still be written
    // by OK, or the old route would stay in the engine.
    RouteForm &again = open();
    messages.answers = {MessagePresenter::Answer::Yes};
    again.ClearCommand->click();
    again.OKCommand->click();
    EXPECT_TRUE(engineRoute().empty());
}

TEST_F(RouteFormTest, TheLetterKeysOnlyMoveTheFocus)
{
    ASSERT_EQ(Qvi_addActionRoute(gate, garage), 0);
    RouteForm &f = open();
    // A part is ready to be chosen, so if the letter key really pressed Add, the row count checked
    // at the end would rise to 2.
    chosenPart = lamp;
    QTest::keyClick(f.RouteList, Qt::Key_A);
    EXPECT_EQ(chooserOpened, 0) << "no part chooser opens";
    EXPECT_EQ(f.focusWidget(), f.AddCommand);
    // No row is selected, so Delete is disabled and cannot take the focus. Clear can, because the
    // list has one row.
    QTest::keyClick(f.AddCommand, Qt::Key_D);
    EXPECT_NE(f.focusWidget(), f.DelCommand) << "Delete is not enabled yet";
    QTest::keyClick(f.AddCommand, Qt::Key_C);
    EXPECT_EQ(f.focusWidget(), f.ClearCommand);
    EXPECT_EQ(f.RouteList->count(), 1) << "Clear was not pressed";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RouteFormTest, NothingOpensWithoutASelectedPart)
{
    state.g_SelectedParts = -1;
    ActionDialogServices services(program, state, environment, messages);
    // Built here and not through open(), which expects load() to succeed.
    RouteForm f(std::move(services));
    EXPECT_FALSE(f.load());
    EXPECT_FALSE(f.isVisible());
}

} // namespace
} // namespace sora
