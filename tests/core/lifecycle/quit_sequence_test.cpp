/*
 * Runs the quit sequence against recording hooks and then looks at what it left behind: the stored
 * settings, the log, the temp folder and the lock. Each noted step carries the value of
 * SystemAbend stored at that moment, so one list shows both the order of the steps and when the
 * run is marked ended (1 becomes 0). The end of the program and the start of a follow-on program
 * are replaced by notes, so control comes back to the test. The last tests put the Quit command,
 * with its questions, in front of the same sequence.
 */
#include "lifecycle_fixture.h"

#include "core/lifecycle/quit_command.h"
#include "core/lifecycle/quit_sequence.h"
#include "core/lifecycle/quit_sequence_hooks.h"

#include <QLockFile>

#include <stdexcept>

using sora::FollowOnProgram;
using sora::QuitSequence;

namespace {

/// "SystemAbend" as stored now.
std::optional<int> storedMark()
{
    const sora::RegistryKey environment(QStringLiteral("Environment"));
    return environment.readInt(QStringLiteral("SystemAbend"));
}

/// Every hook notes its name and the liveness mark it found at that moment.
class RecordingQuitHooks : public sora::QuitSequenceHooks {
public:
    int windowState() const override { return state; }
    QRect windowRect() const override { return rect; }
    QRect normalWindowRect() const override { return normalRect; }
    std::optional<sora::SplitCross> splitCross() const override { return split; }
    std::optional<sora::PaletteChoices> paletteChoices() override
    {
        // Noted before the throw, so the step is listed even when it fails.
        note(QStringLiteral("paletteChoices"));
        if (failPalette)
            throw std::runtime_error("palette gone");
        return palette;
    }
    void Mai_RemoveRuntimeControls() override { note(QStringLiteral("Mai_RemoveRuntimeControls")); }
    void unloadMainWindow() override { note(QStringLiteral("unloadMainWindow")); }

    void note(const QString &step) const
    {
        const std::optional<int> mark = storedMark();
        // Gives for example "end=0", or "end=-" when nothing is stored.
        steps.append(step + u'=' + (mark ? QString::number(*mark) : QStringLiteral("-")));
    }

    int state = 0;
    QRect rect{100, 50, 1024, 700};
    // Differs from `rect` in all four values, so the placement rows show which of the two was
    // stored.
    QRect normalRect{10, 20, 800, 600};
    std::optional<sora::SplitCross> split;
    std::optional<sora::PaletteChoices> palette;
    bool failPalette = false;
    mutable QStringList steps;
};

class QuitSequenceTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        ASSERT_EQ(Qvi_CreateSynchroObject(), 0);
        ASSERT_TRUE(context->tempFolder.create());
        // 1 stands for a run that has not ended properly; a sequence that works through has to
        // turn it into 0.
        setUserInt("Environment", "SystemAbend", 1);
        sequence = std::make_unique<QuitSequence>(*context, window, hooks);
        sequence->setEndProgram([this] { hooks.note(QStringLiteral("end")); });
        sequence->setStartProgram([this](const FollowOnProgram &next) {
            // Tries the instance lock at the moment of the start: "unlocked" shows that the
            // follow-on program could get it. A lock taken here is given back when the lambda
            // ends.
            QLockFile lock(lockPath());
            hooks.note(QStringLiteral("start ") + next.program + u' ' + next.arguments.join(u'|')
                       + (lock.tryLock(0) ? QStringLiteral(" unlocked") : QStringLiteral(" locked")));
            return true;
        });
    }

    /// The operation log from "Mai_ExecuteQuit 開始" on.
    QStringList quitLog() const
    {
        const QStringList lines = logLines();
        const qsizetype start = lines.indexOf(QStringLiteral("Mai_ExecuteQuit 開始"));
        // Without the first line the list is empty, so a comparison fails; mid(-1) would hand back
        // the whole log, lines from before the quit included.
        return start < 0 ? QStringList() : lines.mid(start);
    }

    RecordingQuitHooks hooks;
    std::unique_ptr<QuitSequence> sequence;
};

