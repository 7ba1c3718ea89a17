// The movie command on its own, with the engine's own walk paths, actions,
// sensors, off-screen drawing and movie writer, the movie read back by
// ffprobe: the frame count and the frames' times, the actions and sensors
// following the movie's time rather than the wall clock, Esc ending the
// movie after the frame in hand, the settings dialog's offer, every way a
// recording can fail leaving the chosen file as it was, the mode the movie
// takes and the clean-up of what killed recordings left.

#include "output_fakes.h"

#include "holding_process.h"
#include "movie_probe.h"
#include "part_named.h"

#include "core/basics/held_temporary.h"
#include "engine.h"
#include "output/movie_progress_window.h"
#include "output/movie_recording.h"
#include "output/movie_settings_dialog.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace output_test {
namespace {

using sora::MovieRecording;

struct CountCase {
    const char *name;
    float start, end;
    int rate, frames;
};

class MovieFrameCountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(MovieFrameCountTable, IsTheRangeTimesTheRateRoundedHalfToEven)
{
    const CountCase &c = GetParam();
    EXPECT_EQ(MovieRecording::frameCount(c.start, c.end, c.rate), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Ranges, MovieFrameCountTable,
                         ::testing::Values(CountCase{"StartIsEnd", 1.5f, 1.5f, 15, 0},
                                           CountCase{"HalfDownToEven", 0, 0.5f, 5, 2},   // 2.5
                                           CountCase{"HalfUpToEven", 0, 0.5f, 7, 4},     // 3.5
                                           CountCase{"TenSeconds", 0, 10, 15, 150},
                                           CountCase{"TenthsCountExactly", 1.2f, 3.3f, 15, 32}, // 31.5
                                           CountCase{"HalfFrameToZero", 0, 0.1f, 5, 0},  // 0.5
                                           CountCase{"Reversed", 2, 1, 15, 0}),
                         [](const ::testing::TestParamInfo<CountCase> &i) { return std::string(i.param.name); });

TEST(MovieFrameTime, IsTheStartPlusTheFrameOverTheRate)
{
    EXPECT_DOUBLE_EQ(MovieRecording::frameTime(0, 7, 4), 4.0 / 7.0); // after the end of 0..0.5
    EXPECT_DOUBLE_EQ(MovieRecording::frameTime(0, 15, 150), 10.0);
    EXPECT_DOUBLE_EQ(MovieRecording::frameTime(1.5f, 5, 2), 1.9);
}

/// A scene of a 2-second walk path "通路" from y = -10 m to -5 m, a box whose
/// action (type 3, 0.9 s) the path starts at 0.5 s, and a hidden lamp that a
/// sensor around y = -6 m shows; a second path of 3.5 s.
const char kScene[] = R"(qrs 1
unit m
part 箱 as box
location 3 0 0
action 3
action-key 0
action-key 0.9 location 0 0 2
shape cuboid 箱
part 照明 as lamp
location 0 -3 2
hide
shape sphere 電球
sensor 入口 centre 0 -6 1 size 4 2 4 event 2 target lamp
path 通路
key eye 0 -10 1 direction 0 1 0 time 2
key eye 0 -5 1 direction 0 1 0
path-action 0.5 part box
path 二本目
key eye 0 -10 1 direction 0 1 0 time 3.5
key eye 0 -5 1 direction 0 1 0
)";

/// A writer that refuses to open, or to take frame `failAt`.
class FailingSink : public sora::MovieSink {
public:
    bool open(const QString &, QSize, int) override { return !refuseOpen; }
    bool write(const QImage &, int frameNumber) override { return frameNumber != failAt; }
    bool close() override
    {
        ++closes;
        return true;
    }
    /// As the movie writer words a full disk: the library's text of the system's error.
    QString failure() const override { return QStringLiteral("writing a frame: ") + QString::fromLocal8Bit(std::strerror(ENOSPC)); }
    bool refuseOpen = false;
    int failAt = -1;
    int closes = 0;
};

class MovieRecordingCommand : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        qv::engine().reset();
        const QString script = temp.filePath(QStringLiteral("scene.qrs"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kScene);
        file.close();
        ASSERT_EQ(Qvi_LoadScript(-1, script, 0), 0);
        box = test::PartNamed(QStringLiteral("箱"));
        lamp = test::PartNamed(QStringLiteral("照明"));
        ASSERT_GT(box, 0);
        ASSERT_GT(lamp, 0);
        QString name;
        path = Qvi_GetViewNameTop(2, name);
        ASSERT_EQ(name, QStringLiteral("通路"));
        program.state = 1;
        program.viewRequests.paneSize = QSize(320, 240); // the frame size offered
        recording.setFrameObserver([this](int k, double t, const QImage &frame) {
            times.push_back(t);
            sizes.push_back(frame.size());
            actionStatus.push_back(Qvi_GetActionStatus(box));
            int shown = -1;
            Qvi_GetPartsDisp(lamp, shown);
            lampShown.push_back(shown);
            if (onFrame)
                onFrame(k);
        });
    }
    void TearDown() override { qv::engine().reset(); }


