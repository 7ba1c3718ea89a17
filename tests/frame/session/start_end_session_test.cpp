// The start and the end of the running program as the user and the desktop
// meet them: the start with a document or an option, the window's icon, a
// path handed over by a second start, and the end of the desktop's session.

#include "running_session.h"
#include "view_pose.h"

#include "core/lifecycle/instance_handover.h"
#include "core/services/progress_message.h"
#include "frame/menus/command.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bars.h"
#include "frame/panels/tab_strip.h"
#include "io/scene_file.h"
#include "library/file_select_form.h"
#include "scene/scene.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSet>

#include <algorithm>

#include <atomic>
#include <thread>

namespace {

using Answer = sora::MessagePresenter::Answer;

// Drives whole program sessions and checks what the user and the desktop get at both ends of one.
// The shared fixture writes scene files, runs menu commands, reads the main tool bar's lists and
// plays a second start from another thread; the derived fixtures add parameters or a changed
// document. Files, settings and prepared answers have to be in place before start() or
// sessionEnding(), because those calls can put questions while they run. The outcome is then read
// from the recorded messages, the context, the log and the user settings.
class StartEndSession : public RunningSession {
protected:
    /// A document with one part, saved with `view` as its current view.
    QString writeDocument(const char *name, const qv::ViewRecord &view = {})
    {
        // The scene is a local object and not the running program's, so a document can be written
        // before start().
        qv::Scene scene;
        scene.createPart(0, QStringLiteral("1階"));
        scene.currentView = view;
        const QString path = folder() + u'/' + QString::fromUtf8(name);
        QString error;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function returning a path.
        EXPECT_TRUE(qv::saveSceneFile(path, QImage(8, 8, QImage::Format_RGB32), scene, 0, QString(), 0, &error))
            << error.toStdString();
        return path;
    }

    bool run(const char *name, int index = -1)
    {
        // A negative index runs the plain name; from 0 up the id is built from name and index, so
        // ("FixedViewMenu", 2) runs that menu's entry 2.
        return window().commands().run(index < 0 ? QString::fromLatin1(name)
                                                 : sora::commandId(QString::fromLatin1(name), index));
    }

    QStringList viewListTexts()
    {
        QStringList texts;
        const sora::ToolBar &bar = window().toolBars().mainToolBar();
        for (int i = 0; i < bar.listCount(sora::MainBarItem::ViewList); ++i)
            texts << bar.listEntry(sora::MainBarItem::ViewList, i);
        return texts;
    }

    // The larger count of the two combo boxes, and 0 when neither is found, so a missing list
    // fails the caller's check just as an empty one does.
    int layerEntries()
    {
        const auto boxes = window().toolBars().mainToolBar().findChildren<QComboBox *>();
        int entries = 0;
        for (const QComboBox *box : boxes)
            if (box->objectName() == QStringLiteral("PartsLayerCombo") || box->objectName() == QStringLiteral("AllocateCombo"))
                entries = std::max(entries, box->count());
        return entries;
    }

