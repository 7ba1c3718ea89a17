// The light dialog on the lights of the real engine: the rules of its number
// boxes, which rows may be deleted, what Preview, Restore, Cancel and OK put
// into the engine, the limit of lights switched on, and light-setting files
// with the restore copy.

#include "recording_program_requests.h"
#include "start_fixture.h"

#include "library/common_dialog.h"
#include "materials/light_dialog.h"
#include "materials/light_rows.h"

#include "qvi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

namespace {

using sora::Lit_MainForm;

// The defaulted comparison covers name, record and switch with exact equality, so "put back" in
// the tests below means the same float values, not nearly the same ones.
struct EngineLight {
    QString name;
    qv::LightRecord record;
    int on = 0;
    friend bool operator==(const EngineLight &, const EngineLight &) = default;
};

/// Every light of the scene in enumeration order.
std::vector<EngineLight> engineLights()
{
    std::vector<EngineLight> lights;
    QString name;
    std::vector<int> indexes;
    // A negative index ends the walk. The indexes are gathered first and the lights read
    // afterwards, which keeps the reading out of the enumeration.
    for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name))
        indexes.push_back(l);
    for (int l : indexes) {
        EngineLight e;
        Qvi_GetLight(l, e.record, e.name);
        e.on = Qvi_GetLightSwitch(l);
        lights.push_back(e);
    }
    return lights;
}

// Runs the real dialog against the real engine and replaces what would need a user or the rest of
// the program: file dialogs answer from `chosen`, while closing and node removal are only
// recorded. A change can sit in the dialog's rows or have reached the engine; tests look at `rows`
// for the first and engineLights() for the second.
class LightDialog : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        Qvi_Initialize();
        Qvi_SetUnit(0);
        // The engine outlives a test, so the scene is brought back to its two default lights, both
        // switched on. The row numbers and light counts in the tests rely on this.
        sora::Lit_ResetDefaultLights();
        Qvi_OnLight(0);
        Qvi_OnLight(1);
        // This folder is only named, not created, so a test sees the dialog as on a first use
        // unless it makes the folder itself.
        lightFolder = folder() + QStringLiteral("/light");
        shippedFolder = folder() + QStringLiteral("/shipped");
        QDir().mkpath(shippedFolder);
        QDir().mkpath(folder() + QStringLiteral("/run-temp"));
        program.partsWindow = true;
    }

    void TearDown() override
    {
        // The dialog keeps using `program`, which is declared after it and would therefore be
        // destroyed before it. Resetting it here ends it while everything it was given still
        // exists.
        dialog.reset();
        StartTest::TearDown();
    }

    /// The dialog at `level`, shown when `shown`.
    Lit_MainForm &open(int level = 0, bool shown = true)
    {
        sora::LightDialogServices s;
        s.Lev_RemoveLightNode = [this](int light) { removedNodes.push_back(light); };
        // The dialog is hidden and not destroyed, because this runs from inside its own button
        // handlers and the tests still look at it afterwards.
        s.Lit_CloseLightDialog = [this] {
            ++closed;
            dialog->hide();
        };
        // The request is stored before it is answered, so a test can check title and folder even
        // when the answer is a cancel.
        s.openFile = [this](const sora::FileDialogRequest &r) {
            requests.push_back(r);
            return next();
        };
        s.saveFile = [this](const sora::FileDialogRequest &r) {
            requests.push_back(r);
            return next();
        };
        s.lengthFormat = QStringLiteral("####0.0");
        s.lightFolder = lightFolder;
        s.shippedLightFolder = shippedFolder;
        s.restoreCopyPath = folder() + QStringLiteral("/run-temp/復元.ml0");
        dialog = std::make_unique<Lit_MainForm>(std::move(s), program, rows, colours, messages);
        // The list is filled before the dialog is shown; the level decides which lights it offers.
        dialog->fillLightList(level);
        if (shown)
            dialog->show();
        return *dialog;
    }

    // Takes the prepared answers in order. With none left it returns nullopt, the same as a user
    // who cancels, so a test that only wants to see the request need not prepare anything.
    std::optional<QString> next()
    {
        if (chosen.empty())
            return std::nullopt;
        std::optional<QString> c = chosen.front();
        chosen.pop_front();
        return c;
    }

    /// Enter in a box, as the user finishes it.
    static void type(QLineEdit *box, const QString &text)
    {
        // setText does not emit editingFinished, so the signal that makes the dialog take the
        // value has to be sent by hand.
        box->setText(text);
        emit box->editingFinished();
    }

    void select(int row)
    {
        // Changing the index from code does not send the signal of a user's choice, so the handler
        // is called directly after it. The order matters if the handler looks at the list.
        dialog->LightName()->setCurrentIndex(row);
        dialog->LightName_Click(row);
    }

    /// The dialog on a new spot light, so that every box is in use.
    Lit_MainForm &openOnASpotLight()
    {
        // Light, row and list entry are added one by one and must stay in step, since one row
        // number is used for both the rows and the list. Type 2 is chosen last, because it is the
        // type that opens the spot angle box.
        Lit_MainForm &d = open();
        Qvi_CreateLight();
        rows.Lit_AppendLightRow(2, QStringLiteral("スポット"));
        d.LightName()->addItem(QStringLiteral("スポット"));
        select(2);
        d.LightType()->setCurrentIndex(2);
        d.LightType_Click(2);
        return d;
    }

    sora::Lit_LightRows rows;
    sora::CommonDialog colours;
    std::unique_ptr<Lit_MainForm> dialog;
    std::deque<std::optional<QString>> chosen;
    std::vector<sora::FileDialogRequest> requests;
    std::vector<int> removedNodes;
    QString lightFolder, shippedFolder;
    sora::test::RecordingProgramRequests program; ///< the hierarchy window on show
    int closed = 0;
};