    /// The dialog's answer: the path "通路" from `start` to `end` tenths.
    void choose(const QString &target, int start = 0, int end = 20, int rate = 5, QSize size = {64, 48})
    {
        sora::MovieSaveDialogChoice c;
        c.path = target;
        c.pathHandle = path;
        c.startTenths = start;
        c.endTenths = end;
        c.frameRate = rate;
        c.width = size.width();
        c.height = size.height();
        dialogs.movieAnswers.push_back(c);
    }

    QByteArray contents(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList folderEntries() const { return QDir(files.path()).entryList(QDir::Files | QDir::Hidden); }
    bool noticeShown(const QString &text) const
    {
        for (const auto &m : messages.shown)
            if (m.text == text)
                return true;
        return false;
    }
    /// The box of the last message, if any.
    std::optional<RecordingPresenter::Shown> lastMessage() const
    {
        if (messages.shown.empty())
            return std::nullopt;
        return messages.shown.back();
    }

    ScriptedDialogs dialogs;
    sora::MovieSettingsDialog dialog{dialogs, messages, state};
    int viewRestores = 0;
    MovieRecording recording{environment(), dialog, sora::MovieRecordingHooks{[this] { ++viewRestores; }}};
    int box = -1, lamp = -1, path = -1;
    std::vector<double> times;
    std::vector<QSize> sizes;
    std::vector<int> actionStatus, lampShown;
    std::function<void(int)> onFrame;
};

TEST_F(MovieRecordingCommand, WithoutAWalkPathItSaysSoAndShowsNoDialog)
{
    qv::engine().reset();
    recording.AVIOutputMenu_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("軌跡が定義されていないので、ビデオ出力できません。"));
    EXPECT_EQ(messages.shown[0].icon, sora::MessagePresenter::Icon::Critical);
    EXPECT_TRUE(dialogs.movieRequests.empty());
    EXPECT_EQ(program.statesSet, (std::vector<int>{10, 1}));
}

TEST_F(MovieRecordingCommand, TheDialogOffersTheFirstPathOverItsWholeLength)
{
    recording.AVIOutputMenu_Click(); // cancelled
    ASSERT_EQ(dialogs.movieRequests.size(), 1u);
    const sora::MovieSaveDialogRequest &r = dialogs.movieRequests[0];
    EXPECT_EQ(r.title, QStringLiteral("AVIファイル出力"));
    EXPECT_EQ(r.folder, files.path());
    ASSERT_EQ(r.paths.size(), 2u);
    EXPECT_EQ(r.paths[0].name, QStringLiteral("通路"));
    EXPECT_EQ(r.paths[0].durationTenths, 20);
    EXPECT_EQ(r.paths[1].durationTenths, 35);
    EXPECT_EQ(r.pathIndex, 0);
    EXPECT_EQ(r.startTenths, 0);
    EXPECT_EQ(r.endTenths, 20); // the chosen path's, not the last one's
    EXPECT_EQ(r.frameRate, 15);
    EXPECT_EQ(QSize(r.width, r.height), QSize(320, 240));
    EXPECT_EQ(program.statesSet, (std::vector<int>{10, 1}));
    EXPECT_EQ(program.viewRequests.count(QStringLiteral("Viw_SaveCurrentView")), 0);
}

