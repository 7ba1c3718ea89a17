// The texture dialog in the running program: the menu command
// "テクスチャ設定(&T)..." on a textured wall shows the wall's texture as the
// engine holds it, and a preview taken back with キャンセル leaves the wall,
// its texture record and the scene's textures exactly as they were.

#include "running_session.h"

#include "modal_dialog_answer.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "engine.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/texture_dialog_session.h"
#include "materials/texture_dialog.h"
#include "materials/texture_query_dialog.h"
#include "io/scene_file.h"
#include "platform/texture_bank.h"
#include "panes/selection.h"
#include "scene/scene.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds a textured shape in the engine, selects it, runs the texture command and compares what
// the dialog shows and leaves behind with what the engine holds. A modal dialog blocks the command
// or the start that opens it, so the answer is registered first and its callback copies what the
// later checks need into locals. The missing-picture test goes another way: it saves a scene,
// empties the engine and starts the program with that file. Textures are known by their index in
// the scene, with -1 for none.
constexpr int kWall = 9;

// Counts the textures of the whole scene, so one left behind by a preview shows up even when no
// shape wears it.
int textureCount() { return qv::engine().scene().textures().count(); }

// Gathers the seven attributes in one value, so that a test can compare the record with a single
// ==.
sora::TextureInfoValues record(int texture)
{
    sora::TextureInfoValues v;
    Qvi_GetTextureInfo(texture, v.mode, v.direction, v.width, v.height, v.flags, v.reverse, v.rotation);
    return v;
}

class TextureDialogSession : public RunningSession {};

TEST_F(TextureDialogSession, TheMenuCommandShowsAWallsTextureAndCancelTakesAPreviewBack)
{
    ASSERT_TRUE(start());
    int group = Qvi_GetPartsModelIndex(0);
    // The root part may have no model yet, reported as -1; the shape needs one to live in.
    if (group == -1) {
        group = Qvi_CreateModel();
        Qvi_AddModel(0, group);
    }
    const int wall = Qvi_CreateShape(group, kWall);
    ASSERT_NE(wall, -1);
    const QString brick = folder() + QStringLiteral("/brick.bmp");
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(brick, "BMP"));
    const int texture = Qvi_CreateTexture(brick);
    ASSERT_GE(texture, 0);
    // Width 3 and height 2 differ on purpose for the checks: the dialog must show 3 in HDivText
    // and 2 in VDivText, so swapped fields would be noticed.
    const sora::TextureInfoValues loaded{0, 1, 3, 2, 1, 0, 0};
    Qvi_SetTextureInfo(texture, loaded.mode, loaded.direction, loaded.width, loaded.height, loaded.flags,
                       loaded.reverse, loaded.rotation);
    ASSERT_EQ(Qvi_SetShapeTexture(group, wall, texture), 0);
    Qvi_CalcShapeTexture(group, wall);
    // The command works on the selected shape, so the selection has to be made before it runs.
    session->drawingArea().selection().selectShape(group, wall, -1, true);
    // Taken once the wall's own texture exists; an equal count at the end means that the preview's
    // texture is gone again.
    const int count = textureCount();

    bool answered = false;
    int previewed = -1;
    answerNextDialog<sora::Tex_MainForm>([&](sora::Tex_MainForm &d) {
        answered = true;
        // The state is 8 while the dialog is open and must be back at 4 after it has closed.
        EXPECT_EQ(context->g_ProgramState, 8);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("テクスチャ設定"));
        EXPECT_EQ(d.FileNameText()->text(), brick);
        EXPECT_EQ(d.MethodCombo()->currentText(), QStringLiteral("平行投影"));
        EXPECT_EQ(d.DirectionCombo()->currentText(), QStringLiteral("Ｙ軸方向"));
        EXPECT_TRUE(d.SizeModeOption(0)->isChecked());
        EXPECT_EQ(d.SizeModeOption(0)->text(), QStringLiteral("反復回数指定(&I)"));
        EXPECT_EQ(d.HDivText()->text(), QStringLiteral("3"));
        EXPECT_EQ(d.VDivText()->text(), QStringLiteral("2"));
        d.RotateCombo()->setCurrentIndex(1);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the signal is sent by hand.
        emit d.RotateCombo()->activated(1);
        d.buttons().previewButton()->click();
        // Read between preview and cancel, the only moment when the wall wears the preview's
        // texture.
        Qvi_GetShapeTexture(group, wall, previewed);
        d.buttons().cancelButton()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("SetTextureMenu")));
    // The checks inside the callback count for nothing unless it ran.
    ASSERT_TRUE(answered);
    EXPECT_NE(previewed, texture) << "the preview laid a texture of its own on the wall";
    int now = -1;
    Qvi_GetShapeTexture(group, wall, now);
    EXPECT_EQ(now, texture);
    // The preview must not have written the new rotation into the wall's original record.
    EXPECT_EQ(record(texture), loaded);
    EXPECT_EQ(textureCount(), count);
    EXPECT_EQ(session->drawingArea().textures().dialog(), nullptr);
    EXPECT_EQ(context->g_ProgramState, 4);
    // A preview that was cancelled does not count as a change to the document.
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