TEST_F(LightDialog, OpensOnTheFirstLightWithTheControlsOfItsType)
{
    Lit_MainForm &d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("光源設定"));
    ASSERT_EQ(d.LightName()->count(), 2);
    EXPECT_EQ(d.LightName()->itemText(0), QStringLiteral("デフォルト光源"));
    EXPECT_EQ(d.LightName()->itemText(1), QStringLiteral("補助光源"));
    EXPECT_EQ(d.LightName()->currentText(), QStringLiteral("デフォルト光源"));
    EXPECT_EQ(d.RGBValue(0)->text(), QStringLiteral("110")); // 0.431 x 255
    // Ambient is shown as a percentage, unlike the three colour boxes, which run to 255.
    EXPECT_EQ(d.RGBValue(3)->text(), QStringLiteral("90"));
    EXPECT_EQ(d.DirectionValue()->text(), QStringLiteral("26.00"));
    EXPECT_EQ(d.ElevationValue()->text(), QStringLiteral("45.00"));
    EXPECT_EQ(d.AngleValue()->text(), QStringLiteral("30.00"));
    EXPECT_TRUE(d.Switch(0)->isChecked());
    EXPECT_FALSE(d.AngleValue()->isEnabled()) << "a parallel light has no spot angle";
    EXPECT_FALSE(d.XYZValue(0)->isEnabled()) << "nor a location";
    EXPECT_FALSE(d.DeleteCmd()->isEnabled());
    EXPECT_FALSE(d.LightType()->isEnabled());
    EXPECT_FALSE(d.LoadCmd()->isEnabled()) << "no light-setting file yet";
    EXPECT_EQ(Qvi_GetCurrentLight(), 0);
}

TEST_F(LightDialog, InsideAPartTheListAndItsEditingAreLimited)
{
    // A third light is created before opening, so a count of 2 shows that level 4 leaves it out
    // and not that there was nothing more to list.
    Qvi_CreateLight();
    Lit_MainForm &d = open(4);
    EXPECT_EQ(d.LightName()->count(), 2);
    // The element type is spelled out because the widgets have different classes and a common
    // pointer type would not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{d.NewCmd(), d.DeleteCmd(), d.RestoreCmd(), d.LightType()})
        EXPECT_FALSE(w->isEnabled());
}

