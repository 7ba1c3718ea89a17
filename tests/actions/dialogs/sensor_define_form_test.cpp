// The sensor definition dialog on one level of the real engine: an empty
// level, Add, Delete, the order, the list's presses and keys, the target
// part, and that Cancel gives the level back exactly the list it had at the
// opening whatever was done meanwhile.

#include "actions/sensor_define_controls.h"
#include "actions/sensor_define_form.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "engine.h"
#include "qvi.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace sora {
namespace {

// Opens the dialog on one level and follows a sensor through three places: the text boxes, the
// dialog's working copy (WorkSensor) and the engine's list. Most tests turn on when a value passes
// from one to the next, so they read the engine through sensor() and engineNames(), and the dialog
// through ui() and rows().
class SensorDefineFormTest : public testing::Test {
public:
    void SetUp() override
    {
        // The engine outlives a single test, so the reset is what gives each one a level without
        // sensors or parts left from before.
        qv::engine().reset();
        level = Qvi_CreateChildParts(0);
        QString name = QStringLiteral("１階");
        Qvi_SetPartsName(level, name);
        state.g_CurrentLevel = level;
        Qvi_SetCurrentParts(level);
        program.state = 13;
    }
    // The form goes before the fixture's members do, since its services were built from them and
    // its chooser calls back into the fixture.
    void TearDown() override { delete form.data(); }

    /// A 1000 x 500 x 200 box under the level, with its centre at (500, 250, 100).
    void furnish()
    {
        // The shape needs a model and the model a part, hence this order. The box then spans 0 to
        // 1000, 0 to 500 and 0 to 200, which gives the level an extent for a new sensor to take
        // over.
        const int part = Qvi_CreateChildParts(level);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 at{500, 250, 100}, none{}, size{1000, 500, 200};
        Qvi_SetShapeOffset(model, shape, at, none, size);
    }
    /// Sensors named by `names`, sensor i centred at (100 i, 0, 0), event 2, target -1.
    void giveSensors(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            ASSERT_EQ(Qvi_AddSensor(level, i, names[i], {100.0f * float(i), 0, 0}, {10, 20, 30}, 2, -1), 0);
    }
    SensorDefineForm &open()
    {
        ActionDialogServices services(program, state, environment, messages);
        // This title is expected on the message about an index without a part, so it has to be set
        // before the form takes the services.
        services.productTitle = QStringLiteral("ソラベルタ2004");
        services.selectPartsIndex = [this](QWidget *) {
            ++chooserOpened;
            return chosenPart;
        };
        form = new SensorDefineForm(std::move(services));
        // Sensors must be in the engine before this call if they are to be listed, which is why
        // tests call giveSensors before open().
        form->load(level);
        return *form;
    }
    SensorDefineControls &ui() { return form->controls(); }

    QStringList engineNames() const
    {
        QStringList names;
        for (int i = 0; i < Qvi_GetSensorNum(level); ++i) {
            SensorRecord r;
            r.read(level, i);
            names << r.name;
        }
        return names;
    }
    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < ui().SensorList->count(); ++i)
            texts << ui().SensorList->item(i)->text();
        return texts;
    }
    // Reads from the engine and never from the dialog, so it shows only what has been stored.
    SensorRecord sensor(int index) const
    {
        SensorRecord r;
        EXPECT_TRUE(r.read(level, index));
        return r;
    }
    void pressRow(int row)
    {
        QListWidget *list = ui().SensorList;
        // Item views take mouse events on their viewport, and visualItemRect is given in the same
        // coordinates. The press thus runs the list's own handling, unlike a direct call of
        // Sen_SelectList.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }
    static void type(QLineEdit &box, const QString &text)
    {
        // setText does not emit textEdited, so both signals of real typing are sent by hand: first
        // the edit, then its end. Handlers tied to either one run as they would for a user.
        box.setText(text);
        emit box.textEdited(text);
        emit box.editingFinished();
    }

    int level = -1;
    int chosenPart = -1;
    int chooserOpened = 0;
    test::RecordingProgramRequests program;
    WorkingState state;
    EnvironmentValues environment;
    RecordingPresenter messages;
    QPointer<SensorDefineForm> form;
};