// OK lays the new texture on the wall; 元に戻す in the Edit menu, as the user
// reaches it after the dialog has closed, brings the wall's texture back.
TEST_F(TextureDialogSession, OkCanBeUndoneAfterTheDialogHasClosed)
{
    ASSERT_TRUE(start());
    const int group = Qvi_CreateModel();
    Qvi_AddModel(Qvi_CreateChildParts(0), group);
    const int wall = Qvi_CreateShape(group, kWall);
    ASSERT_NE(wall, -1);
    // Writes a plain picture and returns its path, which the test later compares with the file
    // name of the wall's texture.
    const auto picture = [this](const QString &name, Qt::GlobalColor colour) {
        const QString path = folder() + u'/' + name;
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    };
    const QString brick = picture(QStringLiteral("brick.bmp"), Qt::darkRed);
    const QString tile = picture(QStringLiteral("tile.bmp"), Qt::gray);
    const int texture = Qvi_CreateTexture(brick);
    ASSERT_GE(texture, 0);
    ASSERT_EQ(Qvi_SetShapeTexture(group, wall, texture), 0);
    session->drawingArea().selection().selectShape(group, wall, -1, true);

    answerNextDialog<sora::Tex_MainForm>([&](sora::Tex_MainForm &d) {
        // OK has to apply the new file name by itself, as no preview is asked for first.
        d.FileNameText()->setText(tile);
        d.buttons().okButton()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("SetTextureMenu")));
    // Goes by file name and not by index, because OK and undo may give the wall a texture with
    // another index. A wall without a texture gives an empty name.
    const auto wallPicture = [&] {
        int now = -1;
        Qvi_GetShapeTexture(group, wall, now);
        QString file;
        if (now >= 0)
            Qvi_GetTextureFilename(now, file);
        return file;
    };
    ASSERT_EQ(wallPicture(), tile);
    ASSERT_EQ(session->drawingArea().textures().dialog(), nullptr) << "the dialog has closed";

    QAction *undo = window().commands().find(QStringLiteral("UndoMenu"))->action();
    // The caption's ending names the kind of step that undo would take back, here the texture.
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す(&U)ﾃｸｽﾁｬ"));
    // Triggering a disabled action does nothing in Qt, so this keeps a disabled undo apart from
    // one that fails.
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(wallPicture(), brick);
}

// A document opened at start-up whose texture picture is gone asks what to do
// with it, and 破棄 takes the texture off the wall.
TEST_F(TextureDialogSession, ADocumentOpenedAtStartUpAsksAboutAMissingTexturePicture)
{
    const QString brick = folder() + QStringLiteral("/消えたれんが.bmp");
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(brick, "BMP"));
    // The scene is built straight in the engine before the program starts, only to be saved as the
    // document.
    const int group = Qvi_CreateModel();
    Qvi_AddModel(Qvi_CreateChildParts(0), group);
    const int wall = Qvi_CreateShape(group, kWall);
    const int texture = Qvi_CreateTexture(brick);
    ASSERT_GE(texture, 0);
    ASSERT_EQ(Qvi_SetShapeTexture(group, wall, texture), 0);
    const QString document = folder() + QStringLiteral("/家.qrm");
    QImage preview(32, 32, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QString error;
    ASSERT_TRUE(qv::saveSceneFile(document, preview, qv::engine().scene(), 0, QStringLiteral("家"), 0, &error))
        << error.toStdString();
    // Empties the engine, so that whatever is found after the start came from the file.
    qv::engine().reset();
    // The picture had to exist while the texture was made; removed only now, it leaves a document
    // that names a missing file.
    ASSERT_TRUE(QFile::remove(brick));

    QString asked;
    // Registered before start(), because the question comes up while the document is being opened.
    answerNextDialog<sora::Tex_QueryForm>([&](sora::Tex_QueryForm &form) {
        asked = form.FileNameText()->text();
        form.DiscardCmd()->click();
    });
    ASSERT_TRUE(start({document}));
    EXPECT_TRUE(asked.endsWith(QStringLiteral("消えたれんが.bmp"))) << asked.toStdString();
    // The document held this one texture, so discarding it leaves none.
    EXPECT_EQ(textureCount(), 0) << "破棄 takes the texture away";
    // The document stays open under its own path in spite of the missing picture.
    EXPECT_EQ(context->state.g_CurrentFilePath, document);
}

