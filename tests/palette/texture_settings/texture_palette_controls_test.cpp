// The texture palette's drop-setting lists in the assembled window: they
// show the settings, a pick changes one value and recomputes the others'
// enabling, a texture bank's own choices come with a newly chosen item, the
// element check box answers the exterior-material steps, and the settings
// can be set aside and put back around a navigation step.

#include "start_fixture.h"

#include "assembled_window.h"

#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/layout/main_window_layout.h"
#include "frame/panels/texture_palette_controls.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_session.h"
#include "frame/session/palette_placement.h"
#include "frame/session/palette_session.h"
#include "library/current_palette_texture.h"
#include "library/pal_tex_form.h"
#include "palette/palette_view.h"
#include "platform/texture_bank.h"
#include "utf8_text.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTest>

namespace {

constexpr int kSize = 0, kObject = 1, kMethod = 2, kDirection = 3;

class TexturePaletteLists : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        const QString wall = folder() + S("/lib/TEXTURE/01_wall/");
        QDir().mkpath(wall);
        QImage brick(64, 32, QImage::Format_RGB32);
        brick.fill(QColor(150, 60, 40));
        ASSERT_TRUE(brick.save(wall + S("brick.bmp"), "BMP"));
        // A bank that prefers element, cylinder, X axis and fixes nothing.
        qv::TextureBank bank;
        bank.picture = QImage(32, 32, QImage::Format_RGB32);
        bank.picture.fill(Qt::gray);
        bank.info.objectIndex = 1;
        bank.info.methodIndex = 1;
        bank.info.directionIndex = 2;
        ASSERT_TRUE(qv::writeTextureBank(wall + S("stone.mtb"), bank));
        setUserString("Directories", "TextureLibDir0", folder() + S("/lib/TEXTURE"));
        reloadStore();
        session = MakeAssembledWindow(*context, messages);
        session->drawingArea().palettePlacement().Pal_ReadSettings();
        for (int slot = 0; slot <= 4; ++slot)
            palette().Pal_LoadTabs(slot);
        palette().Pal_BuildTexCombos();
        palette().Pal_SelectKind(2);
    }

    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::PalettePanel &panel() { return session->window().palettePanel(); }
    sora::Pal_TexForm &form() { return palette().texForm(); }
    sora::TexturePaletteControls &controls() { return palette().textureControls(); }
    /// The navigation panel beside the panes shown or hidden, as its command does.
    void showNavigationPanel(bool shown)
    {
        sora::MainWindowLayout &layout = session->window().frameLayout();
        if (layout.navigationPanelShown() != shown)
            layout.ToggleNavigationPanel();
    }
    sora::PictureCombo &list(int index) { return *panel().CmbTexObject(index); }

    /// The user opens list `index` and picks entry `entry`.
    void pick(int index, int entry)
    {
        list(index).showPopup();
        QMenu *menu = list(index).popup();
        ASSERT_NE(menu, nullptr);
        menu->actions().at(entry)->trigger();
        menu->close();
    }

    /// The user presses the thumbnail of `fileName`.
    void choose(const QString &fileName)
    {
        const sora::PaletteView &view = *palette().view();
        for (int i = 0; i < panel().itemCount(); ++i) {
            QLabel *image = panel().Img(i);
            if (!image->isHidden() && view.fileName(image->property("paletteFile").toInt()) == fileName) {
                QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
                QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(5, 5));
                return;
            }
        }
        FAIL() << "no thumbnail of " << fileName.toStdString();
    }

    std::array<int, 4> shown()
    {
        return {list(kSize).currentIndex(), list(kObject).currentIndex(), list(kMethod).currentIndex(),
                list(kDirection).currentIndex()};
    }

    std::unique_ptr<sora::MainWindowSession> session;
};

TEST_F(TexturePaletteLists, TheListsHoldTheDialogsTextsAndShowTheStartUpValues)
{
    EXPECT_EQ(list(kSize).entryText(5), S("2倍"));
    EXPECT_EQ(list(kSize).toolTip(), S("テクスチャ貼り付け倍率"));
    EXPECT_EQ(list(kObject).entryText(3), S("面"));
    EXPECT_EQ(list(kMethod).entryText(4), S("入替え"));
    EXPECT_EQ(list(kDirection).entryText(1), S("Ｙ軸"));
    EXPECT_EQ(shown(), (std::array<int, 4>{2, 2, 3, 0}));
    // An automatic size without a chosen texture leaves only the size choosable.
    EXPECT_TRUE(list(kSize).isEnabled());
    EXPECT_FALSE(list(kObject).isEnabled());
    EXPECT_FALSE(list(kMethod).isEnabled());
}