// Compares the fields without adding a tolerance, because cancelling has to give back the same
// numbers and not merely close ones.
bool sameSensor(const SensorRecord &a, const SensorRecord &b)
{
    return a.name == b.name && a.centre == b.centre && a.size == b.size && a.event == b.event && a.target == b.target;
}

TEST_F(SensorDefineFormTest, AnEmptyLevelListsNothingAndAddPutsANewSensorInTheMiddleOfTheLevel)
{
    furnish();
    SensorDefineForm &f = open();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(Qvi_GetSensorDefineMode(), 1);
    EXPECT_EQ(program.deselected, 1) << "the selection ends at the opening";
    EXPECT_EQ(ui().SensorList->count(), 0);
    for (QWidget *w : std::initializer_list<QWidget *>{ui().SensorNameText, ui().PosText[0], ui().SizeText[2],
                                                       ui().EventOption[1], ui().PartsOption[1], ui().DelCommand,
                                                       ui().SwapCommand[0], ui().SwapCommand[1], ui().PartsCommand})
        EXPECT_FALSE(w->isEnabled()) << "nothing selected: no definition control";
    EXPECT_TRUE(ui().AddCommand->isEnabled());

    ui().AddCommand->click();
    ASSERT_EQ(Qvi_GetSensorNum(level), 1);
    const SensorRecord made = sensor(0);
    EXPECT_EQ(made.name, SensorDefineForm::newSensorName());
    EXPECT_EQ(made.event, 1) << "act";
    EXPECT_EQ(made.target, -1) << "the part on show";
    // The expected box is worked out from the level's own bounds. With the furnished part these
    // are (0, 0, 0) and (1000, 500, 200), giving centre (500, 250, 100) and size (1000, 500, 200).
    Vector3 low, high;
    ASSERT_EQ(Qvi_GetPartsBoundary(level, 2, low), 0);
    ASSERT_EQ(Qvi_GetPartsBoundary(level, 3, high), 0);
    EXPECT_EQ(made.centre, (low + high) / 2);
    EXPECT_EQ(made.size, high - low);
    EXPECT_EQ(f.SelectedSensor(), 0);
    EXPECT_EQ(rows(), QStringList{SensorDefineForm::newSensorName()});
    EXPECT_TRUE(ui().SensorNameText->isEnabled());
    // A single sensor is both first and last, so it can move neither up nor down.
    EXPECT_FALSE(ui().SwapCommand[0]->isEnabled());
    EXPECT_FALSE(ui().SwapCommand[1]->isEnabled());
}

TEST_F(SensorDefineFormTest, ALevelWithoutExtentGivesTheNewSensorTheSmallestSizeOnEachAxis)
{
    // Without furnish() the level holds no shape, so its bounds give no size to take over and the
    // smallest one steps in on all three axes.
    SensorDefineForm &f = open();
    f.AddCommand_Click();
    ASSERT_EQ(Qvi_GetSensorNum(level), 1) << "a box of no extent is still a sensor";
    const Vector3 size = sensor(0).size;
    EXPECT_FLOAT_EQ(size.x, 0.0001f);
    EXPECT_FLOAT_EQ(size.y, 0.0001f);
    EXPECT_FLOAT_EQ(size.z, 0.0001f);
}

TEST_F(SensorDefineFormTest, AddWithASensorSelectedInsertsBeforeItAndStoresItsEditsFirst)
{
    giveSensors({QStringLiteral("A"), QStringLiteral("B")});
    SensorDefineForm &f = open();
    f.Sen_SelectList(1);
    // Typed but not yet stored when Add is called. Inserting at 1 moves this sensor to 2, so the
    // edit must reach the engine as B2 and neither be lost nor land on the new sensor.
    type(*ui().SensorNameText, QStringLiteral("B2"));
    f.AddCommand_Click();
    EXPECT_EQ(engineNames(), (QStringList{QStringLiteral("A"), SensorDefineForm::newSensorName(), QStringLiteral("B2")}));
    EXPECT_EQ(rows(), engineNames());
    EXPECT_EQ(f.SelectedSensor(), 1);
}

