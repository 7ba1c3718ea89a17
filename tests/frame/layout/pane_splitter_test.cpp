// The splitter widget: laying out stand-in panes, keeping the cross as a
// proportion across resizes, dragging the bars, restoring and clamping a
// remembered cross.

#include "core/settings/registry_key.h"
#include "frame/layout/pane_splitter.h"
#include "frame/layout/stored_split_cross.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace sora;

namespace {

// Plain widgets stand in for the OpenGL panes; nothing is shown.
class SplitterFixture : public ::testing::Test {
protected:
    // Each test starts from a 400 by 300 area with all four pane slots filled. The panes go in
    // before the resize, so the resize event already finds them there to be laid out.
    void SetUp() override
    {
        for (int pane = 0; pane < 4; ++pane) {
            m_panes[std::size_t(pane)] = new QWidget;
            splitter.setPane(pane, m_panes[std::size_t(pane)]);
        }
        resizeTo(QSize(400, 300));
    }
    // Sends the resize event by hand, because Qt postpones it for a widget that is not visible:
    // resize() alone would change the size without the splitter hearing of it. The old size has to
    // be read first, since resize() overwrites it.
    void resizeTo(QSize size)
    {
        const QSize old = splitter.size();
        splitter.resize(size);
        QResizeEvent event(size, old);
        QApplication::sendEvent(&splitter, &event);
    }
    // Feeds a mouse event straight to the splitter, with one point as both local and global
    // position. Qt leaves a released button out of the held buttons, so a release carries NoButton
    // while a press or move carries the left one.
    void mouse(QEvent::Type type, QPoint at)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&splitter, &event);
    }
    QWidget *pane(int i) const { return m_panes[std::size_t(i)]; }

    PaneSplitter splitter;

private:
    std::array<QWidget *, 4> m_panes{};
};

TEST_F(SplitterFixture, LaysTheStandInsOutPerLayout)
{
    for (int layout = 0; layout < PaneLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        splitter.setPaneLayout(layout);
        // The test sets no cross, so the expected placement takes the centre of the area: 400 / 2
        // = 200 and 300 / 2 = 150.
        const PanePlacement expected = PlacePanes(layout, QSize(400, 300), 200, 150, PaneSplitter::BarHalfWidth);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // isVisibleTo() tells whether the pane would show if the splitter were shown.
            // isVisible() would be false for every pane here, as the splitter itself stays hidden.
            EXPECT_EQ(pane(i)->isVisibleTo(&splitter), expected.visible[std::size_t(i)]);
            if (expected.visible[std::size_t(i)]) {
                EXPECT_EQ(pane(i)->geometry(), expected.rects[std::size_t(i)]);
            }
        }
        EXPECT_EQ(splitter.barsEnabled(), layout >= 4);
    }
}

TEST_F(SplitterFixture, KeepsTheCrossAsAProportionWhenResized)
{
    splitter.setPaneLayout(4);
    splitter.setCrossPercent(25, 60);
    // 25 percent of 400 is 100, and 60 percent of 300 is 180.
    EXPECT_EQ(splitter.crossX(), 100);
    EXPECT_EQ(splitter.crossY(), 180);
    resizeTo(QSize(800, 500));
    EXPECT_EQ(splitter.crossX(), 200);
    EXPECT_EQ(splitter.crossY(), 300);
    // The panes followed the resize without being asked.
    EXPECT_EQ(pane(2)->geometry(), QRect(0, 0, 198, 298));
    // The bar covers the cross pixel and two more on either side. With the cross at 200 the left
    // pane is 198 wide and the right one starts at 203, which leaves 800 - 203 = 597. Downwards,
    // 500 - 303 = 197.
    EXPECT_EQ(pane(1)->geometry(), QRect(203, 303, 597, 197));
    // Going back has to give exactly the first pixels again, so a round trip through another size
    // may not add rounding drift.
    resizeTo(QSize(400, 300));
    EXPECT_EQ(splitter.crossX(), 100);
    EXPECT_EQ(splitter.crossY(), 180);
}