// The program writes the lists; nothing of it comes back as a pick: the
// slider does not follow a size the program shows.
TEST_F(TexturePaletteLists, ProgramWritesNeverComeBackAsPicks)
{
    form().Pal_SizeIndex = 5;
    form().Pal_ObjectIndex = 0;
    form().Pal_MethodIndex = 1;
    form().Pal_DirectionIndex = 2;
    form().Pal_MethodEnabled = true;
    palette().Mai_UpdateTexComboList();
    EXPECT_EQ(shown(), (std::array<int, 4>{5, 0, 1, 2}));
    EXPECT_TRUE(list(kMethod).isEnabled());
    EXPECT_EQ(palette().tileSlider().g_TileSizeIndex, 0);
    EXPECT_EQ(form().Pal_SizeIndex, 5);

    // A pick that arrives while the program writes is dropped.
    panel().TexComboUpdating = true;
    controls().CmbTexObject_ItemChanged(kSize, 7);
    panel().TexComboUpdating = false;
    EXPECT_EQ(form().Pal_SizeIndex, 5);
}

TEST_F(TexturePaletteLists, PickingASizeMovesTheSliderThereDisabledUntilTheNextDrop)
{
    palette().paletteTexture().ReadBankTexture(folder() + S("/lib/TEXTURE/01_wall/brick.bmp"));
    palette().tileSlider().SetTileSliderEnabled(true);
    ASSERT_TRUE(palette().tileSlider().IsTileSliderEnabled());

    pick(kSize, 5);
    EXPECT_EQ(form().Pal_SizeIndex, 5);
    EXPECT_EQ(palette().tileSlider().g_TileSizeIndex, 5);
    EXPECT_FALSE(palette().tileSlider().IsTileSliderEnabled());
    EXPECT_EQ(shown()[kSize], 5);
}

// "手動" makes target and method choosable; the direction only for the
// parallel, cylinder and sphere projections.
TEST_F(TexturePaletteLists, AManualSizeOpensTheOtherChoicesAsTheMethodAllows)
{
    pick(kSize, 9);
    EXPECT_TRUE(list(kObject).isEnabled());
    EXPECT_TRUE(list(kMethod).isEnabled());
    EXPECT_FALSE(list(kDirection).isEnabled()); // box
    pick(kMethod, 2);
    EXPECT_EQ(form().Pal_MethodIndex, 2);
    EXPECT_TRUE(list(kDirection).isEnabled());
    pick(kMethod, 4);
    EXPECT_EQ(form().Pal_UseDefalut, 1);
    EXPECT_FALSE(list(kDirection).isEnabled());
    EXPECT_EQ(palette().tileSlider().g_TileSizeIndex, 0); // "手動" lies outside the slider
}

// Picking what a list already holds changes and recomputes nothing.
TEST_F(TexturePaletteLists, PickingTheValueAlreadyHeldRefreshesNothing)
{
    form().Pal_ObjectEnabled = true; // as a recompute would not leave it
    controls().CmbTexObject_ItemChanged(kObject, form().Pal_ObjectIndex);
    EXPECT_TRUE(form().Pal_ObjectEnabled);
    controls().CmbTexObject_ItemChanged(kObject, 0);
    EXPECT_EQ(form().Pal_ObjectIndex, 0);
    EXPECT_FALSE(form().Pal_ObjectEnabled);
}

// A bank offers its own target, method and direction when it is chosen; the
// user's change then stays while the same item is chosen again, and the
// bank's come back after another item was chosen in between.
TEST_F(TexturePaletteLists, ABanksChoicesComeOnlyWithANewlyChosenItem)
{
    choose(S("stone.mtb"));
    EXPECT_EQ(shown(), (std::array<int, 4>{2, 1, 1, 2}));
    EXPECT_TRUE(list(kMethod).isEnabled());

    pick(kMethod, 0);
    choose(S("stone.mtb"));
    EXPECT_EQ(form().Pal_MethodIndex, 0);
    EXPECT_EQ(shown()[kMethod], 0);

    choose(S("brick.bmp"));
    choose(S("stone.mtb"));
    EXPECT_EQ(form().Pal_MethodIndex, 1);
    EXPECT_EQ(shown()[kMethod], 1);
}

