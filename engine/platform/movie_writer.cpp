// The movie writer: checks what it is given and hands the frames to the
// encoder of the movie module, loaded the first time a movie is opened.

#include "platform/movie_writer.h"

#include "platform/program_module_paths.h"

#include <QFileInfo>
#include <QLibrary>

#include <memory>
#include <mutex>
#include <vector>

namespace qv {

namespace {

constexpr const char *kModuleName = "soraberuta-movie.so";

/// The loaded module's factory, or why there is none. A module once loaded
/// stays loaded: the encoders it made may outlive any one writer.
struct MovieModule {
    CreateMovieEncoder create = nullptr;
    QString error;
};

MovieModule loadMovieModule()
{
    static std::mutex lock;
    static MovieModule loaded;
    static QString loadedFrom;
    // Kept to the end: a QLibrary going away does not unload its library.
    static std::vector<std::unique_ptr<QLibrary>> libraries;
    const std::lock_guard<std::mutex> guard(lock);
    QStringList tried;
    for (const QString &path : MovieWriter::modulePaths()) {
        if (loaded.create && path == loadedFrom)
            return loaded;
        if (!QFileInfo::exists(path)) {
            tried << QStringLiteral("%1 (missing)").arg(path);
            continue;
        }
        auto library = std::make_unique<QLibrary>(path);
        const auto create = reinterpret_cast<CreateMovieEncoder>(library->resolve(kCreateMovieEncoderSymbol));
        if (create) {
            libraries.push_back(std::move(library));
            loaded = {create, QString()};
            loadedFrom = path;
            return loaded;
        }
        tried << QStringLiteral("%1 (%2)").arg(path, library->errorString());
    }
    return {nullptr, QStringLiteral("the movie module could not be loaded: %1").arg(tried.join(QStringLiteral("; ")))};
}

} // namespace

QStringList MovieWriter::modulePaths()
{
#ifdef SORA_BUILD_MODULE_DIR
    const QString buildFolder = QStringLiteral(SORA_BUILD_MODULE_DIR);
#else
    const QString buildFolder;
#endif
    return programModulePaths("SORABERUTA_MOVIE_MODULE", QString::fromLatin1(kModuleName), buildFolder);
}

MovieWriter::MovieWriter() = default;

MovieWriter::~MovieWriter()
{
    if (m_encoder)
        close();
}

MovieResult MovieWriter::open(const QString &path, QSize size, int frameRate)
{
    if (m_encoder)
        return MovieResult::failure(QStringLiteral("a movie is already open"));
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide)
        return MovieResult::failure(QStringLiteral("frame size %1 x %2 is outside 1 to %3")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(kMaxSide));
    if (frameRate < 1 || frameRate > kMaxFrameRate)
        return MovieResult::failure(
            QStringLiteral("frame rate %1 is outside 1 to %2").arg(frameRate).arg(kMaxFrameRate));
    if (path.isEmpty())
        return MovieResult::failure(QStringLiteral("no file name"));

    const MovieModule module = loadMovieModule();
    if (!module.create)
        return MovieResult::failure(module.error);
    std::unique_ptr<MovieEncoder> encoder(module.create());
    if (!encoder)
        return MovieResult::failure(QStringLiteral("out of memory starting the movie"));
    MovieResult opened = encoder->open(path, size, frameRate);
    if (!opened)
        return opened;
    m_encoder = std::move(encoder);
    m_size = size;
    m_frames = 0;
    return opened;
}

MovieResult MovieWriter::writeFrame(const QImage &frame)
{
    if (!m_encoder)
        return MovieResult::failure(QStringLiteral("no movie is open"));
    if (frame.isNull())
        return MovieResult::failure(QStringLiteral("the frame is empty"));
    if (frame.size() != m_size)
        return MovieResult::failure(QStringLiteral("the frame is %1 x %2, the movie %3 x %4")
                                        .arg(frame.width())
                                        .arg(frame.height())
                                        .arg(m_size.width())
                                        .arg(m_size.height()));
    MovieResult earlier = finishEncoding();
    if (!earlier)
        return earlier;
    // Encoded on a thread of its own while the caller draws the next frame.
    // The image is shared, not copied: a change the caller makes to its own
    // copy afterwards detaches that copy.
    MovieEncoder *encoder = m_encoder.get();
    m_encoding = std::async(std::launch::async, [encoder, frame, index = m_frames]() {
        // RGB32 and ARGB32 are both 0xAARRGGBB words, FFmpeg's RGB32; the
        // scaler ignores the alpha byte. Anything else is converted first.
        const QImage rgb = frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
                               ? frame
                               : frame.convertToFormat(QImage::Format_RGB32);
        if (rgb.isNull())
            return MovieResult::failure(QStringLiteral("out of memory converting the frame"));
        return encoder->writeFrame(rgb, index);
    });
    ++m_frames;
    return MovieResult::success();
}

MovieResult MovieWriter::finishEncoding()
{
    if (!m_encoding.valid())
        return MovieResult::success();
    MovieResult result = m_encoding.get();
    if (!result)
        --m_frames; // that frame is not in the movie
    return result;
}

MovieResult MovieWriter::close()
{
    if (!m_encoder)
        return MovieResult::failure(QStringLiteral("no movie is open"));
    const MovieResult last = finishEncoding();
    const std::unique_ptr<MovieEncoder> encoder = std::move(m_encoder);
    const MovieResult closed = encoder->close();
    return last ? closed : last;
}

} // namespace qv
