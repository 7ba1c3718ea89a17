// The action sound dialog over the real engine: the names it reads and
// writes, the rows an action of one key greys out, 元に戻す and キャンセル
// after browsing, and the keys that reach its text boxes.

#include "actions/sound_form.h"
#include "modal_dialog_answer.h"

#include "engine.h"
#include "qvi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <deque>

namespace sora {
namespace {

// These tests drive a SoundForm against a model held in the engine and compare four sound slots on
// both sides, the engine's names and the dialog's text boxes. Names are seeded with Qvi_SetSound,
// reach the boxes through SoundSet or loadSounds, and return to the engine when OK is handled.
// SoundSet runs the dialog to its close, so its answers are queued beforehand; loadSounds only
// fills the rows, which lets a test work the widgets step by step. File choices come from a
// scripted queue instead of a real file dialog.
const QStringList kOpeningNames{"door_close.wav", "", "door_open.wav", "/usr/share/sounds/end.wav"};

class SoundFormTest : public testing::Test {
public:
    void SetUp() override
    {
        // The engine is reached through a global accessor, so it is reset before the model is
        // created; otherwise state from an earlier test could carry over.
        qv::engine().reset();
        model = Qvi_CreateModel();
        Qvi_CreateNewAction(model);
        // Slot i gets param 10 + i, so slot 1 holds param 11 with an empty name. Nonnegative seeds
        // let a later param of -1 show that the slot was rewritten.
        for (int i = 0; i < SoundForm::kSoundCount; ++i)
            Qvi_SetSound(model, i, 10 + i, kOpeningNames[i]);
    }

    /// The action gets `keys` keys, one second apart.
    void giveKeys(int keys)
    {
        Qvi_SetActionNum(model, keys);
        Vector3 none{}, one{1, 1, 1};
        // Key 0 gets no offset here, so counts of 0 and 1 skip the loop; with 3 keys, keys 1 and 2
        // are set at 1.0 and 2.0.
        for (int k = 1; k < keys; ++k)
            Qvi_SetActionOffset(model, k, float(k), none, none, one);
    }

    /// The chooser: answers from `choices` (nothing when empty), records its owners.
    SoundForm::SelectSoundFile chooser()
    {
        // The lambda captures the fixture and reads the queue at each call, so a test may fill
        // `choices` after building the dialog. A queued nullopt acts like an empty queue, but is
        // consumed.
        return [this](QWidget *owner) -> std::optional<QString> {
            owners.push_back(owner);
            if (choices.empty())
                return std::nullopt;
            const std::optional<QString> next = choices.front();
            choices.pop_front();
            return next;
        };
    }

    QStringList engineNames() const
    {
        QStringList names;
        for (int i = 0; i < SoundForm::kSoundCount; ++i) {
            int param = 0;
            QString name;
            // The param is read only because the call returns both values; comparisons of these
            // names don't notice a changed param.
            Qvi_GetSound(model, i, param, name);
            names << name;
        }
        return names;
    }
    static QStringList shownNames(const SoundForm &d)
    {
        QStringList names;
        for (int i = 0; i < SoundForm::kSoundCount; ++i)
            names << d.FileNameText(i).text();
        return names;
    }

    int model = -1;
    std::deque<std::optional<QString>> choices;
    // Kept only to compare addresses, one entry per chooser call, cancelled calls included.
    std::vector<QWidget *> owners;
};

TEST_F(SoundFormTest, OpensModallyOnTheEnginesNamesAndOkWritesEveryBox)
{
    giveKeys(2);
    SoundForm d(chooser());
    // Must come before SoundSet, which does not return until the dialog has closed.
    answerNextDialog<SoundForm>([&](SoundForm &shown) {
        EXPECT_EQ(&shown, &d);
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("効果音の設定"));
        EXPECT_EQ(shownNames(shown), kOpeningNames);
        shown.FileNameText(1).setText(QStringLiteral("typed.wav"));
        shown.FileNameText(3).clear();
        shown.OKCmd().click();
    });
    d.SoundSet(model, 2);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(engineNames(), (QStringList{"door_close.wav", "typed.wav", "door_open.wav", ""}))
        << "a typed name is written as typed, an empty box as no sound";
    int param = 0;
    QString name;
    Qvi_GetSound(model, 1, param, name);
    // The slot was seeded with 11, so -1 shows that OK replaced the param along with the name.
    EXPECT_EQ(param, -1);
}

struct KeyCountCase {
    const char *name;
    int keys;
    // Expected state of rows 1 to 3; row 0 is enabled in every case.
    bool laterRowsEnabled;
};

class SoundFormRows : public SoundFormTest, public testing::WithParamInterface<KeyCountCase> {};

TEST_P(SoundFormRows, OneKeyOffersOnlyTheStartSoundYetOkWritesAllFourBack)
{
    giveKeys(GetParam().keys);
    SoundForm d(chooser());
    d.loadSounds(model, GetParam().keys);
    EXPECT_TRUE(d.FileNameText(0).isEnabled());
    EXPECT_TRUE(d.RefButton(0).isEnabled());
    for (int i = 1; i < SoundForm::kSoundCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.FileNameText(i).isEnabled(), GetParam().laterRowsEnabled);
        EXPECT_EQ(d.RefButton(i).isEnabled(), GetParam().laterRowsEnabled);
    }
    // Other sounds set meanwhile are overwritten with what the rows showed.
    Qvi_SetSound(model, 2, 0, QStringLiteral("meanwhile.wav"));
    d.FileNameText(0).setText(QStringLiteral("start.wav"));
    d.OKCmd_Click();
    // Slot 2 ends as door_open.wav, not meanwhile.wav, even with one key, when its box is
    // disabled.
    QStringList expected = kOpeningNames;
    expected[0] = QStringLiteral("start.wav");
    EXPECT_EQ(engineNames(), expected);
}