TEST_F(MovieRecordingCommand, EveryFrameShowsItsOwnTimeWithTheActionsAndSensorsOfThatTime)
{
    const QString target = file(QStringLiteral("歩く.avi"));
    choose(target);
    recording.AVIOutputMenu_Click();

    // N = 2 s x 5 = 10: frames 0..10, each once, at k / 5 seconds.
    ASSERT_EQ(times.size(), 11u);
    for (size_t k = 0; k < times.size(); ++k) {
        EXPECT_DOUBLE_EQ(times[k], double(k) / 5) << "frame " << k;
        EXPECT_EQ(sizes[k], QSize(64, 48));
    }
    // The box's action starts at the first frame past 0.5 s (0.6 s) and,
    // running 0.9 s of movie time, has ended by the frame at 1.6 s, however
    // long the frames took to make.
    EXPECT_EQ(actionStatus, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2}));
    // The eye enters the sensor's box (y from -7 m) at 1.2 s: the lamp shows from then on.
    EXPECT_EQ(lampShown, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));

    const QJsonObject stream = test::ProbeMovie(target);
    ASSERT_FALSE(stream.isEmpty()) << "ffprobe cannot read the movie";
    EXPECT_EQ(stream["codec_name"].toString(), "mjpeg");
    EXPECT_EQ(stream["width"].toInt(), 64);
    EXPECT_EQ(stream["height"].toInt(), 48);
    EXPECT_EQ(stream["nb_read_frames"].toString(), "11");
    EXPECT_EQ(stream["r_frame_rate"].toString(), "5/1");

    // The scene and the program as they were; nothing left beside the movie.
    EXPECT_EQ(Qvi_GetActionStatus(box), 0);
    int shown = -1;
    Qvi_GetPartsDisp(lamp, shown);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(program.viewRequests.count(QStringLiteral("Viw_SaveCurrentView")), 1);
    EXPECT_EQ(viewRestores, 1);
    EXPECT_EQ(program.statesSet, (std::vector<int>{10, 1}));
    EXPECT_EQ(program.timerRequests.fastRuns, 0);
    EXPECT_EQ(externalBusy, 0);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("歩く.avi")});
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->text, QStringLiteral("ビデオ出力が終了しました。"));
    EXPECT_EQ(lastMessage()->icon, sora::MessagePresenter::Icon::Information);
    EXPECT_EQ(program.statusMessages.last(), QStringLiteral("ビデオ出力が終了しました。"));
    EXPECT_TRUE(program.statusMessages.contains(
        QStringLiteral("ビデオ出力中 [") + target + QStringLiteral("] 3/10フレーム   (ESC で中断)")));
}

TEST_F(MovieRecordingCommand, EscEndsAPlayableMovieAfterTheFrameInHandAndReplacesTheOldFile)
{
    const QString target = file(QStringLiteral("walk.avi"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old movie");
    }
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes); // 上書きしますか？
    choose(target);
    onFrame = [this](int k) {
        ASSERT_NE(recording.progressWindow(), nullptr);
        EXPECT_TRUE(recording.progressWindow()->isVisible());
        if (k == 3)
            QTest::keyClick(recording.progressWindow(), Qt::Key_Escape);
    };
    recording.AVIOutputMenu_Click();

    EXPECT_EQ(times.size(), 4u);
    const QJsonObject stream = test::ProbeMovie(target);
    ASSERT_FALSE(stream.isEmpty()) << "ffprobe cannot read the shorter movie";
    EXPECT_EQ(stream["nb_read_frames"].toString(), "4");
    EXPECT_TRUE(noticeShown(QStringLiteral("ビデオ出力が終了しました。")));
    EXPECT_EQ(recording.progressWindow(), nullptr);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("walk.avi")});
}

TEST_F(MovieRecordingCommand, TheStopButtonEndsTheMovieAsEscDoes)
{
    const QString target = file(QStringLiteral("walk.avi"));
    choose(target);
    onFrame = [this](int k) {
        if (k == 0)
            recording.progressWindow()->stopButton()->click();
    };
    recording.AVIOutputMenu_Click();
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(test::ProbeMovie(target)["nb_read_frames"].toString(), "1");
}

struct FailureCase {
    const char *name;
    bool refuseOpen;
    int failAt;
    const char *says;
};

