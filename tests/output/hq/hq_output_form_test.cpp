// The size dialog of the high-quality image: the proposal for the pane's
// size, the size boxes' rules with and without the ratio lock, and the
// auxiliary light, left alone by the opening, switched by the box's clicks,
// put back by Cancel and kept by OK.

#include "hq_image_fixture.h"

#include <QLabel>

#include <functional>
#include <memory>

namespace {

using hqtest::auxLightSwitch;
using hqtest::typeOver;
using sora::HQOutputForm;

// One form lives for the whole test and can be executed several times, which is how the tests see
// what it keeps between uses. The lambda given to execute acts while the dialog is open; since
// execute returns only after it closes, locals captured by reference are filled by then.
class HqForm : public hqtest::HqTest {
protected:
    struct Outcome {
        qint16 width, height;
        bool result;
    };

    /// Execute for a pane of `width` x `height`; `inside` acts in the shown dialog.
    Outcome execute(int width, int height, const std::function<void(HQOutputForm &)> &inside)
    {
        // Armed before Execute, which does not return until the dialog is closed.
        answerNextDialog<HQOutputForm>(inside);
        // Width and height work both ways: they go in as the pane's size and come back as the
        // output size. They are qint16, so pane sizes must stay within 32767.
        Outcome o{qint16(width), qint16(height), false};
        form->Execute(o.width, o.height, o.result);
        return o;
    }

    void SetUp() override
    {
        // The base creates the lights first, so they are there when the form is built.
        HqTest::SetUp();
        form = std::make_unique<HQOutputForm>(program); // reads the choice the fixture cleared
    }