    /// Hands `path` to the running program through its channel from a
    /// thread of its own (the second start is a process of its own), and
    /// lets the program act on it; true when it was acknowledged.
    bool handOver(const QString &path)
    {
        // -1 while no answer has come, then 0 for failure or 1 for success. It is atomic because
        // the sender writes it while this thread polls it.
        std::atomic<int> result{-1};
        std::thread sender([&] { result = sora::HandOverToRunningInstance(path, sora::InstanceHandoverServer::defaultName(), 10000) ? 1 : 0; });
        const std::size_t before = messages.shown.size();
        // A failure ends the wait at once. A success also needs a new message, as the
        // acknowledgement may arrive before the program has acted on the path; the helper
        // therefore suits paths that lead to a message.
        waitFor([&] { return result != -1 && (result == 0 || messages.shown.size() > before); }, 15000);
        // The sender uses locals of this function by reference, and destroying a thread that was
        // not joined terminates the process.
        sender.join();
        return result == 1;
    }
};

TEST_F(StartEndSession, TheSavedViewAfterAStartWithADocumentIsTheOneItOpenedWith)
{
    qv::ViewRecord saved;
    saved.eye = {1234, -5000, 1600};
    saved.direction = {0, 1, 0};
    ASSERT_TRUE(start({writeDocument("家.qrm", saved)}));
    const Pose opened = currentView();
    // Shows that the start really took the view from the file; comparing `back` with `opened`
    // alone would also hold for some default view.
    ASSERT_NEAR(opened.eye.x, 1234, 1);
    // Leaves the opening view first; otherwise the comparison would hold even if the next command
    // did nothing.
    ASSERT_TRUE(run("FixedViewMenu", 2)); // 真上から
    ASSERT_TRUE(run("FixedViewMenu", 1)); // 保存時の視点
    const Pose back = currentView();
    EXPECT_NEAR(back.eye.x, opened.eye.x, 1);
    EXPECT_NEAR(back.eye.y, opened.eye.y, 1);
    EXPECT_NEAR(back.eye.z, opened.eye.z, 1);
    // The direction's components are at most about 1, so it gets a much finer tolerance than the
    // positions in the thousands.
    EXPECT_NEAR(back.direction.y, opened.direction.y, 1e-3);
}

struct OptionStart {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char *name;
    QStringList arguments;
    bool opensDialog; ///< /W and /V without a file run the Open dialog
};

class OptionAloneSession : public StartEndSession, public testing::WithParamInterface<OptionStart> {};

TEST_P(OptionAloneSession, TheWindowIsSetUpAsForAStartWithoutOptions)
{
    // The Open dialog, where the start runs it, is cancelled.
    bool progressCoveredTheDialog = false;
    bool dialogShown = false;
    if (GetParam().opensDialog)
        answerWhenShown<sora::FileSelectForm>([&](sora::FileSelectForm &form) {
            dialogShown = true;
            // Has to be sampled while the dialog is open; the pointer may be null when there is no
            // progress window.
            progressCoveredTheDialog = context->g_BridgeMessage() && context->g_BridgeMessage()->isShown();
            form.CancelCommand->click();
        });
    // The start-up's progress window is on (it stays above every window).
    setUserInt("ExchangeInfo", "BridgeFlag", 0);
    ASSERT_TRUE(start(GetParam().arguments));
    EXPECT_GE(window().floorTab().count(), 1) << "the level tab";
    EXPECT_GE(layerEntries(), 1) << "the layer list";
    EXPECT_TRUE(viewListTexts().contains(QStringLiteral("現在の視点")));
    // For /W this proves that the callback ran; without it the next check would hold merely
    // because the flag was never set.
    EXPECT_EQ(dialogShown, GetParam().opensDialog);
    EXPECT_FALSE(progressCoveredTheDialog) << "the Open dialog's キャンセル is reachable";
    EXPECT_TRUE(window().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Starts, OptionAloneSession,
                         testing::Values(OptionStart{"NoOption", {}, false},
                                         OptionStart{"FloorPlanReturn", {QStringLiteral("/M")}, false},
                                         OptionStart{"WalkOpenCancelled", {QStringLiteral("/W")}, true},
                                         OptionStart{"WizardWithoutNumber", {QStringLiteral("/U")}, false}),
                         [](const testing::TestParamInfo<OptionStart> &info) { return std::string(info.param.name); });

TEST_F(StartEndSession, TheMainWindowCarriesTheProgramsIcon)
{
    // Set before start(), which sets up the window and its icon.
    qputenv("SORABERUTA_SHARE_DIR", SORA_TEST_SHARE_DIR);
    ASSERT_TRUE(start());
    const QIcon icon = window().windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(32, 32).toImage();
    ASSERT_FALSE(picture.isNull());
    // The house icon: the roof's colour is in it, not a blank square.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    // A blank square would give a set of one colour.
    EXPECT_GT(colours.size(), 5);
    qunsetenv("SORABERUTA_SHARE_DIR");
}

struct HandedOver {
    const char *name;
    const char *file;
};

class HandedOverSession : public StartEndSession, public testing::WithParamInterface<HandedOver> {};

TEST_P(HandedOverSession, ANonDocumentHandedOverIsRefusedWithTheStartFileMessage)
{
    ASSERT_TRUE(start());
    // A second start can only reach a server that already listens.
    ASSERT_TRUE(waitFor([this] { return session->lifecycle().handoverServer().isListening(); }));
    // No file is written here; only the path is handed over.
    const QString path = folder() + u'/' + QString::fromUtf8(GetParam().file);
    ASSERT_TRUE(handOver(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("起動ファイル"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("不正なファイル名が渡されました ") + path);
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::Information);
    EXPECT_TRUE(context->state.g_CurrentFilePath.isEmpty()) << "nothing was opened";
}

// The second name is not ASCII, so it must also pass the channel unaltered to match the message
// text.
INSTANTIATE_TEST_SUITE_P(Paths, HandedOverSession,
                         testing::Values(HandedOver{"Script", "house.qrs"}, HandedOver{"Text", "メモ.txt"}),
                         [](const testing::TestParamInfo<HandedOver> &info) { return std::string(info.param.name); });

/// The session manager's side of a session end, as the test plays it.
struct SessionManager {
    bool interaction = true;
    int cancels = 0;
    int releases = 0;
    // The callbacks point back to this object, so it must outlive the session end. `interaction`
    // is read when the program asks, not when end() is called.
    sora::DocumentLifecycle::SessionEnd end()
    {
        return {[this] { return interaction; }, [this] { ++cancels; }, [this] { ++releases; }};
    }
};

class SessionEndSession : public StartEndSession {
protected:
    /// Starts with a changed document.
    void startChanged()
    {
        ASSERT_TRUE(start());
        cubePart();
        // Set by hand so that the document counts as changed whatever cubePart() leaves in the
        // flag.
        context->state.g_DocumentModified = 1;
    }
    // The log line marks only that quitting began; its completion is checked through
    // shutDown().done().
    bool quitRan() { return logLines().contains(QStringLiteral("Mai_ExecuteQuit 開始")); }
};

TEST_F(SessionEndSession, ACancelToTheSaveQuestionKeepsTheSessionAndTheProgram)
{
    startChanged();
    messages.answers = {Answer::Cancel};
    SessionManager manager;
    session->lifecycle().sessionEnding(manager.end());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("終了する前に変更を保存しますか？"));
    EXPECT_EQ(manager.cancels, 1);
    // The release is due after a cancel too, and exactly once.
    EXPECT_EQ(manager.releases, 1);
    EXPECT_FALSE(session->shutDown().done());
    EXPECT_FALSE(quitRan());
}

TEST_F(SessionEndSession, NoToTheSaveQuestionEndsInOrder)
{
    startChanged();
    messages.answers = {Answer::No};
    SessionManager manager;
    session->lifecycle().sessionEnding(manager.end());
    EXPECT_EQ(manager.cancels, 0);
    EXPECT_TRUE(session->shutDown().done());
    EXPECT_TRUE(quitRan());
    // 0 means that the next start has nothing to offer, unlike the end without a question below,
    // which leaves 1.
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 0);
}

TEST_F(SessionEndSession, WithoutLeaveToAskTheChangesAreKeptForTheNextStart)
{
    startChanged();
    SessionManager manager;
    manager.interaction = false;
    session->lifecycle().sessionEnding(manager.end());
    EXPECT_TRUE(messages.shown.empty());
    // The program still ends in order, although the setting checked below is the one for an
    // abnormal end.
    EXPECT_TRUE(session->shutDown().done());
    EXPECT_TRUE(quitRan());
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1) << "the next start offers the copy";
    const std::optional<QString> copy = userString("Files", "AutoSaveFile0");
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(QFileInfo(*copy).isFile());
}

} // namespace