class MovieFailureTable : public MovieRecordingCommand, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MovieFailureTable, KeepsTheOldFileAndSaysWhy)
{
    const QString target = file(QStringLiteral("walk.avi"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old movie");
    }
    FailingSink sink;
    sink.refuseOpen = GetParam().refuseOpen;
    sink.failAt = GetParam().failAt;
    recording.setSink(&sink);
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes);
    choose(target);
    recording.AVIOutputMenu_Click();

    EXPECT_EQ(contents(target), QByteArray("old movie"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("walk.avi")}); // no staging file left
    EXPECT_EQ(sink.closes, 1);
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(lastMessage()->icon, sora::MessagePresenter::Icon::Warning);
    EXPECT_TRUE(lastMessage()->text.contains(QString::fromUtf8(GetParam().says))) << lastMessage()->text.toStdString();
    EXPECT_TRUE(lastMessage()->text.endsWith(QStringLiteral("\nディスクの空き容量が足りません。"))) << "the reason in the user's words";
    EXPECT_FALSE(lastMessage()->text.contains(QStringLiteral("writing"))) << "not the writer's own English";
    EXPECT_FALSE(noticeShown(QStringLiteral("ビデオ出力が終了しました。")));
    EXPECT_EQ(viewRestores, 1);
    EXPECT_EQ(program.statesSet, (std::vector<int>{10, 1}));
}

INSTANTIATE_TEST_SUITE_P(Failures, MovieFailureTable,
                         ::testing::Values(FailureCase{"OpenRefused", true, -1, "ビデオ出力を始められませんでした。"},
                                           FailureCase{"FirstFrame", false, 0, "フレーム 0 を書き込めませんでした。"},
                                           FailureCase{"LaterFrame", false, 4, "フレーム 4 を書き込めませんでした。"}),
                         [](const ::testing::TestParamInfo<FailureCase> &i) { return std::string(i.param.name); });

TEST_F(MovieRecordingCommand, AMovieThatCannotTakeTheNameIsKeptAndNamed)
{
    // A folder comes to stand where the movie is to go while it is made:
    // the finished movie cannot take its name, and stays where it was made.
    const QString target = file(QStringLiteral("walk.avi"));
    onFrame = [this](int k) {
        if (k == 0) {
            ASSERT_TRUE(QDir(files.path()).mkpath(QStringLiteral("walk.avi/inside")));
        }
    };
    choose(target, 0, 4);
    recording.AVIOutputMenu_Click();

    const QStringList staged = folderEntries();
    ASSERT_EQ(staged.size(), 1);
    const QString kept = files.filePath(staged[0]);
    ASSERT_TRUE(lastMessage());
    EXPECT_TRUE(lastMessage()->text.contains(kept)) << lastMessage()->text.toStdString();
    EXPECT_FALSE(noticeShown(QStringLiteral("ビデオ出力が終了しました。")));
    EXPECT_EQ(test::ProbeMovie(kept)["nb_read_frames"].toString(), "3");

    // What the user was told is kept is no leftover of a killed recording:
    // the next recording into the folder leaves it.
    EXPECT_FALSE(MovieRecording::stagingName().match(staged[0]).hasMatch()) << staged[0].toStdString();
    onFrame = {};
    choose(file(QStringLiteral("next.avi")), 0, 4);
    recording.AVIOutputMenu_Click();
    EXPECT_EQ(test::ProbeMovie(kept)["nb_read_frames"].toString(), "3");
}

/// The umask of the process for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_saved;
};

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(MovieRecordingCommand, ANewMovieTakesTheModeTheUsersUmaskGives)
{
    struct Case {
        mode_t umask, mode;
    };
    for (const Case c : {Case{022, 0644}, Case{027, 0640}, Case{002, 0664}}) {
        SCOPED_TRACE(c.umask);
        const Umask mask(c.umask);
        const QString target = file(QStringLiteral("歩く-%1.avi").arg(c.umask, 3, 8, QLatin1Char('0')));
        choose(target, 0, 4);
        recording.AVIOutputMenu_Click();
        EXPECT_EQ(test::ProbeMovie(target)["nb_read_frames"].toString(), "3") << "ffprobe reads the movie";
        EXPECT_EQ(modeOf(target), c.mode);
    }
}

