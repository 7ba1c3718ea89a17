#pragma once
// Movie files: frames handed over in memory, written as Motion JPEG in an
// AVI file through FFmpeg (libavformat, libavcodec, libswscale), which lives
// in the module soraberuta-movie, loaded on the first movie. Every frame is a
// whole picture (no frame depends on another), so a movie closed after k
// frames plays those k frames. A frame is converted and encoded on a thread
// of its own while the caller makes the next one.

#include "platform/movie_encoder.h"

#include <QStringList>

#include <future>
#include <memory>

namespace qv {

/// One movie being written. Open, append frames in order, close. Frames are
/// numbered from 0 and shown 1/rate seconds each. A writer that goes away
/// while open closes its movie. Nothing here throws; every FFmpeg object is
/// freed on every path.
class MovieWriter {
public:
    /// Frame sizes and rates the writer accepts.
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxFrameRate = 120;

    MovieWriter();
    ~MovieWriter();
    MovieWriter(const MovieWriter &) = delete;
    MovieWriter &operator=(const MovieWriter &) = delete;

    /// Creates (or truncates) `path` as an AVI movie of `size` (1 to
    /// kMaxSide pixels a side; odd sides are fine) at `frameRate` (1 to
    /// kMaxFrameRate) frames per second. Fails when a movie is already open
    /// here, for a size or rate outside those ranges, when the file cannot
    /// be created and when the movie module cannot be loaded; a file it
    /// created and could not start is removed.
    MovieResult open(const QString &path, QSize size, int frameRate);

    /// Appends `frame` as the next frame. The frame must have the movie's
    /// size: a frame of another size is refused (not scaled), so that a movie
    /// never shows a stretched picture; the caller renders at the movie's
    /// size. Any pixel format; alpha is ignored. Fails, and the movie stays
    /// as it was, when none is open, the frame is null or of another size.
    /// The frame is taken as it is now (the caller may change its image at
    /// once) and encoded while the caller goes on; this call first waits for
    /// the frame before it. A failed encode or file write of that frame is
    /// reported here (or by close()) and this frame is not taken: the movie
    /// stays open, so that closing it keeps the frames written before.
    MovieResult writeFrame(const QImage &frame);

    /// Finishes the movie (the file's index and trailer) and closes the file.
    /// Fails when none is open or the file could not be finished; the writer
    /// is closed afterwards either way and may open another movie.
    MovieResult close();

    bool isOpen() const { return m_encoder != nullptr; }
    /// Frames taken by the open (or last) movie.
    int frameCount() const { return m_frames; }
    /// The open movie's frame size; empty when none is open.
    QSize frameSize() const { return m_encoder ? m_size : QSize(); }

    /// Where the movie module is looked for: $SORABERUTA_MOVIE_MODULE when
    /// set, then lib/soraberuta beside the program's folder (the installed
    /// layout and the build's), then the build's own lib/soraberuta.
    static QStringList modulePaths();

private:
    /// Waits for the frame being encoded; its result (success when none).
    MovieResult finishEncoding();

    std::unique_ptr<MovieEncoder> m_encoder;
    std::future<MovieResult> m_encoding; ///< the frame being encoded, if any
    QSize m_size;
    int m_frames = 0;
};

} // namespace qv
