// The section editor's arrange menu, its choices in the menus and the side
// panel, the arc-centre pick and the rotate handle on the picture, with
// Enter, Esc and the double click.
#include "section_editor_fixture.h"

#include "core/basics/number_format.h"
#include "profiles/section_arrangement.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include <cmath>

namespace sora::test {
namespace {

// Exercises the section editor's arranging commands through the same menus, tool buttons, boxes
// and pointer events a user has. A command acts on the selected points: the line is applied at
// once, while the arc and the rotation start a pick that follows the pointer until a double click
// or Enter confirms it or Esc drops it. Results are read from the shared profile, the status line,
// the arrangement's state and the pixels of the grabbed picture. Tolerances are wide where a
// position passes through whole pixels and tight where it is calculated.
bool placedNear(ProfilePoint p, double x, double y, double tolerance)
{
    return std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance;
}

// Looks up the editor's widgets by object name. findChild returns null for an unknown name, so the
// names used in the tests must match those the editor gives its widgets.
class ArrangeFixture : public SectionEditorFixture {
protected:
    QString status() const { return editor->findChild<QLabel *>(QStringLiteral("Message"))->text(); }
    QLineEdit *box(const char *name) const { return editor->findChild<QLineEdit *>(QLatin1String(name)); }
    // Option 0 goes with the arc given by its centre, option 1 with the arc given by its radius.
    QRadioButton *option(int i) const
    {
        return editor->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(i));
    }
    QCheckBox *sepChk() const { return editor->findChild<QCheckBox *>(QStringLiteral("SepChk")); }
    void typeAndEnter(QLineEdit *target, const QString &text)
    {
        target->setFocus();
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        target->selectAll();
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Return);
    }
    /// A pointer move over the picture, delivered at once (no real pointer).
    void hover(double x, double y)
    {
        const QPointF at = pixelOf(x, y);
        QMouseEvent move(QEvent::MouseMove, at, editor->picture().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&editor->picture(), &move);
    }
    /// Pixels darker than the grid within `reach` pixels of the profile point (x, y).
    int darkPixelsNear(const QImage &image, double x, double y, int reach) const
    {
        // The searched area is a square of 2 * reach + 1 pixels a side, 49 pixels for a reach of 3
        // and 289 for 8. The point must lie far enough inside the image for the whole square to
        // fit.
        const QPoint centre = pixelOf(x, y);
        int dark = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                dark += QColor(image.pixel(centre + QPoint(dx, dy))).lightness() < 100 ? 1 : 0;
        return dark;
    }
    QImage grabPicture() const
    {
        return editor->picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void doubleClick(double x, double y)
    {
        QTest::mouseDClick(&editor->picture(), Qt::LeftButton, {}, pixelOf(x, y));
    }
};

TEST_F(ArrangeFixture, TheLineCommandStraightensTheSelectionAndSaysSo)
{
    open();
    // With equal division off, straightening moves the existing points and keeps their number; the
    // middle point lands halfway between the ends.
    menu("SepareteMenu")->trigger(); // equal division off
    EXPECT_FALSE(sepChk()->isChecked());
    menu("SelectAllMenu")->trigger();
    ASSERT_TRUE(menu("ArrangeLineMenu")->isEnabled());
    menu("ArrangeLineMenu")->trigger();
    EXPECT_TRUE(placedNear(sharedPoints()[1], 0.5, 0.5, 1e-6));
    EXPECT_EQ(status(), QStringLiteral("選択された点を直線化しました。"));
    EXPECT_TRUE(tool("Undo")->isEnabled());

    // Equal division back on (from the panel) with 4 segments: through the tool button.
    sepChk()->click();
    EXPECT_TRUE(menu("SepareteMenu")->isChecked());
    // Four segments need five points, at 0, 0.25, 0.5, 0.75 and 1 in both coordinates. The count
    // is set without Enter, so the command has to read the box itself.
    box("SepCnt")->setText(QStringLiteral("4"));
    tool("ArrangeLine")->trigger();
    // Checked with ASSERT, because the loop below indexes five points.
    ASSERT_EQ(arrays.g_ProfileCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(placedNear(sharedPoints()[std::size_t(i)], i / 4.0, i / 4.0, 1e-6)) << i;
}

TEST_F(ArrangeFixture, TheMenuPairsAreRadioItemsThatThePanelFollows)
{
    open();
    ASSERT_TRUE(menu("ArcSentorMenu")->isChecked());
    // A lone checkable action would switch off when triggered again; one of a radio pair must stay
    // on, or neither choice would be set.
    menu("ArcSentorMenu")->trigger(); // already checked: stays so
    EXPECT_TRUE(menu("ArcSentorMenu")->isChecked());
    EXPECT_FALSE(menu("ArcRadiusMenu")->isChecked());
    EXPECT_TRUE(option(0)->isChecked());

    menu("ArcRadiusMenu")->trigger();
    EXPECT_FALSE(menu("ArcSentorMenu")->isChecked());
    EXPECT_TRUE(option(1)->isChecked());
    // The link works both ways: a click in the panel has to move the check mark in the menu back.
    option(0)->click();
    EXPECT_TRUE(menu("ArcSentorMenu")->isChecked());
    EXPECT_FALSE(menu("ArcRadiusMenu")->isChecked());

    ASSERT_TRUE(menu("L_RoundMenu")->isChecked());
    menu("L_RoundMenu")->trigger();
    EXPECT_TRUE(menu("L_RoundMenu")->isChecked());
    EXPECT_FALSE(menu("R_RoundMenu")->isChecked());
    menu("R_RoundMenu")->trigger();
    EXPECT_TRUE(menu("R_RoundMenu")->isChecked());
    EXPECT_FALSE(menu("L_RoundMenu")->isChecked());
}

TEST_F(ArrangeFixture, TheDivisionCountCannotAskForMorePointsThanTheProfileTakes)
{
    open();
    typeAndEnter(box("SepCnt"), QStringLiteral("99999"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("入力値は 1～%1 の範囲で指定してください").arg(kMaxProfilePoints - 3));
    EXPECT_EQ(box("SepCnt")->text(), QString::number(kMaxProfilePoints - 3));
    // The Enter that ends the typing must not reach the editor as its own OK.
    EXPECT_TRUE(editor->isVisible());

    messages.shown.clear();
    typeAndEnter(box("SepCnt"), QStringLiteral("0")); // 0 stays, without a message
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(box("SepCnt")->text(), QStringLiteral("0"));
}

TEST_F(ArrangeFixture, TheArcPickFollowsThePointerAndADoubleClickPlacesThePoints)
{
    // The ends (0,0) and (2,2) have their midpoint at (1,1), so possible centres lie on the line x
    // + y = 2.
    setProfile({{0, 0}, {1, 1}, {2, 2}});
    open();
    menu("SepareteMenu")->trigger(); // equal division off
    menu("SelectAllMenu")->trigger();
    menu("ArrangeArcMenu")->trigger();
    EXPECT_EQ(status(), QStringLiteral("円の中心となる点を指定してください。ﾀﾞﾌﾞﾙｸﾘｯｸで確定"));
    EXPECT_TRUE(editor->arrangement().pickingArcCentre());
    EXPECT_TRUE(tool("Undo")->isEnabled());

    // The centre keeps the pointer's x and takes its y from the bisector: x = 2 gives y = 2 - 2 =
    // 0. The 0.03 covers the rounding to a pixel.
    hover(2, 1); // onto the bisector at (2, 0)
    const QPointF centre = editor->arrangement().arcCentre();
    EXPECT_NEAR(centre.x(), 2, 0.03);
    EXPECT_NEAR(centre.y(), 0, 0.03);
    EXPECT_EQ(box("PointText1")->text(), FormatNumber(centre.x(), QStringLiteral("####0.00")));
    EXPECT_EQ(arrays.g_ProfilePoints[1].x, 1.0f); // nothing placed yet

    // Around (2,0) with radius 2 the first point stands at 180 degrees and the last at 90.
    // Counter-clockwise that is 270 degrees, so the middle point goes 135 degrees on, to 315,
    // which is (2 + √2, -√2).
    doubleClick(2, 1);
    EXPECT_FALSE(editor->arrangement().picking());
    // Counter-clockwise from the first point round three quarters to the last.
    EXPECT_TRUE(placedNear(sharedPoints()[1], 2 + std::sqrt(2.0), -std::sqrt(2.0), 0.08))
        << sharedPoints()[1].x << ", " << sharedPoints()[1].y;
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(arrays.g_ProfileCount, 3);
}

TEST_F(ArrangeFixture, ARadiusBelowHalfTheChordIsRefusedAndStartsNoPick)
{
    // The chord is 2 long, so a circle through both ends needs a radius of at least 1; 0.5 has no
    // centre to offer.
    setProfile({{0, 0}, {2, 0}});
    open();
    option(1)->click();
    box("R_Text")->setText(QStringLiteral("0.5"));
    menu("SelectAllMenu")->trigger();
    tool("ArrangeArc")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("半径の値が不正です"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("SoraBeruta"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::Ok);
    EXPECT_FALSE(editor->arrangement().picking());
}

TEST_F(ArrangeFixture, EnterAndADoubleClickAtOnePointTurnTheSelectionAlike)
{
    setProfile({{0, 0}, {2, 0}});
    open();
    menu("SelectAllMenu")->trigger();
    ASSERT_TRUE(menu("Rotate")->isEnabled());
    menu("Rotate")->trigger();
    EXPECT_EQ(status(), QStringLiteral("回転:移動した位置を軸に回転。ﾀﾞﾌﾞﾙｸﾘｯｸで確定"));
    // The pointer is one left of and one above the midpoint (1,0). The line from it to the
    // midpoint falls at 45 degrees, the -45 the status ends with.
    hover(0, 1);
    EXPECT_TRUE(status().startsWith(QStringLiteral("角度"))) << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral(" : -45"))) << status().toStdString();
    // The key goes to the editor, where Enter confirms a running pick first and must leave the
    // window open.
    QTest::keyClick(editor.get(), Qt::Key_Return);
    EXPECT_FALSE(editor->arrangement().rotating());
    EXPECT_TRUE(editor->isVisible());
    // A copy, since the Undo below changes the shared points that the double click is compared
    // with. The half turn about (1,0) has exchanged (0,0) and (2,0).
    const std::vector<ProfilePoint> byEnter = sharedPoints();
    // The handle lay level again: a half turn swaps the ends.
    EXPECT_TRUE(placedNear(byEnter[0], 2, 0, 0.05) && placedNear(byEnter[1], 0, 0, 0.05));

    // Both ways of confirming must start from the same profile, so the first turn is undone and
    // the points are selected again.
    tool("Undo")->trigger();
    ASSERT_TRUE(placedNear(sharedPoints()[0], 0, 0, 1e-6));
    menu("SelectAllMenu")->trigger();
    tool("rotate")->trigger();
    // There is no hover before it, so the double click must take its own position as the pick.
    // Both ways use the same pixel, hence the tight tolerance.
    doubleClick(0, 1);
    EXPECT_FALSE(editor->arrangement().rotating());
    EXPECT_TRUE(placedNear(sharedPoints()[0], byEnter[0].x, byEnter[0].y, 1e-5));
    EXPECT_TRUE(placedNear(sharedPoints()[1], byEnter[1].x, byEnter[1].y, 1e-5));
}

TEST_F(ArrangeFixture, EscEndsAPickWithoutApplyingItBeforeItCancels)
{
    setProfile({{0, 0}, {2, 0}});
    open();
    menu("SelectAllMenu")->trigger();
    tool("rotate")->trigger();
    hover(1, 2);
    // The first Esc belongs to the pick: it ends it, keeps the window and leaves the points as
    // they were before the hover.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->arrangement().picking());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(placedNear(sharedPoints()[1], 2, 0, 1e-6));
    // Presses edit the profile again.
    press(2, 0);
    release(2, 0);
    // The press on (2,0) selects the second point again, so the pointer no longer feeds a pick.
    EXPECT_EQ(editor->profile().currentPoint(), 1);

    // With no pick running, the same key now cancels the editor.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(ArrangeFixture, ThePicturePaintsTheHandleAtRestAlongTheChord)
{
    // The midpoint is (1,0) and the last point only 1 away from it, so a handle at 1 + √2, about
    // 2.41, stands clear of the profile.
    setProfile({{0, 0}, {2, 0}});
    open();
    menu("SelectAllMenu")->trigger();
    tool("rotate")->trigger();
    // The handle's circle sits beyond the last point, √2 from the midpoint.
    EXPECT_GT(darkPixelsNear(grabPicture(), 1 + std::sqrt(2.0), 0, 8), 10);
}

TEST_F(ArrangeFixture, ThePicturePaintsTheRadiusCentresAndThenTheArc)
{
    setProfile({{0, 0}, {2, 0}});
    open();
    option(1)->click();
    box("R_Text")->setText(QStringLiteral("2"));
    menu("R_RoundMenu")->trigger(); // clockwise: the long way round over the top
    menu("SelectAllMenu")->trigger();
    tool("ArrangeArc")->trigger();
    ASSERT_TRUE(editor->arrangement().pickingArcCentre());
    // Half the chord is 1 and the radius 2, so the centres lie √(4 - 1) = √3 above and below the
    // midpoint. Clockwise around the upper one, the arc from (0,0) to (2,0) sweeps 300 degrees.
    const double offset = std::sqrt(3.0);
    EXPECT_TRUE(placedNear({float(editor->arrangement().arcCentre().x()), float(editor->arrangement().arcCentre().y())},
                           1, offset, 1e-5));
    // Grabbed before the pointer moves, as the comparison for the arc drawn later. Both possible
    // centres are marked although only the upper one is in use.
    const QImage crosses = grabPicture();
    EXPECT_GT(darkPixelsNear(crosses, 1, offset, 3), 3);
    EXPECT_GT(darkPixelsNear(crosses, 1, -offset, 3), 3);
    // No arc before the pointer moves the centre.
    EXPECT_EQ(darkPixelsNear(crosses, 1 - std::sqrt(10.0), 3, 3), 0);

    // The radius now follows the centre instead of the typed 2: from (1,3) to (0,0) it is √(1 + 9)
    // = √10. The arc's leftmost point is then 1 - √10, about -2.16, at height 3, the spot that had
    // no dark pixels before.
    hover(1, 3); // the centre (1, 3), radius √10
    EXPECT_GT(darkPixelsNear(grabPicture(), 1 - std::sqrt(10.0), 3, 3), 0);
}

} // namespace
} // namespace sora::test
