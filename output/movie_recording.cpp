#include "output/movie_recording.h"
#include "core/basics/file_error_text.h"
#include "core/lifecycle/timer_requests.h"
#include "core/start/program_numbers.h"

#include "core/basics/held_temporary.h"
#include "core/basics/message_presenter.h"
#include "core/basics/new_file_mode.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "output/external_busy_hold.h"
#include "output/movie_progress_window.h"
#include "output/output_file.h"
#include "output/pane_capture.h"

#include "qvi.h"
#include "core/start/view_requests.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace sora {

namespace {

/// The engine's movie writer.
class EngineMovieSink : public MovieSink {
public:
    bool open(const QString &path, QSize size, int frameRate) override
    {
        return Qvi_InitAVIRecording(path, size.width(), size.height(), frameRate) == 0;
    }
    bool write(const QImage &frame, int frameNumber) override { return Qvi_WriteAVIFrame(frame, frameNumber) == 0; }
    bool close() override { return Qvi_TerminateAVIRecording() == 0; }
    QString failure() const override
    {
        QString message;
        Qvi_GetAVIRecordingMessage(message);
        return message;
    }
};

/// The engine's clock follows the movie's time while the object lives, so
/// that the part actions move by the frames' times, not by the wall clock.
class MovieClock {
public:
    MovieClock()
    {
        Qvi_GetCurrentTime(m_base);
        qv::setClock([this] { return m_base + m_time; });
    }
    ~MovieClock() { qv::setClock({}); }
    MovieClock(const MovieClock &) = delete;
    MovieClock &operator=(const MovieClock &) = delete;

    /// The movie's time of the frame in hand, taken as the engine's frame time.
    void setTime(double seconds)
    {
        m_time = seconds;
        Qvi_SetCurrentTime();
    }

private:
    double m_base = 0;
    double m_time = 0;
};

/// A new file of a name of its own in `folder` for the movie while it is
/// made; empty, with `error` set, when none can be made there.
QString newStagingFile(const QString &folder, QString &error)
{
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("~tsyavi-XXXXXX.avi")));
    file.setAutoRemove(false);
    if (!file.open()) {
        error = FileDeviceErrorReason(file);
        return QString();
    }
    return file.fileName();
}

/// Gives `staging` the name `target` in one step, replacing what is there.
bool renameOver(const QString &staging, const QString &target, QString &error)
{
    if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    error = SystemErrorReason(errno);
    return false;
}

/// Gives a finished movie that could not take its name one of its own beside
/// it, outside the names of recordings in progress, so that no later
/// recording's clean-up takes it; `staging` itself when that fails too.
QString keepUnderOwnName(const QString &staging, const QString &target)
{
    const QFileInfo wanted(target);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir folder = QFileInfo(staging).dir();
    for (int n = 0; n < 100; ++n) {
        const QString kept = folder.filePath(wanted.completeBaseName() + QStringLiteral("-録画-") + stamp
                                             + (n ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".avi"));
        // QFile::rename never replaces a file that is there.
        if (QFile::rename(staging, kept))
            return kept;
        if (!QFileInfo::exists(kept))
            break;
    }
    return staging;
}

} // namespace

MovieRecording::MovieRecording(const OutputEnvironment &environment, MovieSettingsDialog &dialog,
                               MovieRecordingHooks hooks)
    : m_env(environment), m_dialog(dialog), m_hooks(std::move(hooks))
{
}

MovieRecording::~MovieRecording() = default;

int MovieRecording::frameCount(float startTime, float endTime, int frameRate)
{
    if (frameRate <= 0 || !std::isfinite(startTime) || !std::isfinite(endTime))
        return 0;
    // The dialog works in tenths of a second: count in them, exactly.
    const long long span = std::llround(double(endTime) * 10) - std::llround(double(startTime) * 10);
    if (span <= 0)
        return 0;
    const long long scaled = span * frameRate;
    long long n = scaled / 10;
    const long long rest = scaled % 10;
    if (rest > 5 || (rest == 5 && n % 2 != 0))
        ++n;
    return int(n);
}

double MovieRecording::frameTime(float startTime, int frameRate, int frameNumber)
{
    return double(startTime) + double(frameNumber) / double(frameRate);
}

