// The colour palette in the assembled main window: its "使用中" tab lists the
// scene's colours, its buttons カラー追加, カラー編集 and カラー削除 make, edit and
// delete scene colours and colour files through the colour dialog.

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/session/colour_palette_commands.h"
#include "frame/session/colours_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/palette_session.h"
#include "library/palette_class.h"
#include "materials/colour_dialog.h"
#include "materials/colour_files.h"
#include "palette/palette_view.h"

#include "core/documents/scene_facts.h"
#include "qvi.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

using sora::Col_MainForm;
using Answer = sora::MessagePresenter::Answer;

// The record is only there because Qvi_GetColor fills it along with the name. Its status is
// dropped, so a failed lookup shows up in the caller's name comparison rather than here.
QString colourName(int index)
{
    qv::ColourRecord record;
    QString name;
    Qvi_GetColor(index, record, name);
    return name;
}

// Every test starts from the same scene: one colour that a part uses (wall) and one that nothing
// uses, with the palette on its in-use tab. That pair lets the delete test see both the refusal
// and the success. Tests drive the palette buttons directly and check three places afterwards: the
// listed names, the engine's colours and the document's modified flag.
class ColourPalette : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
        // The tabs of slots 0 to 4 are loaded before a kind is selected further down.
        for (int slot = 0; slot <= 4; ++slot)
            palette().Pal_LoadTabs(slot);
        // The colours are made before the tab is selected, because a colour made straight in the
        // engine does not appear in a list already on show.
        wall = makeColour(S("壁色"), 0.75f);
        makeColour(S("床色"), 0.5f);
        part = Qvi_CreateChildParts(0);
        Qvi_SetPartsColor(part, wall);
        // Building the scene must not count as an edit: cleared here, the flag can be compared
        // with 0 or 1 to judge the tested action alone.
        context->state.g_DocumentModified = 0;
        palette().Pal_SelectKind(3); // the colours, on their "使用中" tab
    }
    void TearDown() override
    {
        // The window was built on *context, so it goes before the base fixture is taken down.
        session.reset();
        StartTest::TearDown();
    }

    // Makes an opaque grey whose ambient equals its colour and returns its engine index. The
    // palette is not told, so a list already shown stays as it was until something reloads it.
    static int makeColour(const QString &name, float grey)
    {
        qv::ColourRecord record;
        record.colour = {grey, grey, grey};
        record.ambient = record.colour;
        record.opacity = 1;
        QString n = name;
        const int index = Qvi_CreateColor();
        Qvi_SetColor(index, record, n);
        return index;
    }

    sora::PaletteSession &palette() { return session->drawingArea().palette(); }
    sora::PaletteView &view() { return *palette().view(); }
    sora::PaletteClass &model() { return session->drawingArea().library().palettes(); }
    sora::ColourPaletteCommands &buttons() { return session->drawingArea().colourPalette(); }
    // Names come in file order, so a position in this list is also the file number that selectFile
    // and thumbnailOf expect.
    QStringList listed()
    {
        QStringList names;
        for (int k = 0; k < view().fileCount(); ++k)
            names << view().displayName(k);
        return names;
    }
    /// The thumbnail that shows file k (its row scrolled into view).
    QLabel *thumbnailOf(int k)
    {
        // Only a few files may be on show, so file k is scrolled to first and the thumbnails are
        // filled again. The label is then found by its "paletteFile" property, as its place in the
        // panel need not equal k.
        view().setFirstShown(k);
        palette().showThumbnails();
        sora::PalettePanel &panel = session->window().palettePanel();
        for (int i = 0; i < panel.itemCount(); ++i)
            if (!panel.Img(i)->isHidden() && panel.Img(i)->property("paletteFile").toInt() == k)
                return panel.Img(i);
        // A miss fails the test but still hands back a label, so that the caller's mouse events
        // have a widget to go to.
        ADD_FAILURE() << "file " << k << " is not on show";
        return panel.Img(0);
    }
    int listedAt(const QString &name)
    {
        // Gives -1 when the name is not listed; tests that go on to press the thumbnail assert k
        // >= 0 first.
        return int(listed().indexOf(name));
    }
    /// The favourites' folder, made when the user data has none yet.
    QString favourites()
    {
        // Tab 0 stays active after this call, so the palette buttons then act on colour files in
        // this folder and no longer on scene colours.
        palette().Pal_ActivateTab(0);
        const QString folder = model().CurPopupItemPath().value_or(QString());
        EXPECT_FALSE(folder.isEmpty());
        QDir().mkpath(folder);
        // The result ends in a slash either way, so callers can append a file name directly.
        return folder.endsWith(u'/') ? folder : folder + u'/';
    }

    // Declared before session so that it is destroyed after it, since the window is given this
    // presenter. A question asked while answers is empty counts as No, which several tests rely
    // on.
    RecordingPresenter messages;
    std::unique_ptr<sora::MainWindowSession> session;
    int wall = -1, part = -1;
};

