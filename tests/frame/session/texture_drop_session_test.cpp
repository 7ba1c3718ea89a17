// A texture file dropped from another program onto a wall in the
// perspective pane of the running program: the wall's shape shows it, Undo
// takes it back, a resize by the tile slider cannot be undone, a picture that
// is gone leaves the wall as it was, and a new document forgets the
// drop.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/palette_session.h"
#include "frame/status/status_bar.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bars.h"
#include "library/pal_tex_form.h"
#include "palette/texture_drop_apply.h"
#include "panes/drops.h"

#include "engine.h"
#include "scene/scene.h"

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QUrl>

class TextureDropSession : public RunningSession {
protected:
    void startWithWall()
    {
        ASSERT_TRUE(start());
        wall = Qvi_CreateChildParts(0);
        QString name = QStringLiteral("1階外壁");
        Qvi_SetPartsName(wall, name);
        group = Qvi_CreateModel();
        Qvi_AddModel(wall, group);
        Vector3 turned{}, size{4000, 150, 2500};
        Qvi_SetShapeOffset(group, Qvi_CreateShape(group, 2), centre, turned, size);
        session->services().RefreshPanes();
        ASSERT_EQ(Qvi_GetPosInWindow(3, centre, x, y), 0);
        brick = folder() + QStringLiteral("/brick.bmp");
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(QColor(150, 60, 40));
        ASSERT_TRUE(picture.save(brick, "BMP"));
    }
    bool dropFile(const QString &file)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        return session->drawingArea().drops().drop(3, QPointF(x, y), data);
    }
    int wallTexture() const
    {
        int texture = -1;
        Qvi_GetShapeTexture(group, 0, texture);
        return texture;
    }
    QString wallPicture() const
    {
        QString file;
        Qvi_GetTextureFilename(wallTexture(), file);
        return QDir::cleanPath(file);
    }
    bool run(const char *id) { return window().commands().run(QString::fromLatin1(id)); }
    const sora::Command &command(const char *name) { return *window().commands().find(QString::fromLatin1(name)); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    sora::PaletteSession &palette() { return session->drawingArea().palette(); }

    Vector3 centre{0, 0, 1250};
    int wall = -1, group = -1, x = 0, y = 0;
    QString brick;
};

TEST_F(TextureDropSession, AFileDroppedOnAWallDressesItAndUndoTakesItBack)
{
    startWithWall();
    palette().texForm().Pal_ObjectIndex = 2; // the shape under the pointer

    ASSERT_TRUE(dropFile(brick));
    EXPECT_EQ(wallPicture(), QDir::cleanPath(brick));
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)ﾃｸｽﾁｬ"));
    ASSERT_TRUE(command("UndoMenu").isEnabled());
    const sora::TextureDropApply *apply = palette().textureDrop();
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->LastTextureDropRecord().kind, sora::TextureDropRecord::Shape);
    EXPECT_EQ(apply->LastTextureDropRecord().group, group);

    ASSERT_TRUE(run("UndoMenu"));
    EXPECT_EQ(wallTexture(), -1);
    EXPECT_FALSE(command("UndoMenu").isEnabled());
}

TEST_F(TextureDropSession, AResizeOfTheDropCannotBeUndone)
{
    startWithWall();
    palette().texForm().Pal_ObjectIndex = 2;
    ASSERT_TRUE(dropFile(brick));
    const int dropped = wallTexture();
    ASSERT_TRUE(command("UndoMenu").isEnabled());

    palette().texForm().Pal_SizeIndex = 5; // the slider's 2倍
    palette().textureDrop()->ResizeDroppedTexture();
    EXPECT_NE(wallTexture(), dropped) << "applied again at the new size";
    EXPECT_EQ(wallPicture(), QDir::cleanPath(brick));
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)"));
    EXPECT_FALSE(command("UndoMenu").isEnabled());
    EXPECT_EQ(window().toolBars().mainToolBar().itemState(sora::MainBarItem::Undo), sora::ToolBar::Disabled);
}

TEST_F(TextureDropSession, APictureThatIsGoneLeavesTheWallAsItWas)
{
    startWithWall();
    palette().texForm().Pal_ObjectIndex = 2;
    ASSERT_TRUE(dropFile(brick));
    const int dropped = wallTexture();
    const int face = Qvi_CreateTexture(brick);
    ASSERT_EQ(Qvi_SetPrimitiveTexture(group, 0, 1, face), 0);
    const int textures = qv::engine().scene().textures().count();

    // The file went away after it was dragged: the shape drop took the faces
    // off first, and gives them back when no texture can be made.
    EXPECT_FALSE(dropFile(folder() + QStringLiteral("/gone.bmp")));
    EXPECT_EQ(wallTexture(), dropped);
    int faceNow = -1;
    Qvi_GetPrimitiveTexture(group, 0, 1, faceNow);
    EXPECT_EQ(faceNow, face);
    EXPECT_EQ(qv::engine().scene().textures().count(), textures);
    EXPECT_EQ(message(), QStringLiteral("読み込みに失敗しました"));
}

TEST_F(TextureDropSession, ANewDocumentForgetsTheLastDrop)
{
    startWithWall();
    palette().texForm().Pal_ObjectIndex = 2;
    ASSERT_TRUE(dropFile(brick));
    ASSERT_TRUE(palette().textureDrop()->hasLastDrop());
    context->state.g_DocumentModified = 0; // nothing to ask about

    ASSERT_TRUE(run("InitMenu"));
    EXPECT_FALSE(palette().textureDrop()->hasLastDrop());
}

// The drop settings' target level decides what the pick under the pointer
// dresses: the wall part, its shape, or the one face hit.
TEST_F(TextureDropSession, TheTargetLevelChoosesThePartTheShapeOrTheFaceUnderThePointer)
{
    struct Case {
        const char *name;
        qint16 level;
        bool part, shape;
        int faces; ///< faces with a texture of their own afterwards
    };
    const Case cases[] = {
        {"whole part", 0, true, false, 0},
        {"shape", 2, false, true, 0},
        {"face", 3, false, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        endSession();
        startWithWall();
        palette().texForm().Pal_ObjectIndex = c.level;
        ASSERT_TRUE(dropFile(brick));
        int partTexture = -1;
        Qvi_GetPartsTexture(wall, partTexture);
        EXPECT_EQ(partTexture >= 0, c.part);
        EXPECT_EQ(wallTexture() >= 0, c.shape);
        int faces = 0;
        for (int f = 0; f < Qvi_GetPrimitiveListNum(group, 0); ++f) {
            int t = -1;
            Qvi_GetPrimitiveTexture(group, 0, f, t);
            faces += t >= 0;
        }
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(palette().textureDrop()->LastTextureDropRecord().kind, c.level);
    }
}