// One deletion: `count` sensors, the index removed, the index selected afterwards (-1 for none),
// and whether that sensor can still move down.
struct DeleteCase {
    int count;
    int deleted;
    int selectedAfter;
    bool downEnabled;
};

class SensorDeleteTest : public SensorDefineFormTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(SensorDeleteTest, DeleteSelectsTheSensorThatTookThePlaceOrTheNewLastOne)
{
    const DeleteCase c = GetParam();
    QStringList names;
    for (int i = 0; i < c.count; ++i)
        names << QStringLiteral("S%1").arg(i);
    giveSensors(names);
    SensorDefineForm &f = open();
    f.Sen_SelectList(c.deleted);
    ui().DelCommand->click();
    // The same removal on the local list gives the expected names, so the engine and the rows are
    // both checked against one source.
    names.removeAt(c.deleted);
    EXPECT_EQ(engineNames(), names);
    EXPECT_EQ(rows(), names);
    EXPECT_EQ(f.SensorCount(), c.count - 1);
    EXPECT_EQ(f.SelectedSensor(), c.selectedAfter);
    EXPECT_EQ(ui().SwapCommand[1]->isEnabled(), c.downEnabled);
    EXPECT_EQ(ui().DelCommand->isEnabled(), c.selectedAfter != -1);
}

// The only sensor leaves no selection. Deleting 2 of 3 selects 1, now the last, which cannot move
// down. Deleting 0 of 3 keeps 0 selected, now S1, which can move down because S2 follows it.
INSTANTIATE_TEST_SUITE_P(Sensors, SensorDeleteTest,
                         testing::Values(DeleteCase{1, 0, -1, false}, DeleteCase{3, 2, 1, false},
                                         DeleteCase{3, 0, 0, true}));

TEST_F(SensorDefineFormTest, APressOnTheSelectedRowStoresItAndDeselects)
{
    giveSensors({QStringLiteral("A"), QStringLiteral("B")});
    SensorDefineForm &f = open();
    pressRow(1);
    EXPECT_EQ(f.SelectedSensor(), 1);
    type(*ui().SensorNameText, QStringLiteral("門"));
    EXPECT_EQ(ui().SensorList->item(1)->text(), QStringLiteral("門")) << "the row follows the name at once";
    EXPECT_EQ(sensor(1).name, QStringLiteral("B")) << "the engine only when stored";
    // The same press that selected the row now ends the selection. Deselecting is what carries the
    // typed name into the engine.
    pressRow(1);
    EXPECT_EQ(f.SelectedSensor(), -1);
    EXPECT_EQ(sensor(1).name, QStringLiteral("門"));
    EXPECT_FALSE(ui().SensorNameText->isEnabled());

    // A row is selected afresh, as the key can only show its effect while a sensor is selected.
    pressRow(0);
    EXPECT_EQ(f.SelectedSensor(), 0);
    QTest::keyClick(ui().SensorList, Qt::Key_Down);
    EXPECT_EQ(f.SelectedSensor(), -1) << "a key in the list deselects the selected sensor";
}