TEST_F(ColourPalette, TheInUseTabListsTheSceneColoursAndChoosingOneOffersEditAndDelete)
{
    ASSERT_TRUE(view().sceneColoursShown());
    EXPECT_TRUE(listed().contains(S("壁色")));
    EXPECT_TRUE(listed().contains(S("床色")));
    // CmdColMak is indexed 0 for new, 1 for edit and 2 for delete. The last two need a chosen
    // colour, while new is offered without one.
    EXPECT_FALSE(buttons().CmdColMak(1)->isEnabled());
    EXPECT_FALSE(buttons().CmdColMak(2)->isEnabled());
    EXPECT_TRUE(buttons().CmdColMak(0)->isEnabled());
    // A press on a thumbnail chooses the colour and makes it the current one.
    const int k = listedAt(S("壁色"));
    ASSERT_GE(k, 0);
    QTest::mousePress(thumbnailOf(k), Qt::LeftButton);
    EXPECT_EQ(view().selectedFile(), k);
    EXPECT_EQ(Qvi_GetCurrentColor(), wall);
    EXPECT_TRUE(buttons().CmdColMak(1)->isEnabled());
    EXPECT_TRUE(buttons().CmdColMak(2)->isEnabled());
}

TEST_F(ColourPalette, NewOnTheInUseTabIsTakenBackOnCancelAndKeptAsNamedOnOk)
{
    const int before = int(sora::SceneColourIndexes().size());
    const QStringList shown = listed();
    // The answer is set up before the click because the dialog is modal: the click handler returns
    // only once the dialog has been closed.
    answerNextDialog<Col_MainForm>([](Col_MainForm &d) {
        EXPECT_EQ(d.mode(), Col_MainForm::Mode::NewSceneColour);
        EXPECT_EQ(d.windowTitle(), S("色編集 - 新しい色を追加"));
        EXPECT_EQ(d.ColorNameText()->text(), S("新規色"));
        d.CancelCmd_Click();
    });
    buttons().CmdColMak_Click(0);
    EXPECT_EQ(int(sora::SceneColourIndexes().size()), before);
    // Compares the whole list, so a changed order would fail as well as a leftover entry.
    EXPECT_EQ(listed(), shown);
    EXPECT_EQ(context->state.g_DocumentModified, 0);

    answerNextDialog<Col_MainForm>([](Col_MainForm &d) {
        d.ColorNameText()->setText(S("若草"));
        d.valueSlider(0)->setValue(0);
        d.OKCmd_Click();
    });
    buttons().CmdColMak_Click(0);
    // One more than at the start, not two: the cancelled round above left no colour behind.
    EXPECT_EQ(int(sora::SceneColourIndexes().size()), before + 1);
    EXPECT_TRUE(listed().contains(S("若草")));
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    const sora::ColourList &list = session->drawingArea().colours().colourList();
    // A new colour is expected at the end of the session's colour list, hence count() - 1.
    EXPECT_EQ(colourName(list.entry(list.count() - 1).index), S("若草"));
}

