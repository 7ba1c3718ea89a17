// The texture palette's drop settings in the running program: its size list
// and the tile-size slider above the panel, and the settings button whose
// Cancel leaves the settings and the lists as they were.

#include "running_session.h"

#include "modal_dialog_answer.h"

#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/palette_session.h"
#include "library/current_palette_texture.h"
#include "library/pal_tex_form.h"
#include "palette/palette_view.h"
#include "panes/drops.h"

#include "engine.h"
#include "scene/scene.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

class TexturePaletteSession : public RunningSession {
protected:
    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::PalettePanel &panel() { return window().palettePanel(); }
    sora::Pal_TexForm &form() { return palette().texForm(); }

    void pick(int list, int entry)
    {
        sora::PictureCombo &combo = *panel().CmbTexObject(list);
        combo.showPopup();
        ASSERT_NE(combo.popup(), nullptr);
        combo.popup()->actions().at(entry)->trigger();
        combo.popup()->close();
    }
};

TEST_F(TexturePaletteSession, TheSizeListAndTheSettingsButtonKeepTheSettingsInStep)
{
    ASSERT_TRUE(start());
    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    sora::TileSizeSlider &slider = palette().tileSlider();
    ASSERT_TRUE(slider.isVisible());
    const QRect panelRect = panel().geometry();
    EXPECT_EQ(slider.geometry().bottomRight(), QPoint(panelRect.right(), panelRect.top() - 1));
    EXPECT_EQ(panel().CmbTexObject(0)->currentText(), QStringLiteral("自動"));

    pick(0, 5);
    EXPECT_EQ(form().Pal_SizeIndex, 5);
    EXPECT_EQ(panel().CmbTexObject(0)->currentText(), QStringLiteral("2倍"));
    EXPECT_EQ(slider.g_TileSizeIndex, 5);
    EXPECT_FALSE(slider.IsTileSliderEnabled());

    // The dialog opens on the size chosen; Cancel after choosing "手動" and
    // "球" puts the four indexes back, and the lists show them again.
    answerNextDialog<sora::Pal_TexForm>([](sora::Pal_TexForm &d) {
        EXPECT_EQ(d.CmbSize().currentIndex(), 5);
        d.CmbSize().setCurrentIndex(9);
        d.CmbMethod().setCurrentIndex(2);
        d.CmbObjectLv().setCurrentIndex(3);
        d.CancelCmd().click();
    });
    palette().CmdPathSet()->click();
    EXPECT_FALSE(form().OKFlag);
    EXPECT_EQ(form().Pal_SizeIndex, 5);
    EXPECT_EQ(form().Pal_MethodIndex, 3);
    EXPECT_EQ(form().Pal_ObjectIndex, 2);
    EXPECT_EQ(panel().CmbTexObject(0)->currentText(), QStringLiteral("2倍"));
    EXPECT_EQ(panel().CmbTexObject(1)->currentText(), QStringLiteral("形状"));
    EXPECT_EQ(panel().CmbTexObject(2)->currentText(), QStringLiteral("直方体"));
    // Automatic again: target and method are not the user's to choose.
    EXPECT_FALSE(panel().CmbTexObject(2)->isEnabled());

    // With a palette texture current, a drop enables the slider at the
    // palette's size; its left arrow steps up, writes the size, resizes the
    // dropped texture (marking the resize) and the size list follows.
    const QString brick = QDir(folder()).filePath(QStringLiteral("brick.bmp"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(brick, "BMP"));
    palette().paletteTexture().ReadBankTexture(brick);
    slider.SetTileSliderEnabled(true);
    slider.RememberTextureDrop(3, 10, 10);
    ASSERT_TRUE(slider.IsTileSliderEnabled());
    EXPECT_EQ(slider.g_TileSizeChanged, 0);
    QTest::mousePress(slider.TexTileLeftImage(), Qt::LeftButton);
    EXPECT_EQ(slider.g_TileSizeIndex, 6);
    EXPECT_EQ(form().Pal_SizeIndex, 6);
    EXPECT_EQ(slider.g_TileSizeChanged, -1);
    EXPECT_EQ(panel().CmbTexObject(0)->currentText(), QStringLiteral("3倍"));

    // Another palette hides the slider.
    QTest::mouseClick(panel().TabStrip1(1), Qt::LeftButton);
    EXPECT_FALSE(slider.isVisible());
}

// A brick dropped on a wall brings the slider up at the palette's size; a
// step of it applies the brick again at the new scale.
TEST_F(TexturePaletteSession, ASliderStepResizesTheTextureDroppedOnAWall)
{
    const QString lib = QDir(folder()).filePath(QStringLiteral("lib/TEXTURE/01_wall"));
    QDir().mkpath(lib);
    QImage brick(64, 32, QImage::Format_RGB32);
    brick.fill(QColor(150, 60, 40));
    ASSERT_TRUE(brick.save(lib + QStringLiteral("/brick.bmp"), "BMP"));
    setUserString("Directories", "TextureLibDir0", QDir(folder()).filePath(QStringLiteral("lib/TEXTURE")));
    ASSERT_TRUE(start());

    const int wall = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(wall, model);
    Vector3 centre{2000, 0, 1250}, turned{}, size{4000, 150, 2500};
    Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
    int x = 0, y = 0;
    ASSERT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);

    QTest::mouseClick(panel().TabStrip1(2), Qt::LeftButton);
    // The whole wall is the target (with an automatic size the list is not the user's).
    form().Pal_ObjectIndex = 0;
    palette().Mai_UpdateTexComboList();
    bool dropped = false;
    palette().runThumbnailDrag = [&](QDrag &drag) {
        dropped = session->drawingArea().drops().drop(2, QPointF(x, y), *drag.mimeData());
        return Qt::CopyAction;
    };
    const sora::PaletteView &view = *palette().view();
    QLabel *cell = nullptr;
    for (int i = 0; i < panel().itemCount() && !cell; ++i)
        if (!panel().Img(i)->isHidden()
            && view.fileName(panel().Img(i)->property("paletteFile").toInt()) == QStringLiteral("brick.bmp"))
            cell = panel().Img(i);
    ASSERT_NE(cell, nullptr);
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(cell, QPoint(40, 40));
    ASSERT_TRUE(dropped);

    sora::TileSizeSlider &slider = palette().tileSlider();
    ASSERT_TRUE(slider.IsTileSliderEnabled());
    EXPECT_EQ(slider.trackPicture(), QStringLiteral("bitmap/tiledef.bmp"));
    EXPECT_EQ(slider.g_TileSizeIndex, 2);
    EXPECT_EQ(slider.g_TileSizeChanged, 0);

    QTest::mousePress(slider.TexTileLeftImage(), Qt::LeftButton);
    EXPECT_EQ(form().Pal_SizeIndex, 3);
    EXPECT_EQ(panel().CmbTexObject(0)->currentText(), QStringLiteral("1.25倍"));
    EXPECT_EQ(slider.g_TileSizeChanged, -1);
    const int texture = qv::engine().scene().part(wall)->texture;
    ASSERT_GE(texture, 0);
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = 0;
    ASSERT_EQ(Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_FLOAT_EQ(width, 1.25f * form().Pal_HDiv);
    EXPECT_FLOAT_EQ(height, 1.25f * form().Pal_VDiv);

    // The slider stays usable for the next step.
    ASSERT_TRUE(slider.IsTileSliderEnabled());
    QTest::mousePress(slider.TexTileLeftImage(), Qt::LeftButton);
    EXPECT_EQ(form().Pal_SizeIndex, 4);
    const int resized = qv::engine().scene().part(wall)->texture;
    ASSERT_EQ(Qvi_GetTextureInfo(resized, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_FLOAT_EQ(width, 1.5f * form().Pal_HDiv);

    // Any program state but the view state switches the slider off.
    session->services().SetProgramState(2);
    EXPECT_FALSE(slider.IsTileSliderEnabled());
    EXPECT_EQ(slider.trackPicture(), QStringLiteral("bitmap/tiledis.bmp"));
}

} // namespace
