// The texture palette's tile-size slider: its knob, arrows and drag choose
// among the nine automatic sizes, a change of step writes the palette's
// size index and resizes the dropped texture once, and it stays disabled
// while no palette texture is current.

#include "frame/panels/tile_size_slider.h"

#include "core/services/asset_locator.h"
#include "recording_program_requests.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::TileSizeSlider;

class TileSlider : public ::testing::Test {
protected:
    void SetUp() override
    {
        sora::TileSizeSliderHooks hooks(program);
        hooks.sizeIndex = [this] { return sizeIndex; };
        hooks.setSizeIndex = [this](int index) { sizeIndex = index; };
        hooks.paletteTextureLoaded = [this] { return textureLoaded; };
        hooks.ResizeDroppedTexture = [this] { resizedAt.push_back(sizeIndex); };
        slider = std::make_unique<TileSizeSlider>(assets, std::move(hooks));
    }

    /// The knob dragged from its own x = 2 by `dx` pixels, through the mouse.
    void dragKnob(int dx)
    {
        QLabel *knob = slider->TexSliderImage();
        QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(2, 7));
        QMouseEvent move(QEvent::MouseMove, QPointF(2 + dx, 7), knob->mapToGlobal(QPointF(2 + dx, 7)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(knob, &move);
        QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(2 + dx, 7));
    }

    /// The slider as RememberTextureDrop leaves it after a drop at size `index`.
    void droppedAt(int index)
    {
        sizeIndex = index;
        textureLoaded = true;
        slider->SetTileSliderEnabled(true);
        slider->RememberTextureDrop(3, 10, 10);
        resizedAt.clear();
    }

    sora::test::RecordingProgramRequests program;
    sora::AssetLocator assets;
    std::unique_ptr<TileSizeSlider> slider;
    int sizeIndex = 2;
    bool textureLoaded = false;
    std::vector<int> resizedAt;
};

struct DragRow {
    const char *name;
    int from;
    int dx;
    int step;
};

class TileSliderDrag : public TileSlider, public ::testing::WithParamInterface<DragRow> {};