const QRegularExpression &MovieRecording::stagingName()
{
    static const QRegularExpression name(QStringLiteral("^~tsyavi-[A-Za-z0-9]{6}\\.avi$"));
    return name;
}

QString MovieRecording::finishedText() { return QStringLiteral("ビデオ出力が終了しました。"); }

QString MovieRecording::progressText(const QString &fileName, int frame, int frameCount)
{
    return QStringLiteral("ビデオ出力中 [") + fileName + QStringLiteral("] ") + QString::number(frame) + u'/'
           + QString::number(frameCount) + QStringLiteral("フレーム   (ESC で中断)");
}

void MovieRecording::showError(const QString &text) const
{
    m_env.messages.show(m_env.productTitle, text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void MovieRecording::AVIOutputMenu_Click()
{
    if (m_running)
        return;
    const int savedState = m_env.program.programState();
    if (!m_env.panes.IsPaneDrawable(PerspectivePane)) {
        m_env.messages.show(QStringLiteral("確認"),
                            QStringLiteral("パース図が表示されていないのでビデオ出力できません。"),
                            MessagePresenter::Icon::Critical, MessagePresenter::Buttons::Ok);
        return;
    }
    m_running = true;
    m_env.program.SetProgramState(MovieOutputState);
    m_env.program.ShowCommandHelp(QStringLiteral("AviOutput"));
    m_env.program.Prt_Deselect();

    MovieSettings settings;
    // The perspective pane's size is the frame size offered.
    const QSize pane = m_env.program.views().perspectivePaneSize();
    settings.width = pane.width();
    settings.height = pane.height();
    if (chooseSettings(settings)) {
        ExternalBusyHold hold(m_env.externalBusy);
        m_env.program.views().Viw_SaveCurrentView();
        const Outcome outcome = record(settings);
        // The scene as it was: no action left running, the parts that the
        // sensors showed or hid back as they were (the walk-through puts
        // them back itself when it ends), and the view of before.
        Qvi_StopAction(0);
        if (savedState != WalkThroughState)
            Qvi_SetPartsDisp(-1, -1);
        if (m_hooks.Viw_RestoreCurrentView)
            m_hooks.Viw_RestoreCurrentView();
        m_env.program.RefreshPane(PerspectivePane);
        m_env.program.ShowStatusMessage(outcome == Outcome::Written ? finishedText() : QString());
    }
    m_env.program.SetProgramState(savedState);
    if (savedState == WalkThroughState)
        m_env.program.timer().runTimerFast();
    m_running = false;
}

bool MovieRecording::chooseSettings(MovieSettings &settings)
{
    for (;;) {
        if (!m_dialog.Etc_SelectAviSaveFile(m_env.owner, settings))
            return false;
        const OutputTarget target = outputTargetState(settings.fileName);
        if (target == OutputTarget::Missing)
            return true;
        if (target == OutputTarget::ReadOnly) {
            m_env.messages.show(m_env.productTitle,
                                QStringLiteral("「") + settings.fileName + QStringLiteral("」は、\n")
                                    + QStringLiteral("読み取り専用ファイルのため保存ができません。"),
                                MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
            continue;
        }
        if (m_env.messages.show(QStringLiteral("確認"), QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                                MessagePresenter::Icon::Warning, MessagePresenter::Buttons::YesNoDefaultNo)
            == MessagePresenter::Answer::Yes)
            return true;
    }
}

MovieRecording::Outcome MovieRecording::record(const MovieSettings &settings)
{
    EngineMovieSink engineSink;
    MovieSink &sink = m_testSink ? *m_testSink : engineSink;
    QString error;
    const QString folder = QFileInfo(settings.fileName).absolutePath();
    RemoveLeftoverTemporaries(folder, stagingName());
    const QString staging = newStagingFile(folder, error);
    // Held while the movie is made, so that no other recording's clean-up takes it.
    const HeldTemporary hold(staging);
    if (staging.isEmpty() || !hold.held()) {
        if (!staging.isEmpty()) {
            QFile::remove(staging);
            error = QStringLiteral("作業ファイル「%1」を確保できませんでした。").arg(QFileInfo(staging).fileName());
        }
        showError(QStringLiteral("ビデオファイルを作成できませんでした。\n") + error);
        return Outcome::Failed;
    }
    if (!sink.open(staging, QSize(settings.width, settings.height), settings.frameRate)) {
        const QString reason = SystemErrorReasonIn(sink.failure());
        sink.close();
        QFile::remove(staging);
        showError(QStringLiteral("ビデオ出力を始められませんでした。\n") + reason);
        return Outcome::Failed;
    }
    const bool made = makeFrames(settings, sink, error);
    const bool closed = sink.close();
    if (!made || !closed) {
        if (made)
            error = QStringLiteral("ビデオファイルを仕上げられませんでした。\n") + SystemErrorReasonIn(sink.failure());
        QFile::remove(staging);
        showError(error);
        return Outcome::Failed;
    }
    // The movie takes the mode of the file it replaces, or of a new file of the user's.
    const QFileInfo target(settings.fileName);
    QFile::setPermissions(staging, target.exists() ? target.permissions() : NewFilePermissions());
    if (!renameOver(staging, settings.fileName, error)) {
        const QString kept = keepUnderOwnName(staging, settings.fileName);
        showError(QStringLiteral("ビデオを「") + settings.fileName + QStringLiteral("」に保存できませんでした。\n")
                  + error + QStringLiteral("\n録画したビデオは「") + kept + QStringLiteral("」に残してあります。"));
        return Outcome::Failed;
    }
    m_env.messages.show(QStringLiteral("確認"), finishedText(), MessagePresenter::Icon::Information,
                        MessagePresenter::Buttons::Ok);
    return Outcome::Written;
}

bool MovieRecording::makeFrames(const MovieSettings &settings, MovieSink &sink, QString &error)
{
    const int last = frameCount(settings.startTime, settings.endTime, settings.frameRate);
    m_progress = std::make_unique<MovieProgressWindow>(settings.fileName, last, m_env.owner);
    m_progress->show();

    MovieClock clock;
    Qvi_SetupPathAction(settings.path);
    bool ok = true;
    int k = 0;
    QEventLoop loop;
    QTimer step;
    step.setInterval(0);
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        const double t = frameTime(settings.startTime, settings.frameRate, k);
        clock.setTime(t);
        ok = makeFrame(settings, sink, k, t, last, error);
        // 中断 and Esc end the movie after the frame in hand.
        if (!ok || k == last || m_progress->stopAsked()) {
            step.stop();
            loop.quit();
            return;
        }
        ++k;
    });
    step.start();
    loop.exec();
    m_progress.reset();
    return ok;
}

bool MovieRecording::makeFrame(const MovieSettings &settings, MovieSink &sink, int k, double t, int last,
                               QString &error)
{
    m_env.program.ShowStatusMessage(progressText(settings.fileName, k, last));
    Qvi_SetDisplayTime(settings.path, t);
    Vector3 eye{}, direction{};
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    if (Qvi_GetViewByTime(settings.path, t, eye, direction, angle, tilt, distance, name) == 0) {
        QString current = QStringLiteral("現在の視点");
        Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, current);
    }
    if (k == 0) {
        Qvi_CheckProfile(0, 1);
        Qvi_StopAction(0);
        Qvi_CheckSensor(m_env.state.g_CurrentLevel, eye, 1);
    } else {
        Qvi_CheckSensor(m_env.state.g_CurrentLevel, eye, 0);
    }
    Qvi_DealWithPathAction(settings.path, t);
    // The actions just started take their first pose.
    Qvi_SetCurrentTime();

    const QSize size(settings.width, settings.height);
    const QImage frame = m_render ? m_render(size) : Qvi_RenderPaneImage(PerspectivePane, size.width(), size.height());
    if (frame.isNull()) {
        error = QStringLiteral("フレーム %1 を描画できませんでした。").arg(k);
        return false;
    }
    if (!sink.write(frame, k)) {
        error = QStringLiteral("フレーム %1 を書き込めませんでした。\n").arg(k) + SystemErrorReasonIn(sink.failure());
        return false;
    }
    if (m_observer)
        m_observer(k, t, frame);
    m_progress->showFrame(k + 1, frame);
    return true;
}

} // namespace sora