struct CheckRow {
    const char *name;
    bool panelShown;
    const char *step;
    bool boxEnabled;
    Qt::CheckState box;
    int answer;
};

class ElementCheckBox : public TexturePaletteLists, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(ElementCheckBox, AnswersForTheExteriorMaterialSteps)
{
    const CheckRow &row = GetParam();
    showNavigationPanel(row.panelShown);
    palette().NaviStepCode = S(row.step);
    controls().PalTexCheck()->setEnabled(row.boxEnabled);
    controls().PalTexCheck()->setCheckState(row.box);
    EXPECT_EQ(controls().CheckPalTexCheckBox(), row.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ElementCheckBox,
    ::testing::Values(CheckRow{"PanelHiddenTicked", false, "EXMT_ROOF", true, Qt::Checked, 0},
                      CheckRow{"PanelHiddenRoof", false, "EXMT_ROOF", true, Qt::Unchecked, 0},
                      CheckRow{"Ticked", true, "EXMT_EXTR", true, Qt::Checked, 1},
                      CheckRow{"WallNotTicked", true, "EXMT_EXTR", true, Qt::Unchecked, 2},
                      CheckRow{"RoofNotTicked", true, "EXMT_ROOF", true, Qt::Unchecked, 3},
                      CheckRow{"RoofGrey", true, "EXMT_ROOF", true, Qt::PartiallyChecked, 3},
                      CheckRow{"OtherStep", true, "EXMT_ALLC", true, Qt::Checked, 0},
                      CheckRow{"BoxDisabled", true, "EXMT_ROOF", false, Qt::Checked, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// During the roof step the box decides: not ticked, the whole part gets the
// texture's image in place of the old one; ticked (by its picture label),
// the element does. The lists show what was imposed.
TEST_F(TexturePaletteLists, TheElementBoxDecidesTheTargetDuringTheRoofStep)
{
    showNavigationPanel(true);
    palette().NaviStepCode = S("EXMT_ROOF");
    controls().PalTexCheck()->setEnabled(true);
    controls().PalTexCheck_Click();
    EXPECT_EQ(form().Pal_ObjectIndex, 0);
    EXPECT_EQ(form().Pal_MethodIndex, 4);
    EXPECT_TRUE(form().Pal_MethodCantChange);
    EXPECT_EQ(shown()[kMethod], 4);

    QTest::mousePress(controls().PalTexCheckImage(), Qt::LeftButton);
    EXPECT_EQ(controls().PalTexCheck()->checkState(), Qt::Checked);
    EXPECT_EQ(form().Pal_ObjectIndex, 1);
    EXPECT_EQ(shown()[kObject], 1);

    // Disabled, the label does nothing.
    controls().PalTexCheck()->setEnabled(false);
    QTest::mousePress(controls().PalTexCheckImage(), Qt::LeftButton);
    EXPECT_EQ(controls().PalTexCheck()->checkState(), Qt::Checked);
}

// A navigation step that sets the settings aside twice keeps the first
// values: putting them back restores those.
TEST_F(TexturePaletteLists, SettingAsideTwiceThenBackRestoresTheFirst)
{
    form().Pal_method = 4;
    form().Pal_HDiv = 2.5f;
    form().Pal_rotate = 90;
    form().Pal_SizeIndex = 6;
    form().Pal_MethodIndex = 1;
    controls().GetPalTexAllParam();
    form().Pal_method = 0;
    form().Pal_HDiv = 3;
    form().Pal_rotate = 180;
    form().Pal_SizeIndex = 1;
    form().Pal_MethodIndex = 4;
    controls().GetPalTexAllParam();
    form().Pal_SizeIndex = 8;

    controls().SetPalTexAllParam();
    EXPECT_EQ(form().Pal_method, 4);
    EXPECT_FLOAT_EQ(form().Pal_HDiv, 2.5f);
    EXPECT_EQ(form().Pal_rotate, 90);
    EXPECT_EQ(form().Pal_SizeIndex, 6);
    EXPECT_EQ(form().Pal_MethodIndex, 1);
    EXPECT_EQ(shown()[kSize], 6);
    EXPECT_FALSE(controls().store().full);

    // Nothing set aside: putting back changes nothing.
    form().Pal_SizeIndex = 3;
    controls().SetPalTexAllParam();
    EXPECT_EQ(form().Pal_SizeIndex, 3);
}

} // namespace

namespace {

// Leaving the roof step puts the values back and no longer fixes target and
// method: a bank chosen afterwards offers its own choices again.
TEST_F(TexturePaletteLists, LeavingTheRoofStepFreesTargetAndMethod)
{
    controls().GetPalTexAllParam();
    showNavigationPanel(true);
    palette().NaviStepCode = S("EXMT_ROOF");
    controls().PalTexCheck()->setEnabled(true);
    controls().PalTexCheck_Click();
    ASSERT_TRUE(form().Pal_MethodCantChange);

    // The step puts the settings back before it turns the box off.
    controls().SetPalTexAllParam();
    controls().PalTexCheck()->setEnabled(false);
    palette().NaviStepCode.clear();
    EXPECT_FALSE(form().Pal_ObjectCantChange);
    EXPECT_FALSE(form().Pal_MethodCantChange);
    EXPECT_EQ(shown(), (std::array<int, 4>{2, 2, 3, 0}));

    choose(S("stone.mtb"));
    EXPECT_EQ(form().Pal_MethodIndex, 1);
    EXPECT_TRUE(list(kMethod).isEnabled());
    EXPECT_TRUE(list(kObject).isEnabled());
}

// Moving over the texture palette's background takes the hover pictures of
// its web and favourites buttons away, once.
TEST_F(TexturePaletteLists, MovingOverThePanelClearsTheButtonsHoverPictures)
{
    std::vector<int> cleared;
    controls().clearHoverPicture = [&cleared](int button) { cleared.push_back(button); };
    controls().PaletteButtonHover = {false, true, true, true};
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), panel().Pic_SEL(1)->mapToGlobal(QPointF(50, 30)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel().Pic_SEL(1), &move);
    QCoreApplication::sendEvent(panel().Pic_SEL(1), &move);
    EXPECT_EQ(cleared, (std::vector<int>{1, 3}));
    EXPECT_EQ(controls().PaletteButtonHover, (std::array<bool, 4>{false, false, true, false}));
}

} // namespace

namespace {

// The lists stand in a column of the texture picture, which the thumbnails
// and their scroll bar make room for, also after the window changed size.
TEST_F(TexturePaletteLists, TheThumbnailsMakeRoomForTheListsColumn)
{
    for (int width : {1000, 1200}) {
        SCOPED_TRACE(width);
        session->window().resize(width, 700);
        session->window().layout()->activate();
        session->services().Form_Resize();
        const QLabel *picture = panel().Pic_SEL(1);
        for (int i = 0; i < sora::PalettePanel::TextureListCount; ++i)
            EXPECT_TRUE(picture->rect().contains(list(i).geometry())) << i;
        const QWidget *thumbnails = panel().Picture1();
        EXPECT_EQ(thumbnails->x(), picture->x() + picture->width());
        EXPECT_EQ(panel().VScroll1()->x(), thumbnails->x() + thumbnails->width());
        EXPECT_LE(panel().VScroll1()->geometry().right(), panel().width() - 1);
    }
}

} // namespace

namespace {

// Showing the folder again switches the slider off: what it would resize
// was dropped from what was shown before.
TEST_F(TexturePaletteLists, ShowingTheFolderAgainSwitchesTheSliderOff)
{
    choose(S("brick.bmp"));
    palette().tileSlider().SetTileSliderEnabled(true);
    ASSERT_TRUE(palette().tileSlider().IsTileSliderEnabled());
    palette().Pal_ShowFolder();
    EXPECT_FALSE(palette().tileSlider().IsTileSliderEnabled());
    EXPECT_EQ(palette().tileSlider().trackPicture(), QStringLiteral("bitmap/tiledis.bmp"));
}

} // namespace