TEST_F(SplitterFixture, ReportsAResize)
{
    QSignalSpy resized(&splitter, &PaneSplitter::areaResized);
    resizeTo(QSize(500, 400));
    EXPECT_EQ(resized.count(), 1);
}

TEST_F(SplitterFixture, DraggingTheCrossMovesBothBarsInFourPanes)
{
    splitter.setPaneLayout(4);
    QSignalSpy started(&splitter, &PaneSplitter::barDragStarted);
    QSignalSpy ended(&splitter, &PaneSplitter::barDragEnded);
    // With the cross at the centre, this point is on both bars at once, so both follow the mouse.
    mouse(QEvent::MouseButtonPress, QPoint(200, 150));
    mouse(QEvent::MouseMove, QPoint(120, 90));
    mouse(QEvent::MouseButtonRelease, QPoint(120, 90));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(splitter.crossX(), 120);
    EXPECT_EQ(splitter.crossY(), 90);
    EXPECT_EQ(pane(3)->geometry(), QRect(123, 0, 277, 88));
}

TEST_F(SplitterFixture, DraggingTheVerticalBarLeavesTheHorizontalOne)
{
    splitter.setPaneLayout(5);
    // x = 201 is within the vertical bar's 198 to 202, while y = 40 is far from the horizontal bar
    // at 150. Only x may follow the move, although the mouse also travels down to 250.
    mouse(QEvent::MouseButtonPress, QPoint(201, 40));
    mouse(QEvent::MouseMove, QPoint(300, 250));
    mouse(QEvent::MouseButtonRelease, QPoint(300, 250));
    EXPECT_EQ(splitter.crossX(), 300);
    EXPECT_EQ(splitter.crossY(), 150);
}

TEST_F(SplitterFixture, ASinglePaneHasNoBarToDrag)
{
    splitter.setPaneLayout(3);
    QSignalSpy started(&splitter, &PaneSplitter::barDragStarted);
    // The press is at the centre, where the two bars would cross in a layout of four panes, so it
    // is the layout and not the position that refuses the drag.
    mouse(QEvent::MouseButtonPress, QPoint(200, 150));
    mouse(QEvent::MouseMove, QPoint(50, 50));
    mouse(QEvent::MouseButtonRelease, QPoint(50, 50));
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(splitter.crossX(), 200);
}

TEST_F(SplitterFixture, KeepsTheBarsInsideTheArea)
{
    splitter.setPaneLayout(4);
    struct Row {
        const char *name;
        int x, y;
        int crossX, crossY;
    };
    const Row rows[] = {
        {"zero", 0, 0, 2, 2},
        {"hundred", 100, 100, 397, 297},
        {"negative", -30, -1, 2, 2},
        {"beyond", 250, 1000, 397, 297},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Percentages outside 0 to 100 are accepted and end at the same limits as 0 and 100. The
        // lower limit is 2, half a bar from the edge; the upper is 400 - 3 = 397 across and 300 -
        // 3 = 297 down. At a limit the pane beyond the bar has no width or height left, which is
        // why an empty geometry passes below.
        splitter.setCrossPercent(row.x, row.y);
        EXPECT_EQ(splitter.crossX(), row.crossX);
        EXPECT_EQ(splitter.crossY(), row.crossY);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(QRect(0, 0, 400, 300).contains(pane(i)->geometry()) || pane(i)->geometry().isEmpty()) << i;
    }
    // A drag beyond the edge stops at it.
    splitter.centerCross();
    // The rows above leave the cross at 397, 297, so without centring it first this press would
    // miss both bars.
    mouse(QEvent::MouseButtonPress, QPoint(200, 150));
    mouse(QEvent::MouseMove, QPoint(-50, 900));
    mouse(QEvent::MouseButtonRelease, QPoint(-50, 900));
    EXPECT_EQ(splitter.crossX(), 2);
    EXPECT_EQ(splitter.crossY(), 297);
}