TEST_F(ColourPalette, ADoubleClickEditsTheColourAndOkRenamesIt)
{
    const int k = listedAt(S("床色"));
    ASSERT_GE(k, 0);
    QLabel *thumbnail = thumbnailOf(k);
    QTest::mousePress(thumbnail, Qt::LeftButton);
    QTest::mouseRelease(thumbnail, Qt::LeftButton);
    // Set inside the dialog's answer: without it, a double click that opened nothing would skip
    // the checks in there unnoticed.
    bool opened = false;
    answerNextDialog<Col_MainForm>([&](Col_MainForm &d) {
        opened = true;
        EXPECT_EQ(d.mode(), Col_MainForm::Mode::EditSceneColour);
        EXPECT_EQ(d.windowTitle(), S("色編集 - 使用中の色を編集"));
        EXPECT_EQ(d.ColorNameText()->text(), S("床色"));
        EXPECT_FALSE(d.buttons().previewButton()->isHidden());
        EXPECT_TRUE(d.UpdateCmd()->isHidden());
        d.ColorNameText()->setText(S("檜"));
        d.OKCmd_Click();
    });
    QTest::mouseDClick(thumbnail, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(listed().contains(S("檜")));
    // The old name must be gone too, which shows that OK changed the existing colour and did not
    // add a second one.
    EXPECT_FALSE(listed().contains(S("床色")));
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

TEST_F(ColourPalette, DeleteOnTheInUseTabRefusesAColourAPartUses)
{
    view().selectFile(listedAt(S("壁色")));
    messages.answers = {Answer::Yes};
    buttons().CmdColMak_Click(2);
    // Two messages are expected because the question comes first and the use by a part is checked
    // only after Yes.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, S("この色を削除します。よろしいですか？"));
    EXPECT_EQ(messages.shown[0].title, S("色削除"));
    EXPECT_EQ(messages.shown[1].text, S("この色は使用中なので削除できません。"));
    EXPECT_EQ(colourName(wall), S("壁色"));
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    EXPECT_FALSE(buttons().CmdColMak(2)->isEnabled()) << "the choice is cleared after a delete";

    // The refused delete cleared the choice, so the next colour has to be selected anew. No part
    // uses this one, and the same Yes now removes it.
    view().selectFile(listedAt(S("床色")));
    messages.answers = {Answer::Yes};
    buttons().CmdColMak_Click(2);
    EXPECT_FALSE(listed().contains(S("床色")));
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

TEST_F(ColourPalette, NewOnAnEmptyFavouritesFolderMakesTheFileAndASecondAsksBeforeReplacing)
{
    const QString folder = favourites();
    // The file counts and the exact list below hold only if the folder starts out empty.
    ASSERT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    answerNextDialog<Col_MainForm>([](Col_MainForm &d) {
        EXPECT_EQ(d.mode(), Col_MainForm::Mode::NewColourFile);
        d.OKCmd_Click();
    });
    buttons().CmdColMak_Click(0);
    const QString path = folder + S("新規色.qrc");
    ASSERT_TRUE(QFile::exists(path));
    // The list shows the name without its .qrc ending.
    EXPECT_EQ(listed(), QStringList{S("新規色")});

    bool asked = false;
    answerNextDialog<Col_MainForm>([&](Col_MainForm &d) {
        // No answer is queued, so the question about replacing gets No and the dialog must still
        // be open, ready for another name.
        d.OKCmd_Click(); // answered No: the dialog stays
        asked = !messages.shown.empty()
                && messages.shown.back().text == S("新規色.qrc は既にあります。置き換えますか？");
        EXPECT_TRUE(d.isVisible());
        // The dialog has to be closed by hand here, or the click that opened it would not return.
        d.CancelCmd_Click();
    });
    buttons().CmdColMak_Click(0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(ColourPalette, DeleteOnAColourFileAsksThenRemovesIt)
{
    const QString folder = favourites();
    answerNextDialog<Col_MainForm>([](Col_MainForm &d) { d.OKCmd_Click(); });
    buttons().CmdColMak_Click(0);
    ASSERT_EQ(view().fileCount(), 1);

    view().selectFile(0);
    buttons().CmdColMak_Click(2); // answered No
    EXPECT_TRUE(QFile::exists(folder + S("新規色.qrc")));
    EXPECT_EQ(messages.shown.back().text, S("この色ファイルを削除します。よろしいですか？"));

    // Chosen again so that the second delete does not depend on the choice surviving the first.
    view().selectFile(0);
    messages.answers = {Answer::Yes};
    buttons().CmdColMak_Click(2);
    EXPECT_FALSE(QFile::exists(folder + S("新規色.qrc")));
    EXPECT_EQ(view().fileCount(), 0);
}

TEST_F(ColourPalette, ADamagedColourFileIsRefusedWithAMessage)
{
    const QString folder = favourites();
    QFile damaged(folder + S("壊れ.qrc"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Written straight to disk, past the palette. The file is closed before the tab is activated
    // again, so that its bytes are on disk when the folder is listed.
    damaged.write("BM not really a colour file");
    damaged.close();
    palette().Pal_ActivateTab(0);
    ASSERT_EQ(view().fileCount(), 1);
    view().selectFile(0);
    // No dialog answer is set up, as the file must be refused with a message and no colour dialog
    // may remain.
    buttons().CmdColMak_Click(1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, S("「壊れ.qrc」は色ファイルとして読み込めません。"));
    EXPECT_EQ(session->drawingArea().colours().dialog(), nullptr);
}

TEST_F(ColourPalette, TheColourMenuWithoutSelectionListsTheInUseTabAgain)
{
    makeColour(S("後から"), 0.2f);
    EXPECT_FALSE(listed().contains(S("後から")));
    // With -1 for no selected part, the command has no colour to open and lists the in-use tab
    // afresh, which brings in the colour made behind the palette's back.
    context->state.g_SelectedParts = -1;
    session->window().commands().run(QStringLiteral("SetColorMenu"));
    EXPECT_TRUE(listed().contains(S("後から")));
}

} // namespace