// ---- the number boxes

struct BoxCase {
    // `typed` goes into the box, `shown` is the text expected afterwards, and `message` says
    // whether the correction must be announced.
    const char *name;
    enum Box { Red, Ambient, Angle, Elevation, Direction } box;
    const char *typed;
    const char *shown;
    bool message;
};

class LightDialogBoxes : public LightDialog, public testing::WithParamInterface<BoxCase> {};

TEST_P(LightDialogBoxes, TakeTheTypedValueByTheirRules)
{
    const BoxCase &c = GetParam();
    // A spot light is needed because the angle box is disabled for the parallel light the dialog
    // opens on.
    Lit_MainForm &d = openOnASpotLight();
    QLineEdit *box = c.box == BoxCase::Red         ? d.RGBValue(0)
                     : c.box == BoxCase::Ambient   ? d.RGBValue(3)
                     : c.box == BoxCase::Angle     ? d.AngleValue()
                     : c.box == BoxCase::Elevation ? d.ElevationValue()
                                                   : d.DirectionValue();
    // Drops whatever was reported while the dialog was being set up, so the check below sees the
    // typed value's message alone.
    messages.shown.clear();
    type(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(!messages.shown.empty(), c.message);
    // This is the dialog's working copy, not the engine. The expected value is computed from the
    // corrected text: "300" becomes "255", so the record must hold 255 / 255 = 1. Ambient is
    // divided by 100 and the angles are kept in degrees.
    const qv::LightRecord &r = rows.current().record;
    const float value = box->text().toFloat();
    switch (c.box) {
    case BoxCase::Red: EXPECT_FLOAT_EQ(r.colour.r, value / 255); break;
    case BoxCase::Ambient: EXPECT_FLOAT_EQ(r.ambient, value / 100); break;
    case BoxCase::Angle: EXPECT_FLOAT_EQ(r.spotAngle, value); break;
    case BoxCase::Elevation: EXPECT_FLOAT_EQ(r.elevation, value); break;
    case BoxCase::Direction: EXPECT_FLOAT_EQ(r.direction, value); break;
    }
}

// Three ways to correct a value: direction is folded by whole turns (540 - 360 = 180, -190 + 360 =
// 170), elevation and spot angle are clamped silently, colour and ambient are clamped with a
// warning. Letters count as 0 and raise no warning, 0 being within range.
INSTANTIATE_TEST_SUITE_P(
    , LightDialogBoxes,
    testing::Values(BoxCase{"DirectionAbove180Folds", BoxCase::Direction, "540", "180.00", false},
                    BoxCase{"DirectionBelowMinus180Folds", BoxCase::Direction, "-190", "170.00", false},
                    BoxCase{"DirectionFullTurnIsZero", BoxCase::Direction, "360", "0.00", false},
                    BoxCase{"ElevationClampedTo90", BoxCase::Elevation, "120", "90.00", false},
                    BoxCase{"SpotAngleClampedTo90", BoxCase::Angle, "95", "90.00", false},
                    BoxCase{"SpotAngleLettersAreZero", BoxCase::Angle, "abc", "0.00", false},
                    BoxCase{"ColourAboveRangeWarns", BoxCase::Red, "300", "255", true},
                    BoxCase{"ColourLettersAreZero", BoxCase::Red, "x", "0", false},
                    BoxCase{"AmbientAboveRangeWarns", BoxCase::Ambient, "101", "100", true}),
    [](const auto &info) { return std::string(info.param.name); });

// The box is given as a function because the table is built before any dialog exists; the test
// calls it with its own dialog.
struct EnterCase {
    const char *name;
    std::function<QLineEdit *(Lit_MainForm &)> box;
    const char *typed;
    const char *clamped;
};

class LightDialogEnter : public LightDialog, public testing::WithParamInterface<EnterCase> {};

TEST_P(LightDialogEnter, BadValueWithEnterShowsTheRangeMessageOnce)
{
    const EnterCase &c = GetParam();
    Lit_MainForm &d = openOnASpotLight();
    QLineEdit *box = c.box(d);
    ASSERT_TRUE(box->isEnabled());
    messages.shown.clear();
    // The message box takes the focus from the box, which finishes its editing again.
    messages.onShow = [box] { emit box->editingFinished(); };
    // The text is set without sending editingFinished, then a real Return key event goes through
    // the box's own key handling. That path, together with the signal sent from onShow, could
    // report the same value twice.
    box->setText(QString::fromUtf8(c.typed));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.clamped));
}