TEST_F(SensorDefineFormTest, SwappingStoresNothingTypedAndShowsTheMovedSensorAsTheEngineHasIt)
{
    giveSensors({QStringLiteral("A"), QStringLiteral("B")});
    SensorDefineForm &f = open();
    f.Sen_SelectList(0);
    // Reaches the working copy only. The swap then exchanges the engine's records, so A arrives at
    // index 1 with its stored x of 0, and the box changes from 777 back to 0.0.
    type(*ui().PosText[0], QStringLiteral("777"));
    EXPECT_FLOAT_EQ(f.WorkSensor().centre.x, 777.0f);
    ui().SwapCommand[1]->click();
    EXPECT_EQ(engineNames(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(rows(), engineNames());
    EXPECT_EQ(f.SelectedSensor(), 1);
    EXPECT_FLOAT_EQ(sensor(1).centre.x, 0.0f) << "the typed position was never stored";
    EXPECT_EQ(ui().PosText[0]->text(), QStringLiteral("0.0"));
    EXPECT_FALSE(ui().SwapCommand[1]->isEnabled());
    EXPECT_TRUE(ui().SwapCommand[0]->isEnabled());
}

TEST_F(SensorDefineFormTest, ASizeBelowTheSmallestLengthIsRefusedWithTheRangeMessage)
{
    giveSensors({QStringLiteral("A")});
    SensorDefineForm &f = open();
    f.Sen_SelectList(0);
    type(*ui().SizeText[1], QStringLiteral("-5"));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The refused -5 is replaced by the smallest allowed length in the working copy. The engine
    // receives that value only with the preview that follows.
    EXPECT_FLOAT_EQ(f.WorkSensor().size.y, environment.g_MinLength);
    f.PreviewCommand_Click();
    EXPECT_FLOAT_EQ(sensor(0).size.y, environment.g_MinLength);
}

// One way of changing the list between opening and Cancel. `what` names the case in failure
// messages, since the edit itself cannot be printed.
struct CancelCase {
    const char *what;
    std::function<void(SensorDefineForm &)> edit;
};

class SensorCancelTest : public SensorDefineFormTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(SensorCancelTest, CancelGivesBackExactlyTheListOfTheOpening)
{
    giveSensors({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Gives B an event, a target and numbers unlike its neighbours', so a restore that filled in
    // common values instead of the saved ones would be noticed.
    Qvi_SetSensor(level, 1, QStringLiteral("B"), {5, 6, 7}, {8, 9, 10}, 3, 0);
    // Taken from the engine before the dialog opens, so nothing the dialog does can colour the
    // expected list.
    std::vector<SensorRecord> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(sensor(i));
    SensorDefineForm &f = open();
    GetParam().edit(f);
    ui().CancelCommand->click();
    // The count is checked with ASSERT, as comparing sensor by sensor makes sense only when all
    // three are there.
    ASSERT_EQ(Qvi_GetSensorNum(level), 3) << GetParam().what;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sameSensor(sensor(i), before[size_t(i)])) << GetParam().what << ": sensor " << i;
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Qvi_GetSensorDefineMode(), 0);
    EXPECT_EQ(program.statesSet.back(), 1);
    EXPECT_EQ(program.modified, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SensorCancelTest,
    testing::Values(CancelCase{"two adds",
                               [](SensorDefineForm &f) {
                                   f.AddCommand_Click();
                                   f.AddCommand_Click();
                               }},
                    CancelCase{"a reorder",
                               [](SensorDefineForm &f) {
                                   f.Sen_SelectList(0);
                                   // The selection travels with the moved sensor, so the second
                                   // call moves A again: A B C becomes B A C and then B C A.
                                   f.SwapCommand_Click(1);
                                   f.SwapCommand_Click(1);
                               }},
                    CancelCase{"a deletion",
                               [](SensorDefineForm &f) {
                                   f.Sen_SelectList(1);
                                   f.DelCommand_Click();
                               }},
                    CancelCase{"every sensor deleted, one added",
                               [](SensorDefineForm &f) {
                                   for (int i = 0; i < 3; ++i) {
                                       // Index 0 is right each time, because the remaining sensors
                                       // move up after a deletion. Three rounds empty the list,
                                       // and Cancel then has to rebuild it from nothing.
                                       f.Sen_SelectList(0);
                                       f.DelCommand_Click();
                                   }
                                   f.AddCommand_Click();
                               }},
                    CancelCase{"an edit previewed and a nudge", [](SensorDefineForm &f) {
                                   f.Sen_SelectList(2);
                                   // The fixture's type() is not in scope in this lambda, so the
                                   // edit is spelled out. The preview then stores the new name.
                                   f.controls().SensorNameText->setText(QStringLiteral("Z"));
                                   emit f.controls().SensorNameText->textEdited(QStringLiteral("Z"));
                                   f.PreviewCommand_Click();
                                   // Moves C from (200, 0, 0) to (201, 2, 3) and doubles its size
                                   // to (20, 40, 60). Like the preview, this changes the engine at
                                   // once, so Cancel has to undo stored values and not just
                                   // discard typed ones.
                                   f.Sen_AdjustSensor({1, 2, 3}, {2, 2, 2});
                               }}));

TEST_F(SensorDefineFormTest, TheCloseBoxCancels)
{
    giveSensors({QStringLiteral("A")});
    SensorDefineForm &f = open();
    f.AddCommand_Click();
    // Closing the window has to take the same way as Cancel, so the sensor added just before is
    // gone from the engine afterwards.
    f.close();
    EXPECT_EQ(engineNames(), QStringList{QStringLiteral("A")});
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(SensorDefineFormTest, OkStoresTheBoxesAndMarksTheDocument)
{
    giveSensors({QStringLiteral("A")});
    SensorDefineForm &f = open();
    f.Sen_SelectList(0);
    type(*ui().SensorNameText, QStringLiteral("玄関"));
    type(*ui().PosText[2], QStringLiteral("1200"));
    // The number of the option is the event number, so pressing option 3 is expected to be stored
    // as event 3.
    ui().EventOption[3]->click();
    // No preview comes before this, so OK itself has to store the selected sensor's boxes.
    ui().OKCommand->click();
    const SensorRecord r = sensor(0);
    EXPECT_EQ(r.name, QStringLiteral("玄関"));
    EXPECT_FLOAT_EQ(r.centre.z, 1200.0f);
    EXPECT_EQ(r.event, 3);
    EXPECT_EQ(program.modified, 1);
    EXPECT_EQ(program.statesSet.back(), 1);
    EXPECT_GE(program.refreshAllPanes, 1);
    EXPECT_EQ(Qvi_GetSensorDefineMode(), 0);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(SensorDefineFormTest, AChosenTargetEqualToTheLevelIsStoredAsThePartOnShow)
{
    giveSensors({QStringLiteral("A")});
    const int lamp = Qvi_CreateChildParts(level);
    QString name = QStringLiteral("照明");
    Qvi_SetPartsName(lamp, name);
    SensorDefineForm &f = open();
    f.Sen_SelectList(0);
    // Option 1 lets a part be named as the target, and option 0 stands for the part on show,
    // stored as -1.
    ui().PartsOption[1]->click();

    chosenPart = lamp;
    ui().PartsCommand->click();
    EXPECT_EQ(ui().PartsIndexText->text(), QString::number(lamp));
    EXPECT_EQ(ui().PartsNameText->text(), QStringLiteral("照明"));
    EXPECT_EQ(f.WorkSensor().target, lamp);

    // Choosing the level itself switches the options back to 0, so the engine receives -1 and not
    // the level's index.
    chosenPart = level;
    ui().PartsCommand->click();
    EXPECT_TRUE(ui().PartsOption[0]->isChecked());
    EXPECT_FALSE(ui().PartsIndexText->isEnabled());
    f.PreviewCommand_Click();
    EXPECT_EQ(sensor(0).target, -1);

    ui().PartsOption[1]->click();
    // A chooser left without a choice returns -1, the same number that means the part on show as a
    // target. The press is still counted, which makes three openings.
    chosenPart = -1;
    ui().PartsCommand->click();
    EXPECT_EQ(chooserOpened, 3);
    EXPECT_EQ(f.WorkSensor().target, -1) << "no choice changes nothing";
    EXPECT_TRUE(f.isVisible()) << "shown again after the chooser";
}

TEST_F(SensorDefineFormTest, AnIndexWithoutAPartIsRefusedAndTheOldTargetStays)
{
    const int lamp = Qvi_CreateChildParts(level);
    const int gone = Qvi_CreateChildParts(level);
    // A further part keeps the deleted index below the highest one. Without it the index could
    // count as out of range and bring the range message instead of the one expected here.
    Qvi_CreateChildParts(level);
    ASSERT_EQ(Qvi_DeleteParts(gone), 0);
    ASSERT_EQ(Qvi_AddSensor(level, 0, QStringLiteral("A"), {}, {1, 1, 1}, 1, lamp), 0);
    SensorDefineForm &f = open();
    f.Sen_SelectList(0);
    EXPECT_TRUE(ui().PartsOption[1]->isChecked());
    type(*ui().PartsIndexText, QString::number(gone));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("インデックス番号 %1に該当するパーツはありません").arg(gone));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
    EXPECT_EQ(f.WorkSensor().target, lamp);
    // The box goes back to the old target as well, so what is shown and the working copy agree
    // again.
    EXPECT_EQ(ui().PartsIndexText->text(), QString::number(lamp));
}

// One kind of bad index: the test's name, which of the two kinds it is, and how the message's text
// must begin.
struct IndexCase {
    const char *name;
    bool beyondTheParts; ///< else an index whose part was deleted
    const char *message;
};

class SensorIndexOnce : public SensorDefineFormTest, public testing::WithParamInterface<IndexCase> {};

TEST_P(SensorIndexOnce, ABadIndexIsToldOnceThoughTheMessageFinishesTheEditAgain)
{
    const int lamp = Qvi_CreateChildParts(level);
    const int gone = Qvi_CreateChildParts(level);
    const int last = Qvi_CreateChildParts(level);
    ASSERT_EQ(Qvi_DeleteParts(gone), 0);
    ASSERT_EQ(Qvi_AddSensor(level, 0, QStringLiteral("A"), {}, {1, 1, 1}, 1, lamp), 0);
    open().Sen_SelectList(0);
    QLineEdit &box = *ui().PartsIndexText;
    // The message box takes the focus from the box, which finishes its editing again.
    messages.onShow = [&box] { emit box.editingFinished(); };
    type(box, GetParam().beyondTheParts ? QStringLiteral("99999") : QString::number(gone));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title,
              GetParam().beyondTheParts ? QStringLiteral("入力値範囲オーバー") : QStringLiteral("ソラベルタ2004"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(GetParam().message)));
    // An index beyond the parts is clamped to the last one, while an index whose part was deleted
    // falls back to the old target.
    EXPECT_EQ(box.text(), QString::number(GetParam().beyondTheParts ? last : lamp));
    // The hook holds a reference to the form's text box, so it is dropped before TearDown deletes
    // the form.
    messages.onShow = {};
}

// The names become part of the test names, where GoogleTest accepts no blanks or punctuation,
// hence the run-together words.
INSTANTIATE_TEST_SUITE_P(Indexes, SensorIndexOnce,
                         testing::Values(IndexCase{"BeyondThePartsIsClampedToTheLast", true, "入力値は 0～"},
                                         IndexCase{"WithoutAPart", false, "インデックス番号"}),
                         [](const testing::TestParamInfo<IndexCase> &info) { return std::string(info.param.name); });

TEST_F(SensorDefineFormTest, ANudgeMovesAndScalesTheSelectedSensorAndRedrawsEveryPane)
{
    giveSensors({QStringLiteral("A"), QStringLiteral("B")});
    SensorDefineForm &f = open();
    f.Sen_SelectList(1);
    // The first vector is added to the centre and the second multiplies the size: (100, 0, 0)
    // becomes (110, 0, -5), and (10, 20, 30) becomes (20, 20, 15). Both are in the engine straight
    // away, without a preview.
    f.Sen_AdjustSensor({10, 0, -5}, {2, 1, 0.5f});
    const SensorRecord r = sensor(1);
    EXPECT_EQ(r.centre, (Vector3{110, 0, -5}));
    EXPECT_EQ(r.size, (Vector3{20, 20, 15}));
    EXPECT_EQ(ui().SizeText[0]->text(), QStringLiteral("20.0"));
    ASSERT_FALSE(program.changes.empty());
    EXPECT_EQ(program.changes.back(), 5);
}

} // namespace
} // namespace sora
