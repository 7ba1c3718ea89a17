// What a pane shows of a selection made by a click: the outline and the
// handle marks, drawn where the handle pick finds them and only for the live
// switches. Needs OpenGL (a display, or xvfb-run).

#include "selection_fixture.h"

#include "render/draw_options.h"

#include <QImage>

#include <string>

namespace sora::test {

namespace {

bool isHighlight(QRgb c)
{
    const qv::Rgb h = qv::drawColours::kHighlight;
    return std::abs(qRed(c) - int(h.r * 255)) < 40 && std::abs(qGreen(c) - int(h.g * 255)) < 40
           && std::abs(qBlue(c) - int(h.b * 255)) < 40;
}

} // namespace

struct MarkCase {
    const char *name;
    float x, y;     ///< a pixel inside the mark, off the outline
    int kind;       ///< what the handle pick answers there
};
void PrintTo(const MarkCase &c, std::ostream *os) { *os << c.name; }

class DrawnMarks : public SelectionFixture, public testing::WithParamInterface<MarkCase> {};

// `left` spans pixels 50..150 x 100..200 of the top pane.
TEST_P(DrawnMarks, StandWhereTheHandlePickFindsThem)
{
    const MarkCase &c = GetParam();
    selection.Mai_PickSelection(2, 80, 130, kPickEditing, 0);
    ASSERT_EQ(st().g_SelectedParts, left);
    const QImage image = Qvi_RenderPaneImage(2, 400, 300);
    ASSERT_FALSE(image.isNull()) << "no OpenGL 3.3 context";
    EXPECT_TRUE(isHighlight(image.pixel(int(c.x), int(c.y))));
    EXPECT_EQ(selection.Mai_PickSelection(2, c.x, c.y, kPickEditing, 0), kPickedHandle);
    EXPECT_EQ(st().g_HandleKind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Marks, DrawnMarks,
                         testing::Values(MarkCase{"centre", 101, 151, 0}, MarkCase{"ring_on_the_x_face", 153, 147, 2},
                                         MarkCase{"corner", 147, 197, 1}),
                         [](const testing::TestParamInfo<MarkCase> &i) { return std::string(i.param.name); });

TEST_F(SelectionFixture, OnlyTheHandlesTheLiveSwitchesAllowAreDrawn)
{
    selection.Mai_PickSelection(2, 80, 130, kPickEditing, 0);
    // The part stores 7, 7, 7; with size and tilt off its live switches are these.
    Qvi_SetHandleControlSW(7, 4, 0);
    const QImage image = Qvi_RenderPaneImage(2, 400, 300);
    ASSERT_FALSE(image.isNull()) << "no OpenGL 3.3 context";
    EXPECT_TRUE(isHighlight(image.pixel(101, 151))) << "move";
    EXPECT_TRUE(isHighlight(image.pixel(153, 147))) << "rotate";
    EXPECT_FALSE(isHighlight(image.pixel(147, 197))) << "no resize handle";
}

TEST_F(SelectionFixture, ASelectedShapeIsShownWithItsHandlesAndDeselectingClearsIt)
{
    selection.Mai_PickSelection(2, 192, 42, kPickEditing, 0);
    ASSERT_EQ(st().g_SelectedShape, 0);
    QImage image = Qvi_RenderPaneImage(2, 400, 300);
    ASSERT_FALSE(image.isNull()) << "no OpenGL 3.3 context";
    EXPECT_TRUE(isHighlight(image.pixel(200, 50))) << "the shape's move handle";
    selection.Prt_Deselect();
    image = Qvi_RenderPaneImage(2, 400, 300);
    EXPECT_FALSE(isHighlight(image.pixel(200, 50)));
    EXPECT_FALSE(isHighlight(image.pixel(180, 40))) << "nor its outline";
}

} // namespace sora::test