// Zero keys leaves the later rows enabled, so the greying applies to exactly one key, not to
// "fewer than two".
INSTANTIATE_TEST_SUITE_P(Keys, SoundFormRows,
                         testing::Values(KeyCountCase{"OneKey", 1, false}, KeyCountCase{"TwoKeys", 2, true},
                                         KeyCountCase{"NoKeys", 0, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SoundFormTest, BrowsingFillsTheRowsBoxAndACancelledChooserLeavesIt)
{
    giveKeys(2);
    SoundForm d(chooser());
    d.loadSounds(model, 2);
    // One answer per click: the first fills the box, the second cancels and must leave that path
    // in place.
    choices = {QStringLiteral("/home/me/音/チャイム.wav"), std::nullopt};
    d.RefButton(1).click();
    EXPECT_EQ(d.FileNameText(1).text(), QStringLiteral("/home/me/音/チャイム.wav"));
    d.RefButton(1).click();
    EXPECT_EQ(d.FileNameText(1).text(), QStringLiteral("/home/me/音/チャイム.wav"));
    EXPECT_EQ(owners, (std::vector<QWidget *>{&d, &d})) << "the chooser is modal to the dialog";
}

TEST_F(SoundFormTest, RestoreAfterBrowsingShowsTheNamesReadAtOpening)
{
    giveKeys(2);
    SoundForm d(chooser());
    d.loadSounds(model, 2);
    choices = {QStringLiteral("/tmp/a.wav")};
    d.RefButton(3).click();
    d.FileNameText(0).setText(QStringLiteral("typed.wav"));
    // Written meanwhile: Restore goes back to the opening, not to the engine.
    Qvi_SetSound(model, 0, -1, QStringLiteral("written.wav"));
    d.RestoreCmd().click();
    // Box 3 was changed by browsing and box 0 by typing; box 0 must show door_close.wav again, not
    // written.wav.
    EXPECT_EQ(shownNames(d), kOpeningNames);
}

TEST_F(SoundFormTest, CancelAndEscapeAfterBrowsingWriteNothing)
{
    giveKeys(2);
    // Both rounds share one model, so the second also depends on the first having written nothing.
    // The queue is refilled each round because the browse click empties it.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "キャンセル");
        SoundForm d(chooser());
        choices = {QStringLiteral("/tmp/b.wav")};
        answerNextDialog<SoundForm>([&](SoundForm &shown) {
            shown.RefButton(0).click();
            shown.FileNameText(2).clear();
            if (escape)
                QTest::keyClick(&shown.FileNameText(2), Qt::Key_Escape);
            else
                shown.CancelCmd().click();
        });
        d.SoundSet(model, 2);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(engineNames(), kOpeningNames);
    }
}

TEST_F(SoundFormTest, EveryTypedLetterReachesTheBoxAndAltUOnlyMovesTheFocusToRestore)
{
    giveKeys(2);
    SoundForm d(chooser());
    d.loadSounds(model, 2);
    // Shown without SoundSet, which would block here; the focus checks need an active window.
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QLineEdit &box = d.FileNameText(1);
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());

    QTest::keyClicks(&box, QStringLiteral("/usr/share/x.wav"));
    QTest::keyClick(&box, 'U', Qt::ShiftModifier);
    EXPECT_EQ(box.text(), QStringLiteral("/usr/share/x.wavU"));
    EXPECT_TRUE(box.hasFocus()) << "U types; it does not move the focus";

    // An access key presses its button at once and clicks it a moment later.
    int pressed = 0;
    // Counting the signal catches a press that has already been released, which isDown alone would
    // miss.
    QObject::connect(&d.RestoreCmd(), &QPushButton::pressed, &d, [&pressed] { ++pressed; });
    QTest::keyClick(&box, Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(d.RestoreCmd().hasFocus());
    EXPECT_EQ(pressed, 0) << "Alt+U does not press 元に戻す";
    EXPECT_FALSE(d.RestoreCmd().isDown());
    EXPECT_EQ(box.text(), QStringLiteral("/usr/share/x.wavU")) << "nor does it type";
}

} // namespace
} // namespace sora
