/*
 * Runs the main window's load step against recording doubles and checks what a start leaves
 * behind: the window's visibility, the document in the engine, the messages, settings and log
 * lines. A test first prepares settings or files, then passes raw arguments to load(), which
 * builds the real collaborators around the fixture's context and runs Form_Load once. The doubles
 * count or append instead of acting, so the expectations read the outcome from window, subsystems,
 * messages and context afterwards. Two parameterised suites cover starts that fail and the
 * recovery offer after an abnormal end.
 */
#include "start_fixture.h"

#include "initialisation_fixture.h"

#include "core/lifecycle/abnormal_end_recovery.h"
#include "core/start/main_window_load.h"
#include "core/start/start_environment.h"
#include "io/scene_file.h"

#include <QImage>

namespace {

/// The window as the load sees it: visibility, new documents, opened files.
class LoadWindow : public RecordingWindow {
public:
    void hideWindow() override { visible = false; }
    void showWindow() override
    {
        visible = true;
        ++shows;
    }
    bool isWindowVisible() const override { return visible; }
    void Mai_NewFile() override { ++newFiles; }
    // Joins path and kind with a colon, so auto0.qrm opened with kind 1 is kept as "auto0.qrm:1".
    // It reports success without touching the disk, which lets the recovery tests register an
    // empty file as the saved copy.
    bool Mai_OpenFileByPath(const QString &path, int kind) override
    {
        opened.append(QStringLiteral("%1:%2").arg(path).arg(kind));
        return true;
    }
    void OpenMenu_Click() override { ++openCommands; }
    void setMenuChecked(const QString &name, bool checked) override { checks.append(name + (checked ? u'+' : u'-')); }

    // Starts true, so the visibility checks fail when a hide is not followed by a show.
    bool visible = true;
    int shows = 0;
    int newFiles = 0;
    int openCommands = 0;
    QStringList opened;
    QStringList checks;
};

class LoadSubsystems : public RecordingSubsystems {
public:
    void WalkThrough_Click() override { ++walkThroughs; }
    void ShowEditMenus(bool show) override { editMenus.push_back(show); }
    // The wizard number is kept and the second argument dropped; the vector also shows how often a
    // wizard was started.
    void Mai_ExeWizard2(int id, int) override { wizards.push_back(id); }
    int walkThroughs = 0;
    std::vector<bool> editMenus;
    std::vector<int> wizards;
};

} // namespace

// load() enters directly at the main window step, so SetUp starts the log and sets the product
// code by hand before a test body runs.
class MainWindowLoadTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        context->log.start();
        context->g_RegistClass.setProductCode(sora::QvRegistClass::SoraberutaProductCode);
    }
    void TearDown() override
    {
        // The drawing engine is reached through free functions and not through the fixture, so it
        // has to be ended here, before the base fixture goes, or a loaded document could reach the
        // next test.
        Qvi_TerminateDraw();
        StartTest::TearDown();
    }

    // Settings and files must be in place before this call, because the whole start happens inside
    // it. The collaborators are locals that live until Form_Load returns; what the tests inspect
    // lives in the fixture.
    void load(const QStringList &args)
    {
        sora::MainInitialisation init({context->g_RegistClass, context->environment, context->state,
                                       context->tempFolder, &context->log, window, subsystems},
                                      {&panes[0], &panes[1], &panes[2], &panes[3]});
        sora::StartEnvironment environment(&context->log, subsystems);
        sora::AbnormalEndRecovery recovery;
        // The session is opened before the loader receives the pointer to this object.
        recovery.beginSession();
        // A fixed size is passed rather than one read from the desktop, so the result does not
        // depend on the machine.
        sora::MainWindowLoad loader(
            {*context, window, subsystems, init, environment, messages, QSize(1280, 800), &recovery});
        loader.Form_Load(sora::SplitCommandLine(args));
    }

    /// A document file with one part, as the program saves it.
    QString writeDocument(const char *name)
    {
        qv::Scene scene;
        scene.createPart(0, QStringLiteral("壁"));
        const QString path = folder() + u'/' + QString::fromUtf8(name);
        QString error;
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void and
        // this one returns the path. The one part and the text メモ come back in
        // DocumentStartLoadsTheFileAndNamesTheDocument as a part count of 1 and the file comment.
        EXPECT_TRUE(qv::saveSceneFile(path, QImage(8, 8, QImage::Format_RGB32), scene, 0,
                                      QStringLiteral("メモ"), 0, &error));
        return path;
    }

    LoadWindow window;
    LoadSubsystems subsystems;
    // load() hands out pointers to these panes, so they are members and outlive the objects built
    // there.
    std::array<CountingPane, 4> panes;
};

