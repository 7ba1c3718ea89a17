#pragma once
// The encoding half of the movie writer, kept in a module of its own
// (soraberuta-movie) that is loaded on the first movie: FFmpeg and the
// hundred libraries it pulls in are then never loaded by a program that
// writes no movie, which keeps start-up short. MovieWriter checks every
// argument before it reaches an encoder.

#include <QImage>
#include <QSize>
#include <QString>

#include <utility>

namespace qv {

/// What an operation of the movie writer came to: ok, or the reason it failed.
struct MovieResult {
    bool ok = true;
    QString message; ///< why it failed (empty when ok), for the log and the user

    static MovieResult success() { return {}; }
    static MovieResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

/// One movie file being encoded; made by the module's factory.
class MovieEncoder {
public:
    virtual ~MovieEncoder() = default;
    /// Starts `path` (not empty) with frames of `size` at `frameRate`, both in
    /// range. A file it created and could not start is removed.
    virtual MovieResult open(const QString &path, QSize size, int frameRate) = 0;
    /// Appends frame `index` (0, 1, ...): an RGB32 or ARGB32 picture of the
    /// movie's size.
    virtual MovieResult writeFrame(const QImage &rgb, int index) = 0;
    /// Finishes and closes the file.
    virtual MovieResult close() = 0;
};

/// The module's one export: a new encoder, owned by the caller.
using CreateMovieEncoder = MovieEncoder *(*)();
inline constexpr const char *kCreateMovieEncoderSymbol = "qv_create_movie_encoder";

} // namespace qv