// Steps are 7-pixel cells from 21; the knob snaps to its step's place and
// stops at both ends.
TEST_P(TileSliderDrag, TheKnobSnapsToTheCellItsLeftEdgeIsDraggedInto)
{
    const DragRow &row = GetParam();
    droppedAt(row.from);
    dragKnob(row.dx);
    EXPECT_EQ(slider->g_TileSizeIndex, row.step);
    EXPECT_EQ(slider->TexSliderImage()->x(), TileSizeSlider::KnobLeftOf(row.step));
    EXPECT_EQ(sizeIndex, row.step);
    EXPECT_EQ(resizedAt, row.step == row.from ? std::vector<int>{} : std::vector<int>{row.step});
    // The palette's lists show a new size.
    EXPECT_EQ(program.paletteRequests.texComboListUpdates, row.step == row.from ? 0 : 1);
    EXPECT_FALSE(slider->g_TileDragging);
    EXPECT_TRUE(slider->TexTileLabel()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TileSliderDrag,
    ::testing::Values(DragRow{"OnePixelLeftOfTheRightEnd", 0, -1, 1}, DragRow{"SixPixelsRightOfTheLeftEnd", 8, 6, 8},
                      DragRow{"SevenPixelsRightOfTheLeftEnd", 8, 7, 7}, DragRow{"BeyondTheLeftEnd", 4, -200, 8},
                      DragRow{"BeyondTheRightEnd", 4, 200, 0}, DragRow{"TwoStepsLeft", 3, -14, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TileSlider, TheArrowsStepOnceAndDoNothingAtTheirEnds)
{
    droppedAt(8);
    QTest::mousePress(slider->TexTileLeftImage(), Qt::LeftButton);
    EXPECT_EQ(slider->g_TileSizeIndex, 8);
    EXPECT_TRUE(resizedAt.empty());

    QTest::mousePress(slider->TexTileRightImage(), Qt::LeftButton);
    EXPECT_EQ(slider->g_TileSizeIndex, 7);
    EXPECT_EQ(sizeIndex, 7);
    EXPECT_EQ(resizedAt, std::vector<int>{7});
    EXPECT_EQ(slider->TexSliderImage()->toolTip(), QStringLiteral("4倍"));

    droppedAt(0);
    QTest::mousePress(slider->TexTileRightImage(), Qt::LeftButton);
    EXPECT_EQ(slider->g_TileSizeIndex, 0);
    EXPECT_TRUE(resizedAt.empty());
}

// A quick second press on an arrow arrives as a double click: one more step.
TEST_F(TileSlider, ADoubleClickOnAnArrowStepsOnceMore)
{
    droppedAt(2);
    QLabel *arrow = slider->TexTileLeftImage();
    QTest::mousePress(arrow, Qt::LeftButton);
    QTest::mouseRelease(arrow, Qt::LeftButton);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), arrow->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(arrow, &second);
    EXPECT_EQ(slider->g_TileSizeIndex, 4);
    EXPECT_EQ(resizedAt, (std::vector<int>{3, 4}));
}

// Choosing the step the palette already holds moves the knob but resizes nothing.
TEST_F(TileSlider, TheStepThePaletteHoldsMovesTheKnobWithoutAResize)
{
    droppedAt(2);
    sizeIndex = 6;
    slider->Tex_SetTileSizeIndex(6);
    EXPECT_EQ(slider->TexSliderImage()->x(), TileSizeSlider::KnobLeftOf(6));
    EXPECT_TRUE(resizedAt.empty());
}

// The palette's size list passes any size, "手動" included; the slider keeps
// its last step for that one and never writes the size back.
TEST_F(TileSlider, ShowingASizeMovesTheKnobWithoutWritingOrResizing)
{
    droppedAt(2);
    sizeIndex = 9;
    slider->Tex_ShowTileSlider(9);
    EXPECT_EQ(slider->g_TileSizeIndex, 2);
    slider->Tex_ShowTileSlider(5);
    EXPECT_EQ(slider->g_TileSizeIndex, 5);
    EXPECT_EQ(slider->TexSliderImage()->x(), TileSizeSlider::KnobLeftOf(5));
    EXPECT_EQ(sizeIndex, 9);
    EXPECT_TRUE(resizedAt.empty());
}

TEST_F(TileSlider, ItIsUsableOnlyWhileAPaletteTextureIsCurrent)
{
    slider->SetTileSliderEnabled(true);
    EXPECT_FALSE(slider->IsTileSliderEnabled());
    EXPECT_EQ(slider->trackPicture(), QStringLiteral("bitmap/tiledis.bmp"));
    EXPECT_TRUE(slider->TexSliderImage()->isHidden());

    textureLoaded = true;
    slider->SetTileSliderEnabled(true);
    EXPECT_TRUE(slider->IsTileSliderEnabled());
    EXPECT_EQ(slider->trackPicture(), QStringLiteral("bitmap/tiledef.bmp"));
    EXPECT_FALSE(slider->TexSliderImage()->isHidden());
    EXPECT_FALSE(slider->TexTileLeftImage()->isHidden());
}

// A drop brings the knob to the palette's size and clears the resize mark,
// but only an enabled slider follows it.
TEST_F(TileSlider, ADropBringsAnEnabledSliderToThePalettesSize)
{
    slider->g_TileSizeChanged = -1;
    sizeIndex = 6;
    slider->RememberTextureDrop(0, 1, 1);
    EXPECT_EQ(slider->g_TileSizeChanged, 0);
    EXPECT_EQ(slider->g_TileSizeIndex, 0);

    droppedAt(6);
    EXPECT_EQ(slider->g_TileSizeIndex, 6);
    EXPECT_EQ(slider->TexSliderImage()->toolTip(), QStringLiteral("3倍"));
}

// While the knob is held its step's name shows just right of it, following
// it from step to step; letting go hides the name.
TEST_F(TileSlider, TheStepsNameFollowsTheHeldKnob)
{
    droppedAt(0);
    QLabel *knob = slider->TexSliderImage();
    QLabel *label = slider->TexTileLabel();
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(2, 7));
    EXPECT_FALSE(label->isHidden());
    QMouseEvent move(QEvent::MouseMove, QPointF(2 - 14, 7), knob->mapToGlobal(QPointF(2 - 14, 7)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(knob, &move);
    EXPECT_EQ(label->text(), QStringLiteral("自動"));
    EXPECT_EQ(label->pos(), QPoint(knob->x() + knob->width() + 2, knob->y() - 5));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(2, 7));
    EXPECT_TRUE(label->isHidden());
}

TEST_F(TileSlider, ItSitsAboveTheRightEndOfThePalettePanel)
{
    slider->Tex_PlaceTileSlider(QRect(0, 500, 800, 110));
    EXPECT_EQ(slider->geometry(), QRect(800 - 103, 500 - 24, 103, 24));
}

} // namespace
