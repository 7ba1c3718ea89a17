// The two high-quality image commands with a stand-in renderer, a small
// script that writes down its arguments and keeps a copy of the snapshot it
// was given: the size the renderer is asked for against the pane's aspect
// the snapshot is written for, the program state, auto-save held and the
// window minimised while it runs, and what the user is told when the
// snapshot or the renderer fails; the render-file dialog's questions about
// an existing file.

#include "hq_image_fixture.h"
#include "output/stand_in_renderer.h"

#include "core/start/working_state.h"
#include "engine/io/raytrace_snapshot.h"
#include "output/high_quality_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

using hqtest::typeOver;
using sora::HighQualityImage;
using sora::HQOutputForm;
using sora::MessagePresenter;
using sora::RenderFileDialogChoice;

class HqCommand : public hqtest::HqTest {
protected:
    void SetUp() override
    {
        // The base comes first because the cuboid added below goes into the engine it starts.
        HqTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The temp folder is kept apart from bin, so a test can demand that it is empty after a
        // run while the renderer's own files remain.
        state.g_TempFolder = dir.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(state.g_TempFolder));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        addCuboidPart(0, {0, 0, 0});
        // The tests expect the list of states to end in 0, the value the program starts from here.
        program.state = 0;

        command = std::make_unique<HighQualityImage>(
            HighQualityImage::Parts{program, messages, dialogs, state, externalBusy, window});
        // 1000 x 750 is larger than the size dialog's 800 x 600 limit, so a proposed size and the
        // pane's size can be told apart in the renderer's arguments.
        program.viewRequests.paneSize = pane;
        // This hook is the probe for the time of rendering. It samples the busy count and the
        // window when the start sound is played, so both must already be set by then for the tests
        // to see 1 and a minimised window.
        command->playStartSound = [this] {
            ++sounds;
            busyWhileRendering = externalBusy;
            minimisedWhileRendering = window.isMinimized();
        };
        // A failed assertion in SetUp keeps the test body from running, so no test starts without
        // its renderer.
        ASSERT_TRUE(standin::writeRenderer(renderer()));
        command->setRendererPath(renderer());
    }

    QString renderer() const { return dir.filePath(QStringLiteral("bin/qvrender")); }
    QString argumentsFile() const { return dir.filePath(QStringLiteral("bin/arguments.txt")); }

    /// The renderer's arguments, or nothing when it did not run.
    QStringList rendererArguments() const { return standin::rendererArguments(renderer()); }

    /// RaytraceFileMenu_Click with the size dialog answered by `inside`.
    void runHighQuality(const std::function<void(HQOutputForm &)> &inside)
    {
        // The answer is armed before the command is called, because the call returns only after
        // the dialog has been closed.
        answerNextDialog<HQOutputForm>(inside);
        command->RaytraceFileMenu_Click();
    }

    // Looks through all status messages, not just the last, so a failure test also notices a
    // "rendering finished" that was followed by something else.
    bool toldFinished() const { return program.statusMessages.contains(QStringLiteral("レンダリングを終了しました")); }

    QTemporaryDir dir;
    sora::WorkingState state;
    qint16 externalBusy = 0;
    QWidget window;
    ScriptedDialogs dialogs;
    // Declared after the state, counter, window and dialogs it works on, so it is destroyed before
    // them.
    std::unique_ptr<HighQualityImage> command;
    QSize pane{1000, 750};
    int sounds = 0;
    // -1 means the hook never ran, which a busy count of 0 would hide.
    int busyWhileRendering = -1;
    bool minimisedWhileRendering = false;
};

// An empty list of states shows that the render state is entered only after the size dialog has
// been accepted, so Cancel has nothing to undo.
TEST_F(HqCommand, ACancelledSizeDialogChangesNothing)
{
    runHighQuality([](HQOutputForm &f) { f.CancelButton()->click(); });
    EXPECT_TRUE(program.statesSet.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(rendererArguments().isEmpty());
}

TEST_F(HqCommand, ASnapshotThatCannotBeWrittenIsReportedAndNothingIsRendered)
{
    state.g_CurrentLevel = 9999; // no such part: the engine refuses the snapshot
    runHighQuality([](HQOutputForm &f) { f.OKButton()->click(); });
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the fixed words "could not be created" are compared, which leaves the work file's name
    // open.
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("を作成できませんでした")));
    EXPECT_TRUE(rendererArguments().isEmpty());
    EXPECT_FALSE(toldFinished());
    // The failed run still leaves the render state and, as the next line checks, the busy count.
    // Otherwise auto-save would stay held after an error.
    EXPECT_EQ(program.statesSet, (std::vector<int>{HighQualityImage::RenderState, 0}));
    EXPECT_EQ(externalBusy, 0);
    EXPECT_TRUE(QDir(state.g_TempFolder).isEmpty()) << "the command's work folder goes with it";
}