// The limit behind these messages is far wider than the angle's own range: elevation 120 was
// clamped silently above, while -3e10 does raise the message.
INSTANTIATE_TEST_SUITE_P(
    , LightDialogEnter,
    testing::Values(EnterCase{"Red", [](Lit_MainForm &d) { return d.RGBValue(0); }, "300", "255"},
                    EnterCase{"Ambient", [](Lit_MainForm &d) { return d.RGBValue(3); }, "-4", "0"},
                    EnterCase{"Y", [](Lit_MainForm &d) { return d.XYZValue(1); }, "2e10", "10000000000.0"},
                    // The picture shows the clamped elevation within its own bounds.
                    EnterCase{"Elevation", [](Lit_MainForm &d) { return d.ElevationValue(); }, "-3e10", "-90.00"}),
    [](const auto &info) { return std::string(info.param.name); });

// The arguments after the kind are the centre, the point and the last angle. Y grows downwards, so
// a point at y 20 lies above the centre at 45 and gives +90, and y 70 gives -90. Kind 1 stops at
// 90 for the left half; kind 2 goes all the way round, which is why its lower left corner gives
// -135.
TEST_F(LightDialog, ThePictureGivesExactlyNinetyInItsLeftHalf)
{
    EXPECT_FLOAT_EQ(sora::AnglePictureAngle(1, 45, 45, 10, 20, 0), 90);
    EXPECT_FLOAT_EQ(sora::AnglePictureAngle(1, 45, 45, 10, 70, 0), -90);
    EXPECT_NEAR(sora::AnglePictureAngle(1, 45, 45, 90, 0, 0), 45, 1e-4);
    EXPECT_NEAR(sora::AnglePictureAngle(2, 45, 45, 0, 90, 0), -135, 1e-4);
    EXPECT_NEAR(sora::AnglePictureAngle(2, 45, 45, 0, 45, 0), 180, 1e-4);
    EXPECT_FLOAT_EQ(sora::AnglePictureAngle(2, 45, 45, 45, 45, 33), 33) << "the centre keeps the last angle";
}

TEST(FoldDirection, FoldsByWholeTurnsWhateverTheSize)
{
    // The result lies above -180 and up to 180: 181 becomes -179, and -180 becomes 180. For 1e10
    // the remainder by 360 is 280, so the result is -80, and for -1e10 it is 80. Such sizes are
    // there because subtracting 360 from a float that large changes nothing, so a loop of
    // subtractions would never end.
    const std::pair<float, float> cases[] = {{0, 0},      {180, 180},  {181, -179}, {360, 0},  {-10, -10},
                                             {-180, 180}, {-360, 0},   {725, 5},    {1e10f, std::fmod(1e10f, 360.0f) - 360},
                                             {-1e10f, 360 - std::fmod(1e10f, 360.0f)}};
    for (const auto &[direction, folded] : cases) {
        SCOPED_TRACE(direction);
        const float got = sora::FoldDirection(direction);
        EXPECT_FLOAT_EQ(got, folded);
        // fmod of -360 by 360 gives -0, which compares equal to 0 and passes the line above, but
        // would be printed as "-0.00".
        EXPECT_FALSE(std::signbit(got) && got == 0) << "no negative zero";
    }
    // The remainder of infinity is not a number, so this input needs an answer of its own.
    EXPECT_EQ(sora::FoldDirection(std::numeric_limits<float>::infinity()), 0);
}

