#pragma once
// The walk-through menu's AVIファイル出力 (AVIOutputMenu) and the walk
// palette's video button: a walk path recorded into an AVI movie. Frame k
// shows the path at start + k / rate seconds, as play-back shows it: the
// path's camera, the part actions the path fires and the sensors the moving
// eye reaches, with the engine's clock following the movie's time, so the
// movie does not depend on how fast the machine draws. Every frame is the
// perspective view drawn off-screen at exactly the movie's size.
//
// The frames are made one by one from the event loop under a small modal
// progress window; 中断 or Esc ends the movie after the frame in progress,
// which then holds the frames made so far. The movie is written into a file
// of its own beside the chosen one ("~tsyavi-XXXXXX.avi", held while it is
// written) and takes the chosen name, with the mode of a new file of the
// user's, only when it is complete, so a failed recording leaves the old file
// as it was. Such files that a recording killed half-way left behind go at
// the next recording into the same folder. The current view, the part
// actions and the program state come back afterwards.

#include "output/movie_settings_dialog.h"
#include "output/output_environment.h"

#include <QImage>
#include <QRegularExpression>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace sora {

class MovieProgressWindow;

/// Where the frames go: the engine's movie writer, or a test's.
class MovieSink {
public:
    virtual ~MovieSink() = default;
    virtual bool open(const QString &path, QSize size, int frameRate) = 0;
    virtual bool write(const QImage &frame, int frameNumber) = 0;
    /// Finishes the movie; false when it could not be finished.
    virtual bool close() = 0;
    /// Why the last call failed.
    virtual QString failure() const = 0;
};

/// What the recording asks of the rest of the program. An empty member does nothing.
struct MovieRecordingHooks {
    /// Viw_RestoreCurrentView: the view the recording saved comes back.
    std::function<void()> Viw_RestoreCurrentView;
};

class MovieRecording {
public:
    /// Draws the perspective view at a size; null when it cannot.
    using Render = std::function<QImage(QSize size)>;
    /// Told after each frame is written: its number, time and picture.
    using FrameObserver = std::function<void(int frameNumber, double time, const QImage &frame)>;

    /// None is owned; all must outlive the object.
    MovieRecording(const OutputEnvironment &environment, MovieSettingsDialog &dialog, MovieRecordingHooks hooks);
    ~MovieRecording();

    /// AVIOutputMenu_Click: the whole command, from the settings dialog to
    /// the restored program.
    void AVIOutputMenu_Click();

    /// The frame count N of a recording (frames 0 to N are made): the time
    /// range in tenths of a second times the rate, to the nearest whole
    /// number, halves to the even one; 0 for an empty or reversed range.
    static int frameCount(float startTime, float endTime, int frameRate);
    /// The time of frame k, seconds.
    static double frameTime(float startTime, int frameRate, int frameNumber);

    static QString finishedText();
    /// The names of the files movies are made in before they take their own.
    static const QRegularExpression &stagingName();
    static QString progressText(const QString &fileName, int frame, int frameCount);

    /// Test seams: the writer (null: the engine's), the drawing (empty: the
    /// engine's perspective pane) and a look at each frame.
    void setSink(MovieSink *sink) { m_testSink = sink; }
    void setRender(Render render) { m_render = std::move(render); }
    void setFrameObserver(FrameObserver observer) { m_observer = std::move(observer); }
    /// The progress window while a recording runs, else null.
    MovieProgressWindow *progressWindow() const { return m_progress.get(); }

private:
    enum class Outcome { Written, Failed };
    /// Asks for the settings until a file may be written; false when cancelled.
    bool chooseSettings(MovieSettings &settings);
    /// Records into a new file beside the chosen one and gives it the chosen name.
    Outcome record(const MovieSettings &settings);
    /// Makes frames 0..last into `sink`; false, with `error` set, when one failed.
    bool makeFrames(const MovieSettings &settings, MovieSink &sink, QString &error);
    /// Makes frame k of frames 0..last at time t.
    bool makeFrame(const MovieSettings &settings, MovieSink &sink, int k, double t, int last, QString &error);
    void showError(const QString &text) const;

    OutputEnvironment m_env;
    MovieSettingsDialog &m_dialog;
    MovieRecordingHooks m_hooks;
    MovieSink *m_testSink = nullptr;
    Render m_render;
    FrameObserver m_observer;
    std::unique_ptr<MovieProgressWindow> m_progress;
    bool m_running = false;
};

} // namespace sora