    std::unique_ptr<HQOutputForm> form;
};

// The pane's size, then the size the dialog should propose for it.
struct ProposalCase {
    int paneWidth, paneHeight, width, height;
};

class HqProposal : public HqForm, public testing::WithParamInterface<ProposalCase> {};

// The pane is scaled by the tighter of the two limits and never enlarged. 1000 x 1200 is bound by
// its height: 600 / 1200 = 0.5 gives 500 x 600. 300 x 900 becomes 200 x 600, while 640 x 480
// already fits and stays.
TEST_P(HqProposal, IsThePanesRatioWithin800By600)
{
    const ProposalCase c = GetParam();
    QString shownWidth, shownHeight;
    const Outcome o = execute(c.paneWidth, c.paneHeight, [&](HQOutputForm &f) {
        shownWidth = f.WidthText()->text();
        shownHeight = f.HeightText()->text();
        // Cancelling leaves the proposal unedited, so the values given back can be compared with
        // the same numbers as the boxes.
        f.CancelButton()->click();
    });
    EXPECT_EQ(shownWidth, QString::number(c.width));
    EXPECT_EQ(shownHeight, QString::number(c.height));
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.width, c.width) << "a cancelled dialog gives back the proposal";
    EXPECT_EQ(o.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(, HqProposal,
                         testing::Values(ProposalCase{1000, 750, 800, 600}, ProposalCase{1000, 1200, 500, 600},
                                         ProposalCase{640, 480, 640, 480}, ProposalCase{300, 900, 200, 600},
                                         // 800 / 1001 x 625 = 499.5: halves go to the even neighbour
                                         ProposalCase{1001, 625, 800, 500}));

TEST_F(HqForm, StatesTheLimitsAndGivesTheTypedSizeOnOk)
{
    QString limits;
    const Outcome o = execute(640, 480, [&](HQOutputForm &f) {
        // The two labels are joined before comparing, so the test does not fix where the sentence
        // is split between them.
        limits = f.MsgLabel(0)->text() + f.MsgLabel(1)->text();
        typeOver(*f.WidthText(), QStringLiteral("400"));
        f.OKButton()->click();
    });
    EXPECT_EQ(limits, QStringLiteral("※出力サイズの最大値は、横800ピクセル、縦600ピクセルです。"));
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.width, 400);
    // 400 x 480 / 640 = 300.
    EXPECT_EQ(o.height, 300) << "the ratio lock keeps 640 x 480";
}

// The list collects the box that was not typed in: width 320 gives height 240, height 120 gives
// width 160, and after unticking, height 400 leaves the width at 160.
TEST_F(HqForm, TheRatioLockFollowsEveryKeyAndLetsGoWhenUnticked)
{
    QStringList heights;
    execute(640, 480, [&](HQOutputForm &f) {
        f.WidthText()->setFocus();
        QTest::keyClick(f.WidthText(), Qt::Key_A, Qt::ControlModifier);
        // Typed key by key, so the other box is recalculated for 3, 32 and 320. The ratio has to
        // come from the 640 x 480 base: taken from the rounded boxes it would drift, as 3 gives 2
        // and 32 would then give 21 instead of 24.
        QTest::keyClicks(f.WidthText(), QStringLiteral("320"));
        heights << f.HeightText()->text();
        typeOver(*f.HeightText(), QStringLiteral("120"));
        heights << f.WidthText()->text();
        f.FixRatioCheck()->click();
        typeOver(*f.HeightText(), QStringLiteral("400"));
        heights << f.WidthText()->text();
        f.CancelButton()->click();
    });
    EXPECT_EQ(heights, (QStringList{QStringLiteral("240"), QStringLiteral("160"), QStringLiteral("160")}));
}

// One text typed into one box, and what both boxes should hold after it.
struct BoxCase {
    const char *typed;
    bool inWidth;
    const char *width, *height; ///< the boxes afterwards
};

class HqBaseBack : public HqForm, public testing::WithParamInterface<BoxCase> {};

// Unusable input resets both boxes to the proposal, whichever was typed in, and OK stays enabled
// because the restored size is valid. An empty box is a different case: it stays empty and
// disables OK, as the table for the OK button shows.
TEST_P(HqBaseBack, ZeroNegativeOrLettersPutTheBaseBack)
{
    const BoxCase c = GetParam();
    QString width, height;
    bool okEnabled = false;
    execute(640, 480, [&](HQOutputForm &f) {
        // The text goes through fromUtf8 because one case is a Japanese character.
        typeOver(c.inWidth ? *f.WidthText() : *f.HeightText(), QString::fromUtf8(c.typed));
        width = f.WidthText()->text();
        height = f.HeightText()->text();
        okEnabled = f.OKButton()->isEnabled();
        f.CancelButton()->click();
    });
    EXPECT_EQ(width, QString::fromUtf8(c.width));
    EXPECT_EQ(height, QString::fromUtf8(c.height));
    EXPECT_TRUE(okEnabled);
}

INSTANTIATE_TEST_SUITE_P(, HqBaseBack,
                         testing::Values(BoxCase{"0", true, "640", "480"}, BoxCase{"-5", true, "640", "480"},
                                         BoxCase{"abc", true, "640", "480"}, BoxCase{"0", false, "640", "480"},
                                         BoxCase{"-120", false, "640", "480"}, BoxCase{"縦", false, "640", "480"}));

// A pair of typed sizes and whether OK may be pressed with them.
struct OkCase {
    const char *width, *height;
    bool enabled;
};

class HqOkButton : public HqForm, public testing::WithParamInterface<OkCase> {};

TEST_P(HqOkButton, IsEnabledOnlyForASizeWithinTheLimits)
{
    const OkCase c = GetParam();
    // Starts as the opposite of what is expected, so the test fails if the dialog never opened.
    bool enabled = !c.enabled;
    execute(640, 480, [&](HQOutputForm &f) {
        // The lock is released first; otherwise typing the height would overwrite the width just
        // entered.
        f.FixRatioCheck()->setChecked(false);
        typeOver(*f.WidthText(), QString::fromUtf8(c.width));
        typeOver(*f.HeightText(), QString::fromUtf8(c.height));
        enabled = f.OKButton()->isEnabled();
        f.CancelButton()->click();
    });
    EXPECT_EQ(enabled, c.enabled) << c.width << " x " << c.height;
}

// The cases sit on the edges: 800 x 600 and 16 x 16 are accepted, while a width of 801 and heights
// of 601 and 15 are not. An empty box on either side also disables OK.
INSTANTIATE_TEST_SUITE_P(, HqOkButton,
                         testing::Values(OkCase{"", "480", false}, OkCase{"640", "", false},
                                         OkCase{"801", "480", false}, OkCase{"800", "600", true},
                                         OkCase{"640", "15", false}, OkCase{"16", "16", true},
                                         OkCase{"640", "601", false}));

// In a Qt dialog Enter normally presses the default button, which would close it before the user
// has finished with the sizes.
TEST_F(HqForm, EnterInASizeBoxNeitherClosesTheDialogNorTypes)
{
    bool stillShown = false;
    const Outcome o = execute(640, 480, [&](HQOutputForm &f) {
        QTest::keyClick(f.WidthText(), Qt::Key_Return);
        // Sampled before Cancel is clicked, since afterwards the dialog is hidden in any case.
        stillShown = f.isVisible();
        f.CancelButton()->click();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_FALSE(o.result);
}

// Opening the dialog leaves the light as it is, and its box says how it is;
// a click switches the light and redraws the perspective pane; Cancel puts
// the light and the box back.
TEST_F(HqForm, OpeningLeavesTheLightAloneClicksSwitchItAndCancelPutsItBack)
{
    // The checks below rest on the light being on at the start, as the fixture leaves it.
    ASSERT_EQ(auxLightSwitch(), 1);
    int whenShown = -1;
    // Starts as true so that the false expected later must have been read from the box.
    bool tickedWhenShown = true;
    std::vector<int> clicks;
    execute(640, 480, [&](HQOutputForm &f) {
        whenShown = auxLightSwitch();
        tickedWhenShown = f.SubLightCheck()->isChecked();
        EXPECT_TRUE(program.panesRefreshed.empty()) << "nothing to redraw: nothing changed";
        f.SubLightCheck()->click(); // ticked: the light goes off
        clicks.push_back(auxLightSwitch());
        f.SubLightCheck()->click();
        clicks.push_back(auxLightSwitch());
        // The third click leaves the light off, so Cancel has a change to undo; after two clicks
        // it would be on again and prove nothing.
        f.SubLightCheck()->click();
        clicks.push_back(auxLightSwitch());
        f.CancelButton()->click();
    });
    EXPECT_EQ(whenShown, 1) << "opening the dialog does not switch the light";
    EXPECT_FALSE(tickedWhenShown) << "the box says the light is on";
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(auxLightSwitch(), 1) << "Cancel puts the light back";
    // The box works in reverse: ticked means the light is off. The form still exists after
    // closing, so its box can be checked against the restored light.
    EXPECT_FALSE(form->SubLightCheck()->isChecked());
    // Pane 3 may appear anywhere in the list, as the number and order of redraws are left open.
    EXPECT_NE(std::find(program.panesRefreshed.begin(), program.panesRefreshed.end(), 3),
              program.panesRefreshed.end());
}

// OK without a click keeps the panes as bright as before; OK after a click
// keeps what the user chose, and the next opening shows it.
TEST_F(HqForm, OkKeepsTheLightAsTheUserLeftIt)
{
    // The three openings build on each other: the first changes nothing, the second switches the
    // light off, and the third has to show that.
    execute(640, 480, [&](HQOutputForm &f) { f.OKButton()->click(); });
    EXPECT_EQ(auxLightSwitch(), 1) << "the light stays on";
    EXPECT_TRUE(program.panesRefreshed.empty());

    execute(640, 480, [&](HQOutputForm &f) {
        f.SubLightCheck()->click();
        f.OKButton()->click();
    });
    EXPECT_EQ(auxLightSwitch(), 0);
    bool ticked = false;
    // OK without a click in this last round also shows that an already switched off light is not
    // turned on again by accepting.
    execute(640, 480, [&](HQOutputForm &f) {
        ticked = f.SubLightCheck()->isChecked();
        f.OKButton()->click();
    });
    EXPECT_TRUE(ticked);
    EXPECT_EQ(auxLightSwitch(), 0);
}

TEST_F(HqForm, ALightSwitchedOffElsewhereShowsTickedAndCancelLeavesItOff)
{
    // Switched through the engine and not through the form, so the box can be right only if
    // opening reads the light's actual state.
    Qvi_OffLight(1);
    bool ticked = false;
    execute(640, 480, [&](HQOutputForm &f) {
        ticked = f.SubLightCheck()->isChecked();
        f.SubLightCheck()->click();
        EXPECT_EQ(auxLightSwitch(), 1);
        // Cancel returns to the state found at opening, here off, and not simply to on.
        f.CancelButton()->click();
    });
    EXPECT_TRUE(ticked);
    EXPECT_EQ(auxLightSwitch(), 0);
    EXPECT_TRUE(form->SubLightCheck()->isChecked()) << "the box as it was before the dialog";
}

// The form goes by the light's name and not by its index: the light keeps index 1, but once
// renamed neither the click nor OK switches it.
TEST_F(HqForm, ASecondLightWithAnotherNameIsLeftAlone)
{
    qv::LightRecord r;
    QString name;
    // The record is read first and written back with only the name changed, so nothing else about
    // the light can explain the result.
    Qvi_GetLight(1, r, name);
    name = QStringLiteral("窓の光");
    Qvi_SetLight(1, r, name);
    int whenShown = -1;
    execute(640, 480, [&](HQOutputForm &f) {
        whenShown = auxLightSwitch();
        f.SubLightCheck()->click();
        f.OKButton()->click();
    });
    EXPECT_EQ(whenShown, 1);
    EXPECT_EQ(auxLightSwitch(), 1);
}

// The ratio lock is the user's choice and survives closing, whereas the sizes belong to the pane
// and are worked out again: 1000 x 750 gives a width of 800, not the 640 of the first use.
TEST_F(HqForm, StaysLoadedAndKeepsItsBoxesBetweenUses)
{
    execute(640, 480, [&](HQOutputForm &f) {
        f.FixRatioCheck()->click();
        f.OKButton()->click();
    });
    EXPECT_FALSE(form->isVisible());
    // Starts as true, so the unticked state must come from the second opening.
    bool ratio = true;
    QString width;
    execute(1000, 750, [&](HQOutputForm &f) {
        ratio = f.FixRatioCheck()->isChecked();
        width = f.WidthText()->text();
        f.CancelButton()->click();
    });
    EXPECT_FALSE(ratio);
    EXPECT_EQ(width, QStringLiteral("800")) << "the size boxes are set anew";
}

} // namespace