TEST_F(MainWindowLoadTest, EmptyCommandLineMakesANewDocumentAndShowsTheWindow)
{
    load({});
    EXPECT_EQ(window.newFiles, 1);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(context->start.g_StartMode, 0);
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("MainWindow Form_Load")));
    EXPECT_TRUE(lines.contains(QStringLiteral("アベンドチェック終了")));
    // Checked as the last entry, so a load that logs anything after its closing line fails.
    EXPECT_EQ(lines.last(), QStringLiteral("MainWindow Form_Load 終了"));
    EXPECT_TRUE(window.captions.contains(QStringLiteral("QuitMenu=ソラベルタ2004の終了(&X)")));
}

// /V followed by a file gives start mode 1, against 0 for the empty command line.
TEST_F(MainWindowLoadTest, DocumentStartLoadsTheFileAndNamesTheDocument)
{
    const QString file = writeDocument("家.qrm");
    load({QStringLiteral("/V"), file});
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_EQ(context->state.g_CurrentFilePath, file);
    EXPECT_EQ(context->state.g_CurrentFileComment, QStringLiteral("メモ"));
    EXPECT_EQ(context->start.g_StartMode, 1);
    EXPECT_EQ(subsystems.walkThroughs, 1) << "a viewer start walks through the loaded document";
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(messages.shown.empty());
}

// The parameters are built before a test has its folder, so paths carry the placeholder $DIR,
// which the test body replaces in both the arguments and the expected message.
struct BadStartCase {
    const char *name;
    QStringList args;        // {} = built by the test
    const char *messageText; // expected message, "" none
    const char *status;      // expected status text, "" any
};

class MainWindowLoadBadStart : public MainWindowLoadTest, public testing::WithParamInterface<BadStartCase> {};

TEST_P(MainWindowLoadBadStart, LeavesAVisibleWindowWithAnEmptyDocument)
{
    const BadStartCase &c = GetParam();
    QStringList args = c.args;
    for (QString &a : args)
        a.replace(QStringLiteral("$DIR"), folder());
    // The damaged file has to be made at run time. It is written whole under the name the case's
    // argument uses, then loses its last 40 bytes, so the load finds a file that begins properly
    // and ends too early.
    if (std::string(c.name) == "damaged_document") {
        const QString path = writeDocument("broken.qrm");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - 40);
    }
    load(args);
    EXPECT_TRUE(window.visible) << "the user is never left with a hidden running program";
    EXPECT_GE(window.newFiles, 1);
    // The engine must hold no parts, so a document read halfway may not leave some behind.
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 0);
    if (*c.messageText) {
        ASSERT_FALSE(messages.shown.empty());
        // The last message is compared, which leaves room for earlier ones; the assertion before
        // it keeps back() off an empty list.
        EXPECT_EQ(messages.shown.back().text, QString::fromUtf8(c.messageText).replace(QStringLiteral("$DIR"), folder()));
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }
    if (*c.status) {
        EXPECT_TRUE(window.statusTexts.contains(QString::fromUtf8(c.status)));
    }
}