#ifdef SORA_TEST_SHARE_DIR
// A document names its pictures relative to its folder or the search folders,
// as the shipped samples do ("sample/profiles/timber.bmp"). Started from
// another working folder, the dialog finds the picture as drawing finds it:
// it shows the timber in a box of the picture's proportions.
TEST_F(TextureDialogSession, ASamplesRelativePictureIsShownWhateverTheWorkingFolder)
{
    const QString working = QDir::currentPath();
    // Moves to a folder without the samples, so that a lookup from the working folder alone cannot
    // find the picture.
    ASSERT_TRUE(QDir::setCurrent(folder()));
    ASSERT_TRUE(startShippedSample("sample/profile_shapes.qrm"));
    int timber = -1;
    QString stored;
    qv::engine().scene().textures().forEach([&](int index, const qv::Texture &t) {
        // Keeps the first match, since timber is no longer negative afterwards.
        if (timber < 0 && t.fileName.endsWith(QStringLiteral("timber.bmp"))) {
            timber = index;
            stored = t.fileName;
        }
    });
    ASSERT_GE(timber, 0);
    // With an absolute name the dialog would find the picture from any folder and the test would
    // show nothing.
    ASSERT_TRUE(QFileInfo(stored).isRelative()) << stored.toStdString();
    int group = -1, shape = -1;
    qv::engine().scene().modelStore().forEach([&](int index, const qv::Model &model) {
        for (std::size_t i = 0; i < model.shapes.size(); ++i)
            if (group < 0 && model.shapes[i].texture == timber) {
                group = index;
                shape = int(i);
            }
    });
    ASSERT_GE(group, 0) << "a shape wears the timber";
    session->drawingArea().selection().selectShape(group, shape, -1, true);
    // Loaded through the share folder as the reference, independent of how the dialog looks up the
    // stored name.
    const QImage picture(QStringLiteral(SORA_TEST_SHARE_DIR "/sample/profiles/timber.bmp"));
    ASSERT_FALSE(picture.isNull());

    QSize shown, box;
    QString name;
    answerNextDialog<sora::Tex_MainForm>([&](sora::Tex_MainForm &d) {
        name = d.FileNameText()->text();
        const QPixmap pixmap = d.TextureImage()->pixmap();
        shown = pixmap.size();
        box = d.previewRect().size();
        d.buttons().cancelButton()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("SetTextureMenu")));
    // The working folder belongs to the whole process, so it is put back before the remaining
    // checks.
    QDir::setCurrent(working);
    EXPECT_EQ(name, stored) << "the name as the document keeps it";
    EXPECT_EQ(shown, picture.size());
    // Also keeps the division below from a height of 0.
    ASSERT_FALSE(box.isEmpty());
    // The box has whole pixels, so its proportions are only close: for a 2:1 picture, 99 by 50
    // gives 1.98, which is within 0.05.
    EXPECT_NEAR(double(box.width()) / box.height(), double(picture.width()) / picture.height(), 0.05);
}
#endif

// A texture bank found through a search folder shows its maker's attributes.
TEST_F(TextureDialogSession, ABankFoundThroughASearchFolderShowsItsAttributes)
{
    ASSERT_TRUE(start());
    const QString banks = folder() + QStringLiteral("/banks");
    ASSERT_TRUE(QDir().mkpath(banks));
    qv::TextureBank bank;
    // Taller than wide, so that exchanged sides would show in the size check.
    bank.picture = QImage(32, 64, QImage::Format_RGB32);
    bank.picture.fill(Qt::darkGreen);
    bank.attributes[QStringLiteral("メーカー名")] = QStringLiteral("森林建材");
    bank.attributes[QStringLiteral("名称")] = QStringLiteral("杉板");
    bank.attributes[QStringLiteral("型番")] = QStringLiteral("SG-12");
    // The one attribute stored as a number; the dialog has to show it as the text 4800.
    bank.attributes[QStringLiteral("金額")] = std::int32_t(4800);
    bank.attributes[QStringLiteral("備考")] = QStringLiteral("節あり");
    ASSERT_TRUE(qv::writeTextureBank(banks + QStringLiteral("/sugi.mtb"), bank));
    // The texture below is made from the bare name sugi.mtb, so the folder must be on the search
    // path before that.
    ASSERT_EQ(Qvi_SetSearchPath(1, -1, banks), 0);
    const int group = Qvi_CreateModel();
    Qvi_AddModel(Qvi_CreateChildParts(0), group);
    const int wall = Qvi_CreateShape(group, kWall);
    const int texture = Qvi_CreateTexture(QStringLiteral("sugi.mtb"));
    ASSERT_GE(texture, 0);
    ASSERT_EQ(Qvi_SetShapeTexture(group, wall, texture), 0);
    session->drawingArea().selection().selectShape(group, wall, -1, true);

    QStringList attributes;
    QSize shown;
    answerNextDialog<sora::Tex_MainForm>([&](sora::Tex_MainForm &d) {
        // The fields are read in the order maker, name, model number, price and remarks, which the
        // expected list follows.
        for (int i = 0; i < 5; ++i)
            attributes << d.AttrText(i)->text();
        shown = d.TextureImage()->pixmap().size();
        d.buttons().cancelButton()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("SetTextureMenu")));
    EXPECT_EQ(attributes, (QStringList{QStringLiteral("森林建材"), QStringLiteral("杉板"), QStringLiteral("SG-12"),
                                       QStringLiteral("4800"), QStringLiteral("節あり")}));
    EXPECT_EQ(shown, QSize(32, 64));
}

} // namespace