TEST_F(QuitSequenceTest, TheRunIsMarkedEndedOnlyAfterEveryOtherStepAndBeforeTheLockGoes)
{
    // Taken now, as the folder is removed during the quit.
    const QString temp = context->tempFolder.path();
    sequence->Mai_ExecuteQuit({QStringLiteral("/usr/bin/launcher"), {QStringLiteral("/r"), QStringLiteral("a b")}});

    // The mark is still 1 while the settings are stored and already 0 when the next program
    // starts. The bar keeps the two arguments apart, "a b" with its space being one.
    EXPECT_EQ(hooks.steps, (QStringList{QStringLiteral("paletteChoices=1"),
                                        QStringLiteral("start /usr/bin/launcher /r|a b unlocked=0"),
                                        QStringLiteral("Mai_RemoveRuntimeControls=0"),
                                        QStringLiteral("unloadMainWindow=0"), QStringLiteral("end=0")}));
    // The mark (正常終了記録) comes before the release of the lock (二重起動ロック解除): a start that gets the
    // lock then does not find the mark of a run still open.
    EXPECT_EQ(quitLog(), (QStringList{QStringLiteral("Mai_ExecuteQuit 開始"), QStringLiteral("レジストリ保存 終了"),
                                      QStringLiteral("テンポラリファイル削除 終了"), QStringLiteral("終了サウンド 終了"),
                                      QStringLiteral("Qvi_Terminate 終了"), QStringLiteral("Qvi_TerminateDraw 終了"),
                                      QStringLiteral("サービス解放 終了"), QStringLiteral("ファイル受け渡し終了"),
                                      QStringLiteral("正常終了記録 終了"), QStringLiteral("二重起動ロック解除 終了"),
                                      QStringLiteral("他アプリ実行 終了"), QStringLiteral("フォーム解放 終了"),
                                      QStringLiteral("Mai_ExecuteQuit 終了"), QString(47, u'-')}));
    EXPECT_TRUE(sequence->markedClean());
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("Mai_RegistPerseSize")});
}

TEST_F(QuitSequenceTest, AStepThatFailsLeavesTheRunMarkedNotEndedButTheRestStillRuns)
{
    // The exception is caught within its own step and logged with its text; the later steps run,
    // but the mark is withheld.
    hooks.failPalette = true;
    const QString temp = context->tempFolder.path();
    sequence->Mai_ExecuteQuit();
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1);
    EXPECT_FALSE(sequence->markedClean());
    EXPECT_FALSE(QFileInfo::exists(temp));
    QLockFile lock(lockPath());
    EXPECT_TRUE(lock.tryLock(0)) << "the lock is released";
    EXPECT_TRUE(hooks.steps.contains(QStringLiteral("unloadMainWindow=1")));
    EXPECT_TRUE(quitLog().contains(QStringLiteral("レジストリ保存 終了 失敗：palette gone")));
}

TEST_F(QuitSequenceTest, TheFatalErrorsQuitLeavesTheRunMarkedNotEnded)
{
    // The second argument keeps the mark from being written; the steps run through to the end all
    // the same.
    sequence->Mai_ExecuteQuit({}, false);
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1);
    EXPECT_EQ(hooks.steps.last(), QStringLiteral("end=1"));
}

TEST_F(QuitSequenceTest, TheSequenceRunsOnce)
{
    sequence->Mai_ExecuteQuit();
    // Ignored once the first call has run, so the program is not ended twice.
    sequence->Mai_ExecuteQuit();
    EXPECT_EQ(hooks.steps.count(QStringLiteral("end=0")), 1);
}

TEST_F(QuitSequenceTest, WithoutAFollowOnProgramNothingIsStarted)
{
    sequence->Mai_ExecuteQuit();
    EXPECT_FALSE(quitLog().contains(QStringLiteral("他アプリ実行 終了")));
    EXPECT_FALSE(hooks.steps.filter(QStringLiteral("start")).size());
}