TEST_F(LightDialog, APointLightKeepsItsDirectionWhenTheDisabledBoxIsLeft)
{
    Lit_MainForm &d = open();
    const int light = rows.Lit_CreateLight(QStringLiteral("電球"));
    d.LightName()->addItem(QStringLiteral("電球"));
    select(2);
    // Typed while the new light still has the type it was created with, whose direction box is in
    // use; type 1 then disables the box.
    type(d.DirectionValue(), QStringLiteral("-100"));
    d.LightType()->setCurrentIndex(1);
    d.LightType_Click(1);
    EXPECT_FALSE(d.DirectionValue()->isEnabled());
    EXPECT_FALSE(d.ViewCheck()->isEnabled());
    EXPECT_EQ(d.DirectionValue()->text(), QStringLiteral("-100.00"));
    d.LightType()->setCurrentIndex(2);
    d.LightType_Click(2);
    // The signal is sent with nothing typed, so the text already in the box is read again. It has
    // to be the -100.00 kept through type 1, or the direction would be overwritten here.
    emit d.DirectionValue()->editingFinished();
    EXPECT_FLOAT_EQ(rows.current().record.direction, -100);
    // The engine is read although Preview was not pressed: a change of type does not wait for it
    // as the number boxes do.
    qv::LightRecord r;
    QString name;
    Qvi_GetLight(light, r, name);
    EXPECT_EQ(r.type, 2) << "a type change reaches the engine at once";
}

// ---- deleting

TEST_F(LightDialog, DeletingTheLastRowMakesTheNewLastRowCurrent)
{
    Lit_MainForm &d = open();
    rows.Lit_CreateLight(QStringLiteral("三"));
    d.LightName()->addItem(QStringLiteral("三"));
    const int fourth = rows.Lit_CreateLight(QStringLiteral("四"));
    d.LightName()->addItem(QStringLiteral("四"));
    // The last row is selected on purpose, because its number, 3, no longer exists after the
    // deletion.
    select(3);
    EXPECT_TRUE(d.DeleteCmd()->isEnabled());

    // With no answer prepared the question must leave everything as it is; the message is still
    // recorded.
    d.DeleteCmd_Click(); // answered No
    EXPECT_EQ(rows.count(), 4);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("光源の削除"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("この光源を削除します。よろしいですか。"));

    messages.answers.push_back(sora::MessagePresenter::Answer::Yes);
    d.DeleteCmd_Click();
    EXPECT_EQ(rows.count(), 3);
    // With four rows reduced to three, the highest valid row is 2. The rows and the list hold
    // their own current position, so both are checked.
    EXPECT_EQ(rows.currentRow(), 2);
    EXPECT_EQ(d.LightName()->count(), 3);
    EXPECT_EQ(d.LightName()->currentIndex(), 2);
    EXPECT_EQ(d.LightName()->currentText(), QStringLiteral("三"));
    EXPECT_EQ(engineLights().size(), 3u);
    // The node is removed by the light's index in the engine, not by its row number, and exactly
    // once, although the button was handled twice.
    EXPECT_EQ(removedNodes, std::vector<int>{fourth});
    EXPECT_GT(program.modified, 0);
}

TEST_F(LightDialog, NeitherTheDefaultNorTheAuxiliaryLightCanBeDeleted)
{
    Lit_MainForm &d = open();
    for (int row : {0, 1}) {
        select(row);
        EXPECT_FALSE(d.DeleteCmd()->isEnabled());
        // The answer is Yes and the handler is called past the disabled button, so neither of them
        // can be what protects the light; the handler has to refuse by itself.
        messages.answers.push_back(sora::MessagePresenter::Answer::Yes);
        d.DeleteCmd_Click();
        EXPECT_EQ(rows.count(), 2);
    }
    EXPECT_EQ(engineLights().size(), 2u);
}

// ---- Preview, Restore, Cancel, OK

TEST_F(LightDialog, CancelWithoutPreviewMakesNoLightCallsAndKeepsWhatReachedTheEngineAtOnce)
{
    // Two changes with different fates: the switch goes to the engine at once and stays off after
    // Cancel, while the typed 12 lives in the working copy and is dropped. Cancel puts nothing
    // back here because Preview was never used.
    Lit_MainForm &d = open();
    const std::vector<EngineLight> before = engineLights();
    select(1);
    d.Switch(1)->click(); // off at once
    type(d.RGBValue(0), QStringLiteral("12"));
    d.CancelCmd_Click();
    std::vector<EngineLight> expected = before;
    expected[1].on = 0;
    EXPECT_EQ(engineLights(), expected);
    EXPECT_EQ(closed, 1);
}