TEST_F(HqCommand, OutputRenderAsksAgainWithTheSameNameAfterNoToOverwrite)
{
    const QString target = dir.filePath(QStringLiteral("house.qrb"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Two rounds are scripted: the first picks the existing file with rendering switched on, the
    // second cancels. The cancel is what ends the asking after the user's No.
    dialogs.renderFileAnswers = {RenderFileDialogChoice{target, true}, std::nullopt};
    messages.answers = {MessagePresenter::Answer::No};
    command->OutputRender_Click();

    ASSERT_EQ(dialogs.renderFileRequests.size(), 2u);
    EXPECT_EQ(dialogs.renderFileRequests[0].title, QStringLiteral("ファイルを保存"));
    EXPECT_EQ(dialogs.renderFileRequests[0].fileName, QStringLiteral("NewFile.qrb"));
    EXPECT_FALSE(dialogs.renderFileRequests[0].renderNow);
    EXPECT_EQ(dialogs.renderFileRequests[1].fileName, QStringLiteral("house.qrb"));
    // Comparing QDir objects instead of strings lets two spellings of the same folder count as
    // equal.
    EXPECT_EQ(QDir(dialogs.renderFileRequests[1].folder), QDir(dir.path()));
    EXPECT_TRUE(dialogs.renderFileRequests[1].renderNow) << "the switch as the user left it";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("同名ファイルが存在します。上書きしますか？"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::YesNoDefaultNo);
    // One entry and one exit although the dialog was shown twice: the state spans the whole
    // command, not each round.
    EXPECT_EQ(program.statesSet, (std::vector<int>{HighQualityImage::RenderState, 0}));
    EXPECT_EQ(program.panesRefreshed.back(), 3);

    // The content is read back to prove that No left the old file untouched, not merely that a
    // file is still there.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));

    // The next use starts from the folder chosen last.
    dialogs.renderFileAnswers = {std::nullopt};
    command->OutputRender_Click();
    // Only the folder carries over to a new use. The name house.qrb is kept between rounds of one
    // use, but here the proposal is NewFile.qrb again.
    EXPECT_EQ(dialogs.renderFileRequests.back().fileName, QStringLiteral("NewFile.qrb"));
    EXPECT_EQ(QDir(dialogs.renderFileRequests.back().folder), QDir(dir.path()));
}

TEST_F(HqCommand, OutputRenderRefusesAReadOnlyFileOnceAndShowsTheDialogAgain)
{
    const QString target = dir.filePath(QStringLiteral("locked.qrb"));
    {
        QFile locked(target);
        ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
        locked.write("kept");
        // Closing first puts the content on disk before the write permission is taken away.
        locked.close();
        locked.setPermissions(QFile::ReadOwner | QFile::ReadUser);
    }
    // A superuser can open the file for writing whatever its permissions say, and then there is no
    // refusal to test. A successful open also empties the file, which does no harm as the test
    // ends there.
    if (QFile(target).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that write read-only files";
    dialogs.renderFileAnswers = {RenderFileDialogChoice{target, false}, std::nullopt};
    command->OutputRender_Click();

    // A single message means that the read-only refusal takes the place of the overwrite question,
    // even though the file exists.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("「") + target + QStringLiteral("」は、\n読み取り専用ファイルのため保存ができません。"));
    EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::RetryCancel);
    ASSERT_EQ(dialogs.renderFileRequests.size(), 2u);
    EXPECT_EQ(dialogs.renderFileRequests[1].fileName, QStringLiteral("locked.qrb"));
    EXPECT_EQ(program.statesSet, (std::vector<int>{HighQualityImage::RenderState, 0}));
}

TEST_F(HqCommand, TheRendererGetsTheDialogsSizeAndTheSnapshotThePanesAspect)
{
    runHighQuality([](HQOutputForm &f) {
        typeOver(*f.WidthText(), QStringLiteral("400")); // 800 x 600 proposed, the lock gives 300
        f.OKButton()->click();
    });
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    const QStringList arguments = rendererArguments();
    // The count is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(arguments.size(), 5);
    EXPECT_TRUE(arguments[0].startsWith(state.g_TempFolder + QLatin1Char('/'))) << arguments[0].toStdString();
    EXPECT_TRUE(arguments[0].endsWith(QStringLiteral(".qrb")));
    EXPECT_EQ(arguments.mid(1), (QStringList{QStringLiteral("-w"), QStringLiteral("400"), QStringLiteral("-h"),
                                             QStringLiteral("300")}));
    // The copy kept by the renderer script is read, since the snapshot it was given goes away with
    // the command's work folder.
    const std::optional<qv::RaytraceSnapshot> snapshot =
        qv::readRaytraceSnapshot(dir.filePath(QStringLiteral("bin/snapshot.qrb")));
    ASSERT_TRUE(snapshot.has_value());
    // The snapshot stores the aspect as a number of its own: 1000 / 750 = 1.3333, compared with a
    // tolerance for float rounding.
    EXPECT_NEAR(snapshot->camera.aspect, 1000.f / 750.f, 1e-4f);

    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(busyWhileRendering, 1) << "auto-save waits while the renderer runs";
    EXPECT_TRUE(minimisedWhileRendering);
    // Together with the sample taken by the hook this shows the full cycle: minimised while
    // rendering, restored afterwards. The busy count goes from 1 back to 0 in the same way.
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(externalBusy, 0);
    EXPECT_EQ(program.statesSet, (std::vector<int>{HighQualityImage::RenderState, 0}));
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("レンダリングを終了しました"));
    EXPECT_TRUE(program.statusMessages.contains(QStringLiteral("レンダリング結果を表示します")));
    EXPECT_TRUE(QDir(state.g_TempFolder).isEmpty()) << "the command's work folder goes with it";
}

TEST_F(HqCommand, TwoRunsInARowEachWriteTheirOwnSnapshot)
{
    // A work file left read-only cannot stand in the way: every run has a folder of its own.
    for (int run = 0; run < 2; ++run) {
        // Without this removal the second round could pass on the arguments left by the first.
        QFile::remove(argumentsFile());
        runHighQuality([](HQOutputForm &f) { f.OKButton()->click(); });
        EXPECT_EQ(rendererArguments().size(), 5) << "run " << run;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// With `exists` false nothing is at the renderer's path; with true there is a plain text file that
// cannot be started.
struct BrokenRenderer {
    const char *name;
    bool exists;
};

class HqBrokenRenderer : public HqCommand, public testing::WithParamInterface<BrokenRenderer> {};

TEST_P(HqBrokenRenderer, IsNamedInAMessageAndNotReportedAsFinished)
{
    const QString path = dir.filePath(QStringLiteral("elsewhere/qvrender"));
    if (GetParam().exists) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile plain(path); // a file that is no program
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("not a program");
    }
    // Replaces the working renderer set by SetUp; it has to happen before the command runs.
    command->setRendererPath(path);
    runHighQuality([](HQOutputForm &f) { f.OKButton()->click(); });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(path)) << messages.shown[0].text.toStdString();
    EXPECT_FALSE(toldFinished());
    // A renderer that does not start must not leave the user with a minimised window.
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(program.statesSet, (std::vector<int>{HighQualityImage::RenderState, 0}));
}

// The generator makes the case names part of the test names, so they have to be unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(, HqBrokenRenderer,
                         testing::Values(BrokenRenderer{"Missing", false}, BrokenRenderer{"NotAProgram", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two uses of one command: a new file without rendering, then an existing file with overwriting
// confirmed and rendering on. The first must leave no renderer arguments, or the second could not
// be judged by them.
TEST_F(HqCommand, OutputRenderWritesTheChosenFileAndRendersItAtThePanesSizeWhenAsked)
{
    const QString written = dir.filePath(QStringLiteral("plain.qrb"));
    dialogs.renderFileAnswers = {RenderFileDialogChoice{written, false}};
    command->OutputRender_Click();
    // Reading the snapshot back checks that the file is complete enough to parse, not only that it
    // exists.
    EXPECT_TRUE(qv::readRaytraceSnapshot(written).has_value());
    EXPECT_TRUE(rendererArguments().isEmpty());
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("レンダリングファイル出力を終了しました"));

    const QString rendered = dir.filePath(QStringLiteral("rendered.qrb"));
    {
        QFile old(rendered);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    dialogs.renderFileAnswers = {RenderFileDialogChoice{rendered, true}};
    messages.answers = {MessagePresenter::Answer::Yes};
    command->OutputRender_Click();
    EXPECT_TRUE(qv::readRaytraceSnapshot(rendered).has_value()) << "Yes replaces the old file";
    // No size dialog is involved here, so the pane's 1000 x 750 reaches the renderer without the
    // 800 x 600 limit. The renderer also gets the chosen file itself, not one in the temp folder.
    EXPECT_EQ(rendererArguments(), (QStringList{rendered, QStringLiteral("-w"), QStringLiteral("1000"),
                                                QStringLiteral("-h"), QStringLiteral("750")}));
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("レンダリングを終了しました"));
    EXPECT_EQ(externalBusy, 0);
}

} // namespace