struct PlacementRow {
    const char *name;
    int state;
    QRect expected;
    int storedState;
};

class QuitPlacementTest : public QuitSequenceTest, public testing::WithParamInterface<PlacementRow> {};

TEST_P(QuitPlacementTest, WindowPlacementIsStoredInPixels)
{
    // Minimised (1) is stored as the normal rectangle with state 0, so the stored state does not
    // read minimised; maximised (2) keeps its current rectangle and its state.
    hooks.state = GetParam().state;
    sequence->Mai_ExecuteQuit();
    const QRect &r = GetParam().expected;
    EXPECT_EQ(userInt("Environment", "MainWindowTop"), r.top());
    EXPECT_EQ(userInt("Environment", "MainWindowLeft"), r.left());
    EXPECT_EQ(userInt("Environment", "MainWindowWidth"), r.width());
    EXPECT_EQ(userInt("Environment", "MainWindowHeight"), r.height());
    EXPECT_EQ(userInt("Environment", "WindowState"), GetParam().storedState);
}

INSTANTIATE_TEST_SUITE_P(Rows, QuitPlacementTest,
                         testing::Values(PlacementRow{"Normal", 0, QRect(100, 50, 1024, 700), 0},
                                         PlacementRow{"MinimisedStoresItsNormalPlace", 1, QRect(10, 20, 800, 600), 0},
                                         PlacementRow{"Maximised", 2, QRect(100, 50, 1024, 700), 2}),
                         [](const testing::TestParamInfo<PlacementRow> &info) { return std::string(info.param.name); });

TEST_F(QuitSequenceTest, TheSplitCrossIsStoredOnlyWhenItMovedByMoreThanOnePoint)
{
    // The cross at 500 of 1000 is 50 %: against 49 the difference of 1 is let go, against 48 the
    // difference of 2 is written.
    setUserInt("Environment", "SplitCrossX", 49);
    setUserInt("Environment", "SplitCrossY", 48);
    hooks.split = sora::SplitCross{500, 500, 1000, 1000}; // 50 % each
    context->environment.g_PaneLayout = 4;
    context->environment.g_PartsDispMode = 1;
    context->environment.g_LinkWithNavi = {0, 1};
    sequence->Mai_ExecuteQuit();
    EXPECT_EQ(userInt("Environment", "SplitCrossX"), 49) << "one point: kept";
    EXPECT_EQ(userInt("Environment", "SplitCrossY"), 50) << "two points: written";
    EXPECT_EQ(userInt("Environment", "SplitMode"), 4);
    EXPECT_EQ(userInt("Environment", "PartsDispMode"), 1);
    EXPECT_EQ(userInt("Environment", "LinkWithNavi1"), 0);
    EXPECT_EQ(userInt("Environment", "LinkWithNavi2"), 1);
    EXPECT_EQ(userInt("Environment", "PerseWidth"), 640);
}

TEST_F(QuitSequenceTest, PaletteChoicesAreStoredWhenThePalettesAreThere)
{
    // The values in the inner braces are numbered from 0, so TexCfg2 reads 6.
    hooks.palette = sora::PaletteChoices{3, 1, {4, 5, 6, 7}, 2, 1, 0, 1, 2};
    sequence->Mai_ExecuteQuit();
    EXPECT_EQ(userInt("Palette", "DefaultPaletteType"), 3);
    EXPECT_EQ(userInt("Palette", "DefaultPaletteColCfg0"), 1);
    EXPECT_EQ(userInt("Palette", "DefaultPaletteTexCfg2"), 6);
    EXPECT_EQ(userInt("Palette", "DefaultPaletteMdlCfg0"), 2);
    EXPECT_EQ(userInt("Palette", "DefaultDXFUnit"), 2);
}