TEST_F(LightDialog, CancelAfterPreviewPutsEveryLightBackSwitchesIncluded)
{
    Lit_MainForm &d = open();
    const std::vector<EngineLight> before = engineLights();
    // The colour is changed on row 0 and the switch on row 1, so Preview is seen to apply a row
    // that is no longer the selected one.
    type(d.RGBValue(1), QStringLiteral("3"));
    select(1);
    d.Switch(1)->click();
    d.PreviewCmd_Click();
    EXPECT_FLOAT_EQ(engineLights()[0].record.colour.g, 3 / 255.0f);
    d.CancelCmd_Click();
    // In contrast to the test before, the switch is undone too: once Preview has run, Cancel puts
    // back the whole backup.
    EXPECT_EQ(engineLights(), before);
    EXPECT_EQ(rows.g_LightsApplied, 0);
}

TEST_F(LightDialog, RestoreReadsTheEngineBeforePreviewAndPutsTheBackupBackAfterIt)
{
    Lit_MainForm &d = open();
    type(d.RGBValue(2), QStringLiteral("7"));
    // Before Preview the engine still holds the old colour, so reading it again is enough: 0.431 x
    // 255 rounds to 110.
    d.RestoreCmd_Click();
    EXPECT_EQ(d.RGBValue(2)->text(), QStringLiteral("110"));
    EXPECT_FALSE(d.RestoreCmd()->isEnabled());

    type(d.RGBValue(2), QStringLiteral("7"));
    // From here the engine holds 7 / 255 itself. Reading it again would bring back the 7, so the
    // next Restore has to use the backup.
    d.PreviewCmd_Click();
    EXPECT_FLOAT_EQ(engineLights()[0].record.colour.b, 7 / 255.0f);
    d.RestoreCmd_Click();
    EXPECT_EQ(d.RGBValue(2)->text(), QStringLiteral("110"));
    EXPECT_FLOAT_EQ(engineLights()[0].record.colour.b, 0.431f) << "the backup went back into the engine";
}