// Neither nowhere.qrm nor a.qrs is created, yet the two end differently: the document brings a
// message box, the script just a status text. /U without a number expects no message.
INSTANTIATE_TEST_SUITE_P(
    Starts, MainWindowLoadBadStart,
    testing::Values(
        BadStartCase{"missing_document", {QStringLiteral("$DIR/nowhere.qrm")},
                     "不正なファイル名が渡されました $DIR/nowhere.qrm", ""},
        BadStartCase{"damaged_document", {QStringLiteral("$DIR/broken.qrm")},
                     "3DRモードで表示できるデータ容量を越えています。", "読み込みに失敗しました"},
        BadStartCase{"wizard_option_without_number", {QStringLiteral("/U")}, "", ""},
        BadStartCase{"script_cannot_be_read", {QStringLiteral("$DIR/a.qrs")}, "", "読み込みに失敗しました"}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture runs once and has no parameter, so GetParam() must
// not be called here.
TEST_F(MainWindowLoadBadStart, MissingDocumentMessageNamesTheFile)
{
    // The refusal text carries the path as given.
    load({folder() + QStringLiteral("/nowhere.qrm")});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("起動ファイル"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("不正なファイル名が渡されました ") + folder() + QStringLiteral("/nowhere.qrm"));
}

TEST_F(MainWindowLoadTest, WizardNumberStartsTheWizardAndTheWindowIsNotLeftHidden)
{
    load({QStringLiteral("/U"), QStringLiteral("12")});
    EXPECT_EQ(subsystems.wizards, std::vector<int>{12});
    EXPECT_TRUE(window.visible);
}

TEST_F(MainWindowLoadTest, ViewerOptionWithoutFileRunsTheOpenCommand)
{
    load({QStringLiteral("/V")});
    EXPECT_EQ(window.openCommands, 1);
    // Comparing the whole vector checks the count too: the edit menus are switched once, and to
    // hidden.
    EXPECT_EQ(subsystems.editMenus, std::vector<bool>{false});
}

// The answer is queued in every case, even where no question is expected, so an unwanted offer in
// "orderly_last_end" would be accepted and show up in both flags.
struct RecoveryCase {
    const char *name;
    int previousAbend;
    bool copyRegistered;
    sora::MessagePresenter::Answer answer;
    bool offered;
    bool opened;
};

class MainWindowLoadRecovery : public MainWindowLoadTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(MainWindowLoadRecovery, OffersTheAutoSavedCopyAfterAnAbnormalEnd)
{
    const RecoveryCase &c = GetParam();
    // Has to be stored before load(), which reads the old mark and then overwrites it with 1.
    setUserInt("Environment", "SystemAbend", c.previousAbend);
    if (c.copyRegistered) {
        setUserString("Files", "AutoSaveFile0", folder() + QStringLiteral("/auto0.qrm"));
        QFile copy(folder() + QStringLiteral("/auto0.qrm"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    messages.answers = {c.answer};
    load({});
    // The size test comes first so that shown[0] is not read from an empty list; the title tells
    // the recovery question from other messages.
    const bool offered = !messages.shown.empty() && messages.shown[0].title == QStringLiteral("データの復旧");
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(!window.opened.isEmpty(), c.opened);
    if (c.opened) {
        EXPECT_EQ(window.opened[0], folder() + QStringLiteral("/auto0.qrm:1")) << "a recovered document stays unnamed";
        EXPECT_EQ(window.newFiles, 0);
    }
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1) << "this run counts as abnormal until it ends in order";
}

// An offer needs both a previous mark of 1 and a registered copy. The last two rows each take one
// of these away, and "declined" shows that an offer alone opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Offers, MainWindowLoadRecovery,
    testing::Values(RecoveryCase{"accepted", 1, true, sora::MessagePresenter::Answer::Yes, true, true},
                    RecoveryCase{"declined", 1, true, sora::MessagePresenter::Answer::No, true, false},
                    RecoveryCase{"orderly_last_end", 0, true, sora::MessagePresenter::Answer::Yes, false, false},
                    RecoveryCase{"nothing_saved", 1, false, sora::MessagePresenter::Answer::Yes, false, false}),
    [](const auto &info) { return std::string(info.param.name); });