TEST(QuitSequenceSoundTest, EvenDaysCloseWithTheFirstSoundOddDaysWithTheSecond)
{
    // The parity of the running day number decides, not the day of the month: 1 May is 38108,
    // even, and gets the first sound; 2 May is 38109.
    EXPECT_EQ(QuitSequence::closingSoundName(QDate(2004, 5, 1)), QStringLiteral("close1.wav")); // day 38108
    EXPECT_EQ(QuitSequence::closingSoundName(QDate(2004, 5, 2)), QStringLiteral("close2.wav"));
}

class QuitCommandTest : public QuitSequenceTest {
protected:
    sora::QuitCommand command()
    {
        sora::QuitCommand::Hooks h;
        h.mayQuit = [this] {
            hooks.note(QStringLiteral("mayQuit"));
            return mayQuit;
        };
        // Both answers are read from the fixture when asked, so a test may change them after the
        // command is built.
        h.fileMenuEnabled = [this] { return fileMenuEnabled; };
        h.clearExchangeInfo = [this] { hooks.note(QStringLiteral("clearExchangeInfo")); };
        h.storeCustomWalkRow = [this] { hooks.note(QStringLiteral("storeCustomWalkRow")); };
        return sora::QuitCommand(*sequence, h);
    }
    bool mayQuit = true;
    bool fileMenuEnabled = true;
};

TEST_F(QuitCommandTest, AfterTheQuestionsTheValuesGoThenTheSequenceRuns)
{
    auto quit = command();
    EXPECT_TRUE(quit.QuitMenu_Click());
    EXPECT_TRUE(sequence->done());
    // The question comes before anything is cleared or stored; paletteChoices is the first note of
    // the sequence itself.
    EXPECT_EQ(hooks.steps.mid(0, 4), (QStringList{QStringLiteral("mayQuit=1"), QStringLiteral("clearExchangeInfo=1"),
                                                  QStringLiteral("storeCustomWalkRow=1"),
                                                  QStringLiteral("paletteChoices=1")}));
}

TEST_F(QuitCommandTest, AnAnswerThatKeepsTheProgramChangesNothing)
{
    mayQuit = false;
    auto quit = command();
    EXPECT_FALSE(quit.QuitMenu_Click());
    EXPECT_FALSE(sequence->done());
    EXPECT_EQ(hooks.steps, QStringList{QStringLiteral("mayQuit=1")});
}

TEST_F(QuitCommandTest, WithoutTheQuestionsNothingQuits)
{
    // No hooks are set: a missing mayQuit counts as no, and the program stays.
    sora::QuitCommand quit(*sequence, {});
    EXPECT_FALSE(quit.QuitMenu_Click());
    EXPECT_FALSE(sequence->done());
}

TEST_F(QuitCommandTest, TheCloseRequest)
{
    using sora::QuitCommand;
    mayQuit = false;
    auto quit = command();
    fileMenuEnabled = false;
    // True keeps the window open. With the file menu disabled the request is turned down before
    // mayQuit is asked.
    EXPECT_TRUE(quit.Form_QueryUnload(QuitCommand::CloseBox)) << "refused";
    EXPECT_TRUE(hooks.steps.isEmpty()) << "without a word";

    fileMenuEnabled = true;
    // An unload asked for by the program's own code is let through without a question.
    EXPECT_FALSE(quit.Form_QueryUnload(QuitCommand::ByCode));
    EXPECT_TRUE(hooks.steps.isEmpty());
    // `mayQuit` is still false here, so these requests stop at the question and the sequence does
    // not start.
    for (int mode : {QuitCommand::CloseBox, QuitCommand::SessionEnding, QuitCommand::TaskManager}) {
        SCOPED_TRACE(mode);
        hooks.steps.clear();
        EXPECT_TRUE(quit.Form_QueryUnload(mode)) << "the window is kept: the sequence takes it down";
        EXPECT_EQ(hooks.steps, QStringList{QStringLiteral("mayQuit=1")}) << "asks as the Quit command does";
        EXPECT_FALSE(sequence->done());
    }
}

} // namespace