TEST_F(MovieRecordingCommand, AReplacedMovieKeepsTheModeOfTheFileItReplaces)
{
    const Umask mask(022);
    const QString target = file(QStringLiteral("walk.avi"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old movie");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes); // 上書きしますか？
    choose(target, 0, 4);
    recording.AVIOutputMenu_Click();
    EXPECT_EQ(test::ProbeMovie(target)["nb_read_frames"].toString(), "3");
    EXPECT_EQ(modeOf(target), mode_t(0640));
}

TEST_F(MovieRecordingCommand, TheNextRecordingIntoAFolderDeletesWhatKilledRecordingsLeft)
{
    const auto put = [this](const char *name) {
        const QString path = file(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        return path;
    };
    // Two recordings killed half-way, one still running in another instance,
    // and files of other names.
    put("~tsyavi-Ab12Cd.avi");
    put("~tsyavi-ZZ9999.avi");
    sora::test::HoldingProcess running(put("~tsyavi-Run123.avi"));
    for (const char *other : {"~tsyavi-AB.avi", "tsyavi-Ab12Cd.avi", "~tsyavi-Ab12Cd.avi.bak", "notes.avi"})
        put(other);

    const QString target = file(QStringLiteral("walk.avi"));
    choose(target, 0, 4);
    // Another recording's clean-up meanwhile takes neither this one's file
    // nor the one still running.
    int cleanedMeanwhile = -1;
    onFrame = [&](int k) {
        if (k == 1)
            cleanedMeanwhile = sora::RemoveLeftoverTemporaries(files.path(), MovieRecording::stagingName());
    };
    recording.AVIOutputMenu_Click();
    EXPECT_EQ(cleanedMeanwhile, 0);
    EXPECT_EQ(test::ProbeMovie(target)["nb_read_frames"].toString(), "3");
    QStringList left = folderEntries();
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("notes.avi"), QStringLiteral("tsyavi-Ab12Cd.avi"),
                                 QStringLiteral("walk.avi"), QStringLiteral("~tsyavi-AB.avi"),
                                 QStringLiteral("~tsyavi-Ab12Cd.avi.bak"), QStringLiteral("~tsyavi-Run123.avi")}));
    EXPECT_TRUE(MovieRecording::stagingName().match(QStringLiteral("~tsyavi-Run123.avi")).hasMatch());
}

TEST_F(MovieRecordingCommand, AReadOnlyOrKeptFileSendsTheUserBackToTheDialog)
{
    const QString readOnly = file(QStringLiteral("ro.avi"));
    const QString kept = file(QStringLiteral("kept.avi"));
    for (const QString &name : {readOnly, kept}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    choose(readOnly, 0, 20, 5, {100, 80});
    choose(kept);
    messages.answers.push_back(sora::MessagePresenter::Answer::No); // 上書きしますか？ No
    recording.AVIOutputMenu_Click();                               // the third dialog is cancelled

    ASSERT_EQ(dialogs.movieRequests.size(), 3u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("「") + readOnly + QStringLiteral("」は、\n読み取り専用ファイルのため保存ができません。"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("同名ファイルが存在します。上書きしますか？"));
    EXPECT_EQ(messages.shown[1].buttons, sora::MessagePresenter::Buttons::YesNoDefaultNo);
    // The size chosen before is offered again.
    EXPECT_EQ(QSize(dialogs.movieRequests[1].width, dialogs.movieRequests[1].height), QSize(100, 80));
    EXPECT_EQ(contents(readOnly), QByteArray("old"));
    EXPECT_EQ(contents(kept), QByteArray("old"));
    EXPECT_TRUE(times.empty());
}

TEST_F(MovieRecordingCommand, FromTheWalkThroughTheTimerRunsFastAgain)
{
    program.state = 15;
    recording.AVIOutputMenu_Click(); // cancelled
    EXPECT_EQ(program.statesSet, (std::vector<int>{10, 15}));
    EXPECT_EQ(program.timerRequests.fastRuns, 1);
}

TEST_F(MovieRecordingCommand, WithoutThePerspectivePaneNothingChanges)
{
    panes.drawable[3] = false;
    recording.AVIOutputMenu_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("パース図が表示されていないのでビデオ出力できません。"));
    EXPECT_TRUE(program.statesSet.empty());
    EXPECT_TRUE(dialogs.movieRequests.empty());
}

} // namespace
} // namespace output_test