TEST_F(LightDialog, OkAppliesEveryRowAndClosesTheDialog)
{
    Lit_MainForm &d = open();
    type(d.RGBValue(0), QStringLiteral("200"));
    d.OKCmd_Click();
    EXPECT_FLOAT_EQ(engineLights()[0].record.colour.r, 200 / 255.0f);
    // OK makes the applied values the new backup, so a later Restore would not go back past it.
    EXPECT_EQ(rows.backup(0), rows.row(0));
    EXPECT_EQ(closed, 1);
    EXPECT_GT(program.modified, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LightDialog, OkBeyondTheLimitOfLightsOnWarnsAndTheRowsTakeTheEnginesSwitch)
{
    Lit_MainForm &d = open();
    const int limit = qv::kMaxLightsOn;
    // Adds as many lights as the limit to the two already there, which leaves two too many once
    // all are switched on.
    for (int i = 2; i < limit + 2; ++i) {
        rows.Lit_CreateLight(QStringLiteral("L%1").arg(i));
        d.LightName()->addItem(QStringLiteral("L%1").arg(i));
    }
    // The switches are set in the rows directly, because the dialog's own switch would reach the
    // engine at once and meet the limit before OK does.
    for (int i = 0; i < rows.count(); ++i)
        rows.row(i).switchOn = 1;
    d.OKCmd_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("メッセージ"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("一度にオンにできる最大光源数を超えました。\n超えた分の光源はオフに設定されました。"));
    int on = 0;
    for (int i = 0; i < rows.count(); ++i) {
        // The engine refuses the surplus lights, and the rows have to take over its answer;
        // otherwise the dialog would go on showing them as on.
        EXPECT_EQ(rows.row(i).switchOn, Qvi_GetLightSwitch(rows.row(i).light)) << "row " << i;
        on += rows.row(i).switchOn;
    }
    EXPECT_EQ(on, limit);
}

TEST_F(LightDialog, ANewLightNeedsAName)
{
    int created = 0;
    // The form reports a finished name through the callback, so the counter stays at 0 as long as
    // no light has been asked for.
    sora::Lit_NewForm form([&](const QString &) { ++created; }, messages);
    EXPECT_EQ(form.NewLightName()->text(), QStringLiteral("新規光源"));
    form.NewLightName()->clear();
    form.OKCmd_Click();
    EXPECT_EQ(created, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("エラー"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("新規光源名を入力してください"));
}

// ---- light-setting files

TEST_F(LightDialog, AddingALightToAFullSceneWarnsAndListsNothingNew)
{
    // Creates lights until the engine returns a negative index, which is its sign that the scene
    // is full.
    while (Qvi_CreateLight() >= 0) {
    }
    Lit_MainForm &d = open();
    const int listed = d.LightName()->count();
    ASSERT_EQ(listed, Qvi_GetMaxLightNum());
    messages.shown.clear();
    d.addLight(QStringLiteral("もう一つ"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("光源の追加"));
    // List and rows are both compared with the earlier count: an entry added to one of them before
    // the engine refused would put them out of step.
    EXPECT_EQ(d.LightName()->count(), listed);
    EXPECT_EQ(rows.count(), listed);
}

TEST_F(LightDialog, SavedFilesEnableLoadingAndCancelAfterTwoLoadsBringsBackTheOpeningLights)
{
    Lit_MainForm &d = open();
    // Taken after opening, because this is the state Cancel has to reach in the end.
    const std::vector<EngineLight> opening = engineLights();
    EXPECT_FALSE(d.LoadCmd()->isEnabled());
    // 登録 writes the engine's lights; afterwards 読込 is usable.
    chosen.push_back(lightFolder + QStringLiteral("/ユーザー.mlt"));
    d.SaveCmd_Click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("光源設定の登録"));
    EXPECT_EQ(requests[0].fileName, QStringLiteral("ユーザー.mlt"));
    EXPECT_EQ(requests[0].folder, lightFolder);
    EXPECT_TRUE(QFile::exists(lightFolder + QStringLiteral("/ユーザー.mlt")));
    EXPECT_TRUE(d.LoadCmd()->isEnabled());

    // Two files whose first light has another name and colour.
    const QString red = lightFolder + QStringLiteral("/赤.mlt");
    const QString blue = lightFolder + QStringLiteral("/青.mlt");
    // Each file is made by giving light 0 another name and colour in the engine and saving the
    // scene, behind the dialog's back.
    for (const auto &[path, name, colour] : {std::tuple{red, QStringLiteral("赤"), qv::Rgb{1, 0, 0}},
                                             std::tuple{blue, QStringLiteral("青"), qv::Rgb{0, 0, 1}}}) {
        qv::LightRecord r = opening[0].record;
        QString n = name;
        r.colour = colour;
        Qvi_SetLight(0, r, n);
        ASSERT_EQ(Qvi_SaveLightFile(path, -1, 0), 0);
    }
    {
        // Light 0 gets its first values again, so the files exist but the engine is back at the
        // opening state, which the check below confirms.
        qv::LightRecord r = opening[0].record;
        QString n = opening[0].name;
        Qvi_SetLight(0, r, n);
    }
    ASSERT_EQ(engineLights(), opening);

    // The two loads follow each other without OK or Cancel between them, and each goes straight
    // into the engine.
    chosen.push_back(red);
    d.LoadCmd_Click();
    EXPECT_EQ(requests.back().title, QStringLiteral("光源設定の読込"));
    EXPECT_EQ(requests.back().sidebarFolders, QStringList{shippedFolder});
    EXPECT_EQ(d.LightName()->itemText(0), QStringLiteral("赤"));
    chosen.push_back(blue);
    d.LoadCmd_Click();
    EXPECT_EQ(engineLights()[0].name, QStringLiteral("青"));
    EXPECT_EQ(d.LightName()->itemText(0), QStringLiteral("青"));
    EXPECT_TRUE(d.restoreCopyLoaded());

    // The restore copy has to date from before the first load. Had the second load written it
    // anew, Cancel would stop at the red light.
    d.CancelCmd_Click();
    EXPECT_EQ(engineLights(), opening) << "back past both loads";
}

TEST_F(LightDialog, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    QDir().mkpath(lightFolder);
    const QString broken = lightFolder + QStringLiteral("/壊れ.mlt");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a light file");
    f.close();
    Lit_MainForm &d = open();
    // Row 1 is selected because a list filled anew would fall back to the first row, and the last
    // check would notice.
    select(1);
    const std::vector<EngineLight> before = engineLights();
    chosen.push_back(broken);
    d.LoadCmd_Click();
    EXPECT_EQ(engineLights(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("光源設定"));
    // The message gives the file's name without its folder.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("光源設定ファイルを読み込めませんでした。\n壊れ.mlt"));
    EXPECT_FALSE(d.restoreCopyLoaded());
    EXPECT_EQ(rows.currentRow(), 1) << "the working copy stays as it was";
}

TEST_F(LightDialog, AFileThatCannotBeWrittenIsReported)
{
    Lit_MainForm &d = open();
    // The folder does not exist, so the save fails without any need to change permissions.
    chosen.push_back(folder() + QStringLiteral("/no/such/folder/x.mlt"));
    d.SaveCmd_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("光源設定ファイルを保存できませんでした。\nx.mlt"));
}

TEST_F(LightDialog, TheLoadDialogOpensInTheLightFolderListingTheShippedPresets)
{
    for (const char *name : {"昼光.mlt", "夕方.mlt", "夜間.mlt"}) {
        QFile preset(shippedFolder + u'/' + QString::fromUtf8(name));
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write("lights");
        preset.close();
        preset.setPermissions(QFileDevice::ReadOwner); // shipped read only
    }
    Lit_MainForm &d = open();
    // No answer is prepared, so the file dialog is cancelled; the presets must have been copied
    // into the light folder all the same.
    d.LoadCmd_Click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].folder, lightFolder);
    // The expected order is that of the characters' code points, in which 夕 and 夜 come before 昼,
    // and not the order in which the files were written.
    EXPECT_EQ(QDir(lightFolder).entryList({QStringLiteral("*.mlt")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("夕方.mlt"), QStringLiteral("夜間.mlt"), QStringLiteral("昼光.mlt")}));
    QFile copy(lightFolder + QStringLiteral("/夕方.mlt"));
    // Copying a file with Qt carries its permissions over, so the read-only state of the preset
    // has to be lifted on the copy.
    EXPECT_TRUE(copy.permissions() & QFileDevice::WriteOwner) << "the copies are the user's to overwrite";
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("lights"));
}

TEST_F(LightDialog, AUsersOwnLightFilesAreListedWithoutTheShippedOnes)
{
    QFile preset(shippedFolder + QStringLiteral("/昼光.mlt"));
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.close();
    QDir().mkpath(lightFolder);
    // One file of the user's own is enough to stop the copying. It may be empty, because the
    // dialog is cancelled and nothing gets read.
    QFile own(lightFolder + QStringLiteral("/わが家.mlt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    open().LoadCmd_Click();
    EXPECT_EQ(QDir(lightFolder).entryList({QStringLiteral("*.mlt")}, QDir::Files),
              QStringList{QStringLiteral("わが家.mlt")})
        << "a user who has arranged the folder keeps it as it is; the presets stay in the side entry";
}

TEST_F(LightDialog, ShippedPresetsAloneEnableLoading)
{
    QFile preset(shippedFolder + QStringLiteral("/昼光.mlt"));
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.close();
    // The user's light folder does not exist when the dialog is created, so the button has to take
    // the shipped folder into account as well.
    EXPECT_TRUE(open().LoadCmd()->isEnabled());
}

} // namespace