TEST_F(SplitterFixture, PlacesTheCrossForAFixedPerspectivePane)
{
    splitter.setPaneLayout(4);
    splitter.placeFixedPerspectivePane(150, 100);
    // Pane 3 is at the top right, so its width is counted from the right edge: 400 - 150 - 3 puts
    // the cross at x = 247, and 100 + 2 puts it at y = 102.
    EXPECT_EQ(pane(3)->geometry().size(), QSize(150, 100));
}

// Fitting the perspective pane to a background picture: each dimension the
// picture fits in moves its bar; a larger one leaves its bar where it was.
TEST_F(SplitterFixture, FitsThePerspectivePaneToAPictureDimensionByDimension)
{
    struct Case {
        QSize picture;
        QSize expected; // the perspective pane afterwards
    } cases[] = {
        {{150, 100}, {150, 100}},
        {{500, 120}, {0, 120}}, // wider than the area: only the height follows
        {{120, 400}, {120, 0}}, // higher than the area: only the width follows
        {{500, 400}, {0, 0}},
    };
    splitter.setPaneLayout(4);
    for (const Case &c : cases) {
        // Centring again makes the cases independent. From the centre, pane 3 measures 400 - 203 =
        // 197 by 150 - 2 = 148, and a dimension that does not fit must keep that value.
        splitter.centerCross();
        const QSize before = pane(3)->geometry().size();
        splitter.fitPerspectivePane(c.picture);
        const QSize after = pane(3)->geometry().size();
        // A zero in the expected size means "unchanged", so the size measured before the fit is
        // compared instead.
        EXPECT_EQ(after.width(), c.expected.width() ? c.expected.width() : before.width()) << c.picture.width();
        EXPECT_EQ(after.height(), c.expected.height() ? c.expected.height() : before.height()) << c.picture.height();
    }
}

// The remembered cross under "Environment".
class StoredCrossTest : public ::testing::Test {
protected:
    // Removes both values so that nothing stored by an earlier test or run can be read back.
    void SetUp() override
    {
        for (const char *name : {"SplitCrossX", "SplitCrossY"})
            key.remove(QLatin1String(name));
    }
    RegistryKey key{QStringLiteral("Environment")};
};

TEST_F(StoredCrossTest, RestoresTheRememberedCross)
{
    key.writeInt(QStringLiteral("SplitCrossX"), 30);
    key.writeInt(QStringLiteral("SplitCrossY"), 70);
    const std::optional<QPoint> stored = StoredSplitCross(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, QPoint(30, 70));

    PaneSplitter splitter;
    // No resize event is sent here. setCrossPercent() has to work from the widget's current size:
    // 30 percent of 400 is 120 and 70 percent of 300 is 210.
    splitter.resize(400, 300);
    splitter.setPaneLayout(4);
    splitter.setCrossPercent(stored->x(), stored->y());
    EXPECT_EQ(splitter.crossX(), 120);
    EXPECT_EQ(splitter.crossY(), 210);
}

TEST_F(StoredCrossTest, IgnoresAMissingOrDamagedCross)
{
    struct Row {
        const char *name;
        std::optional<int> x, y;
    };
    const Row rows[] = {
        {"none", std::nullopt, std::nullopt},
        {"only x", 40, std::nullopt},
        {"only y", std::nullopt, 40},
        {"x above 100", 150, 50},
        {"y negative", 50, -5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The values outlive a row, so each row clears them first. Otherwise "only y" would still
        // find the 40 that "only x" stored and see a complete, valid cross.
        SetUp();
        if (row.x)
            key.writeInt(QStringLiteral("SplitCrossX"), *row.x);
        if (row.y)
            key.writeInt(QStringLiteral("SplitCrossY"), *row.y);
        EXPECT_FALSE(StoredSplitCross(key));
    }
}

} // namespace
