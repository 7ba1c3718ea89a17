// The movie writer and the recording calls: movies of a moving square read
// back by an independent reader (ffprobe) and decoded here with FFmpeg, the
// square found where it was drawn, odd frame sizes, a movie closed early or
// left open by its writer, and every refusal leaving the movie as it was.

#include "movie_probe.h"
#include "platform/movie_writer.h"
#include "qvi.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// Both sides are multiples of 16, so the usual movie fills whole JPEG blocks; sizes that do not
// are tested separately by OddMovieSize.
const QSize kMovieSize(64, 48);
const QColor kBackground(40, 50, 60);
const QColor kSquare(230, 120, 20);
// With sides of 12 the centre lies about six pixels from each edge. Lossy coding blurs edges, so
// the tests sample there and not at the border.
constexpr int kSquareSide = 12;

/// Where frame k draws the square: it moves right three pixels and down one a frame.
QPoint squareCorner(int k) { return QPoint(2 + 3 * k, 10 + k); }

/// Frame k of the test movie: the square on a plain background.
QImage squareFrame(int k, QSize size = kMovieSize, QImage::Format format = QImage::Format_RGB32)
{
    // The frame is painted in RGB32 and converted at the end, so the drawing is the same for each
    // format and a difference in the movie comes from how that format was handled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    const QPoint corner = squareCorner(k);
    // The loops stop at the right and lower edge, which lets small frames be drawn too. A frame of
    // one pixel holds background only, because the square starts at (2, 10).
    for (int y = corner.y(); y < corner.y() + kSquareSide && y < size.height(); ++y)
        for (int x = corner.x(); x < corner.x() + kSquareSide && x < size.width(); ++x)
            image.setPixelColor(x, y, kSquare);
    return image.convertToFormat(format);
}

/// Largest channel difference between two colours.
int colourDistance(QColor a, QColor b)
{
    // The square and the background are 190 apart in red. The tests accept 16, which leaves room
    // for JPEG losses but cannot take one colour for the other.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

/// What FFmpeg's own decoder makes of a movie: its frames counted, one of
/// them as a picture.
struct DecodedMovie {
    // Set once the decoder is open. If an earlier step fails, the other fields keep their
    // defaults: no frames and a null picture.
    bool opened = false;
    QString codec;
    QSize size;
    int frames = 0;
    QImage picture; ///< the frame asked for, null when the movie has none such
};

// FFmpeg's free functions take the address of a pointer in order to null it. The deleter's
// parameter is a copy whose address can be passed, which is why these small structs exist instead
// of the functions themselves.
struct InputFree {
    void operator()(AVFormatContext *c) const { avformat_close_input(&c); }
};
struct DecoderFree {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct PictureFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
// Freeing a packet also releases the data it still refers to, so an early return needs no extra
// step.
struct PacketDrop {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};

QImage toImage(const AVFrame *frame)
{
    // The JPEG formats are plain planes of full-range values.
    AVPixelFormat format = AVPixelFormat(frame->format);
    // The range must be worked out before the format is replaced below, because the replacement
    // drops the part of the format that says full range.
    const bool fullRange = format == AV_PIX_FMT_YUVJ420P || frame->color_range == AVCOL_RANGE_JPEG;
    // YUVJ420P has the same planes as YUV420P. The scaler gets the plain format here and is told
    // the range separately.
    if (format == AV_PIX_FMT_YUVJ420P)
        format = AV_PIX_FMT_YUV420P;
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    // Source and target have the same size, so this converts colours and does not resize.
    SwsContext *sws = sws_getContext(frame->width, frame->height, format, frame->width, frame->height,
                                     AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return {};
    const int *bt601 = sws_getCoefficients(SWS_CS_ITU601);
    // JPEG pictures use the BT.601 matrix. The first flag gives the source's range, the second
    // asks for full-range RGB. The last three values are neutral: brightness 0, and contrast and
    // saturation 1.0, written as 1 << 16 in 16.16 fixed point.
    sws_setColorspaceDetails(sws, bt601, fullRange ? 1 : 0, bt601, 1, 0, 1 << 16, 1 << 16);
    // RGB32 is one packed plane, so a single pointer and a single stride are enough. Both FFmpeg
    // and QImage keep it as native 32-bit words, so the pixels can be written straight into the
    // image.
    uint8_t *target[1] = {image.bits()};
    const int stride[1] = {int(image.bytesPerLine())};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, target, stride);
    sws_freeContext(sws);
    return image;
}

// Decodes the movie from start to end and counts its frames. The wanted frame is numbered from 0;
// the default of -1 matches none, so no picture is converted. A movie that cannot be read gives a
// result with opened false instead of a failed test, and the caller has to check.
DecodedMovie decodeMovie(const QString &path, int wanted = -1)
{
    DecodedMovie movie;
    // FFmpeg's decoder warns of a missing end marker on nearly flat frames
    // (its own encoder's as well); the frame count and pixels are what count.
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext *raw = nullptr;
    // On failure avformat_open_input frees the context itself, so there is nothing to clean up
    // before this return.
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return movie;
    // From here the context is owned, and raw remains as a plain alias for the calls below. The
    // decoder, frame and packet are declared later and are therefore released before it.
    std::unique_ptr<AVFormatContext, InputFree> input(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return movie;
    const AVCodec *decoder = nullptr;
    const int stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return movie;
    std::unique_ptr<AVCodecContext, DecoderFree> codec(avcodec_alloc_context3(decoder));
    // The stream's parameters, the frame size among them, have to be copied in before the decoder
    // is opened.
    if (avcodec_parameters_to_context(codec.get(), raw->streams[stream]->codecpar) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return movie;
    movie.opened = true;
    movie.codec = QString::fromLatin1(decoder->name);
    movie.size = QSize(codec->width, codec->height);
    std::unique_ptr<AVFrame, PictureFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketDrop> packet(av_packet_alloc());
    // A packet may yield no frame or several, so the decoder is emptied after each packet until it
    // has nothing more to give.
    auto receive = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // The comparison comes before the count goes up, so at this point movie.frames is the
            // index of the frame in hand.
            if (movie.frames == wanted)
                movie.picture = toImage(frame.get());
            ++movie.frames;
        }
    };
    while (av_read_frame(raw, packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            receive();
        // av_read_frame hands over a new reference each time. It is released for packets of other
        // streams as well, or their data would pile up.
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input has ended. Frames it still holds come out in
    // the last receive; without this step the count could fall short.
    avcodec_send_packet(codec.get(), nullptr);
    receive();
    return movie;
}

class MovieRecording : public ::testing::Test {
protected:
    // Closes a movie that a test left open, since the flat calls hold one recording for the whole
    // process. When nothing is open the call answers -1, which is ignored. It runs before the
    // folder member is destroyed, so the file is closed before its folder goes.
    void TearDown() override { Qvi_TerminateAVIRecording(); }

    QString file(const QString &name) const { return folder.filePath(name); }

    /// Records frames 0 .. count-1 of the square through the flat calls.
    void record(const QString &path, int count, QSize size = kMovieSize, int rate = 15)
    {
        // A failed ASSERT leaves only this helper. The test goes on and then fails in its own
        // checks of the movie.
        ASSERT_EQ(Qvi_InitAVIRecording(path, size.width(), size.height(), rate), 0);
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(Qvi_WriteAVIFrame(squareFrame(k, size), k), 0) << "frame " << k;
        ASSERT_EQ(Qvi_TerminateAVIRecording(), 0);
    }

    QTemporaryDir folder;
};

TEST_F(MovieRecording, FfprobeReadsMjpegAtTheSizeRateAndFrameCountWritten)
{
    const QString path = file(QStringLiteral("walk.avi"));
    record(path, 16);
    const QJsonObject stream = test::ProbeMovie(path);
    ASSERT_FALSE(stream.isEmpty()) << "ffprobe cannot read the movie";
    EXPECT_EQ(stream["codec_name"].toString(), "mjpeg");
    EXPECT_EQ(stream["width"].toInt(), 64);
    EXPECT_EQ(stream["height"].toInt(), 48);
    // ffprobe gives this count as text, and it comes from reading the frames, not from a number in
    // the header.
    EXPECT_EQ(stream["nb_read_frames"].toString(), "16");
    // The rate is a fraction, frames over seconds, so 15 frames a second reads 15/1.
    EXPECT_EQ(stream["r_frame_rate"].toString(), "15/1");
}

TEST_F(MovieRecording, DecodedFrameShowsTheSquareWhereThatFrameDrewIt)
{
    const QString path = file(QStringLiteral("walk.avi"));
    record(path, 16);
    const DecodedMovie movie = decodeMovie(path, 8);
    ASSERT_TRUE(movie.opened);
    EXPECT_EQ(movie.codec, "mjpeg");
    EXPECT_EQ(movie.size, kMovieSize);
    EXPECT_EQ(movie.frames, 16);
    ASSERT_FALSE(movie.picture.isNull());
    // In frame 8 the corner is at (2 + 24, 10 + 8) = (26, 18), so the centre is at (32, 24). The
    // centre in frame 0 was (8, 16), well left of the square by then. A movie that repeated its
    // first frame would fail both checks.
    const QPoint centre = squareCorner(8) + QPoint(kSquareSide / 2, kSquareSide / 2);
    EXPECT_LE(colourDistance(movie.picture.pixelColor(centre), kSquare), 16) << "square's centre in frame 8";
    // Where the square stood in frame 0 is background by frame 8, and so is a far corner.
    const QPoint startCentre = squareCorner(0) + QPoint(kSquareSide / 2, kSquareSide / 2);
    EXPECT_LE(colourDistance(movie.picture.pixelColor(startCentre), kBackground), 16);
    EXPECT_LE(colourDistance(movie.picture.pixelColor(60, 2), kBackground), 16);
}

TEST_F(MovieRecording, MovieTerminatedAfterThreeFramesPlaysThreeFrames)
{
    const QString path = file(QStringLiteral("short.avi"));
    record(path, 3);
    const DecodedMovie movie = decodeMovie(path, 2);
    EXPECT_EQ(movie.frames, 3);
    ASSERT_FALSE(movie.picture.isNull());
    // In frame 2 the corner is (8, 12) and the sampled centre (14, 18).
    EXPECT_LE(colourDistance(movie.picture.pixelColor(squareCorner(2) + QPoint(6, 6)), kSquare), 16);
    // The calls are free for the next movie.
    EXPECT_EQ(Qvi_InitAVIRecording(file(QStringLiteral("next.avi")), 64, 48, 15), 0);
}

TEST_F(MovieRecording, FrameRepaintedByTheCallerAtOnceKeepsWhatItShowedWhenWritten)
{
    // The frames are encoded while the caller goes on: one image, repainted
    // for every frame as soon as it is handed over, must not show up painted
    // over in a frame before it.
    const QString path = file(QStringLiteral("reused.avi"));
    ASSERT_EQ(Qvi_InitAVIRecording(path, 64, 48, 15), 0);
    QImage canvas = squareFrame(0);
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(Qvi_WriteAVIFrame(canvas, k), 0) << "frame " << k;
        // White is neither the square's colour nor the background's, so a frame encoded from the
        // caller's pixels after this line would fail the checks below.
        canvas.fill(QColor(Qt::white));
        // The canvas moves on to the next picture as well. The one made after the last write is
        // never recorded.
        canvas = squareFrame(k + 1).copy();
    }
    ASSERT_EQ(Qvi_TerminateAVIRecording(), 0);
    // The movie is decoded afresh for each frame, because decodeMovie keeps one picture per run.
    for (int k = 0; k < 4; ++k) {
        const DecodedMovie movie = decodeMovie(path, k);
        ASSERT_FALSE(movie.picture.isNull()) << "frame " << k;
        EXPECT_LE(colourDistance(movie.picture.pixelColor(squareCorner(k) + QPoint(6, 6)), kSquare), 16) << k;
        EXPECT_LE(colourDistance(movie.picture.pixelColor(60, 2), kBackground), 16) << "frame " << k;
    }
}

struct OddSize {
    const char *name;
    QSize size;
};
// GoogleTest finds this overload through the argument's type and prints the row's name in place of
// its raw bytes.
void PrintTo(const OddSize &row, std::ostream *os) { *os << row.name; }

// MovieRecording already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class OddMovieSize : public MovieRecording, public ::testing::WithParamInterface<OddSize> {};

TEST_P(OddMovieSize, RecordsAndDecodesAtThatSize)
{
    const QString path = file(QStringLiteral("odd.avi"));
    // JPEG codes whole blocks of at least 8 by 8 pixels, so these sizes are padded inside the
    // file. The decoded size must be the one asked for and not the padded one.
    record(path, 2, GetParam().size);
    const DecodedMovie movie = decodeMovie(path);
    EXPECT_EQ(movie.size, GetParam().size);
    EXPECT_EQ(movie.frames, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OddMovieSize,
                         ::testing::Values(OddSize{"OddBoth", {63, 47}}, OddSize{"OnePixel", {1, 1}},
                                           OddSize{"Strip", {17, 5}}),
                         [](const auto &info) { return info.param.name; });

struct PixelFormatCase {
    const char *name;
    QImage::Format format;
};
void PrintTo(const PixelFormatCase &row, std::ostream *os) { *os << row.name; }

class FramePixelFormat : public MovieRecording, public ::testing::WithParamInterface<PixelFormatCase> {};

TEST_P(FramePixelFormat, KeepsTheFramesColours)
{
    const QString path = file(QStringLiteral("format.avi"));
    ASSERT_EQ(Qvi_InitAVIRecording(path, 64, 48, 15), 0);
    // The picture is that of frame 4 but its number is 0: the number counts the frames written and
    // has nothing to do with what they show. Here the square's corner is (14, 14), so the sample
    // is taken at (20, 20).
    ASSERT_EQ(Qvi_WriteAVIFrame(squareFrame(4, kMovieSize, GetParam().format), 0), 0);
    ASSERT_EQ(Qvi_TerminateAVIRecording(), 0);
    const DecodedMovie movie = decodeMovie(path, 0);
    ASSERT_FALSE(movie.picture.isNull());
    EXPECT_LE(colourDistance(movie.picture.pixelColor(squareCorner(4) + QPoint(6, 6)), kSquare), 16);
    EXPECT_LE(colourDistance(movie.picture.pixelColor(60, 2), kBackground), 16);
}

// The formats differ in byte order and bytes per pixel, so reading one as another would swap or
// shift the colours. The test colours are opaque, so premultiplying does not change them.
INSTANTIATE_TEST_SUITE_P(Formats, FramePixelFormat,
                         ::testing::Values(PixelFormatCase{"Argb32", QImage::Format_ARGB32},
                                           PixelFormatCase{"Premultiplied", QImage::Format_ARGB32_Premultiplied},
                                           PixelFormatCase{"Rgb888", QImage::Format_RGB888},
                                           PixelFormatCase{"Rgba8888", QImage::Format_RGBA8888}),
                         [](const auto &info) { return info.param.name; });

/// A call the recording calls must refuse, after `setUp` (which succeeds).
struct Refusal {
    const char *name;
    // Brings the recording into the state the refused call is made in. Both functions get the
    // test's folder, so the rows of the table can be built before any folder exists.
    std::function<void(const QString &folder)> setUp;
    std::function<int(const QString &folder)> call;
    int framesBefore; ///< frames the movie of `setUp` holds, -1 when it opens none
};
void PrintTo(const Refusal &row, std::ostream *os) { *os << row.name; }

class RecordingRefusal : public MovieRecording, public ::testing::WithParamInterface<Refusal> {};

// The set-up, the refused call and the final decoding share this path, so the movie checked at the
// end is the one that was open during the refusal.
QString moviePath(const QString &folder) { return folder + QStringLiteral("/movie.avi"); }

void openMovie(const QString &folder) { ASSERT_EQ(Qvi_InitAVIRecording(moviePath(folder), 64, 48, 15), 0); }

// Leaves the movie open with frames 0 and 1 written, so 2 is the one number the next frame may
// have.
void openMovieWithTwoFrames(const QString &folder)
{
    openMovie(folder);
    ASSERT_EQ(Qvi_WriteAVIFrame(squareFrame(0), 0), 0);
    ASSERT_EQ(Qvi_WriteAVIFrame(squareFrame(1), 1), 0);
}

void nothing(const QString &) {}

// The defaults are valid values, so a row that changes one argument is refused for that argument
// alone.
int initAt(const QString &path, int width = 64, int height = 48, int rate = 15)
{
    return Qvi_InitAVIRecording(path, width, height, rate);
}

TEST_P(RecordingRefusal, FailsAndLeavesTheMovieAsItWas)
{
    const Refusal &row = GetParam();
    const QString where = folder.path();
    row.setUp(where);
    QString message;
    EXPECT_EQ(row.call(where), -1);
    // The message is fetched straight after the refused call, before another call can replace it.
    Qvi_GetAVIRecordingMessage(message);
    EXPECT_FALSE(message.isEmpty()) << "a refusal says why";
    // When the set-up opened nothing, the refused call must not have opened anything either, so
    // both writing and terminating have to fail.
    if (row.framesBefore < 0) {
        // Nothing was opened, and nothing is open now.
        EXPECT_EQ(Qvi_WriteAVIFrame(squareFrame(0), 0), -1);
        EXPECT_EQ(Qvi_TerminateAVIRecording(), -1);
        return;
    }
    // The open movie takes its next frame and plays every frame it was given.
    EXPECT_EQ(Qvi_WriteAVIFrame(squareFrame(row.framesBefore), row.framesBefore), 0);
    EXPECT_EQ(Qvi_TerminateAVIRecording(), 0);
    // A call that succeeds clears the message, so an old refusal cannot be mistaken for a new one.
    Qvi_GetAVIRecordingMessage(message);
    EXPECT_TRUE(message.isEmpty());
    // For FrameSkipped, two frames were written, frame 3 was refused and frame 2 was then
    // accepted, so the movie must play three. A refused frame that was stored or counted would
    // change the total or block frame 2.
    EXPECT_EQ(decodeMovie(moviePath(where)).frames, row.framesBefore + 1);
}

// Each row breaks one rule. Opening the same file again must not cut off the two frames already
// written to it. The frame of another size carries the right number, 2, and is one pixel too wide,
// so the size alone can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Calls, RecordingRefusal,
    ::testing::Values(
        Refusal{"ZeroWidth", nothing, [](const QString &f) { return initAt(moviePath(f), 0, 48); }, -1},
        Refusal{"ZeroHeight", nothing, [](const QString &f) { return initAt(moviePath(f), 64, 0); }, -1},
        Refusal{"NegativeWidth", nothing, [](const QString &f) { return initAt(moviePath(f), -64, 48); }, -1},
        Refusal{"TooWide", nothing, [](const QString &f) { return initAt(moviePath(f), 4097, 48); }, -1},
        Refusal{"RateZero", nothing, [](const QString &f) { return initAt(moviePath(f), 64, 48, 0); }, -1},
        Refusal{"RateNegative", nothing, [](const QString &f) { return initAt(moviePath(f), 64, 48, -15); }, -1},
        Refusal{"RateTooHigh", nothing, [](const QString &f) { return initAt(moviePath(f), 64, 48, 121); }, -1},
        Refusal{"EmptyPath", nothing, [](const QString &) { return initAt(QString()); }, -1},
        Refusal{"MissingFolder", nothing, [](const QString &f) { return initAt(f + "/no/such/folder/m.avi"); }, -1},
        Refusal{"PathIsAFolder", nothing, [](const QString &f) { return initAt(f); }, -1},
        Refusal{"WriteWithoutOpen", nothing, [](const QString &) { return Qvi_WriteAVIFrame(squareFrame(0), 0); }, -1},
        Refusal{"TerminateWithoutOpen", nothing, [](const QString &) { return Qvi_TerminateAVIRecording(); }, -1},
        Refusal{"SecondOpen", openMovie, [](const QString &f) { return initAt(f + "/other.avi"); }, 0},
        Refusal{"SecondOpenOfTheSameFile", openMovieWithTwoFrames,
                [](const QString &f) { return initAt(moviePath(f)); }, 2},
        Refusal{"NullFrame", openMovie, [](const QString &) { return Qvi_WriteAVIFrame(QImage(), 0); }, 0},
        Refusal{"FirstFrameNotZero", openMovie, [](const QString &) { return Qvi_WriteAVIFrame(squareFrame(1), 1); }, 0},
        Refusal{"FrameSkipped", openMovieWithTwoFrames,
                [](const QString &) { return Qvi_WriteAVIFrame(squareFrame(3), 3); }, 2},
        Refusal{"FrameRepeated", openMovieWithTwoFrames,
                [](const QString &) { return Qvi_WriteAVIFrame(squareFrame(1), 1); }, 2},
        Refusal{"NegativeFrameNumber", openMovieWithTwoFrames,
                [](const QString &) { return Qvi_WriteAVIFrame(squareFrame(2), -1); }, 2},
        Refusal{"FrameOfAnotherSize", openMovieWithTwoFrames,
                [](const QString &) { return Qvi_WriteAVIFrame(squareFrame(2, QSize(65, 48)), 2); }, 2}),
    [](const auto &info) { return info.param.name; });

TEST_F(MovieRecording, FailedOpenLeavesNoFileBehind)
{
    const QString path = file(QStringLiteral("refused.avi"));
    // The path and the size are good and the rate of 0 is the only fault, so the file could have
    // been created; the refusal must leave none.
    EXPECT_EQ(Qvi_InitAVIRecording(path, 64, 48, 0), -1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(MovieRecording, NameWithAColonIsAFileNotAProtocol)
{
    const QString path = file(QStringLiteral("http:walk.avi"));
    // The name has to be usable as it stands both for writing and for reading the movie back from
    // that path.
    record(path, 2);
    EXPECT_EQ(decodeMovie(path).frames, 2);
}

TEST(MovieWriter, WriterGoneWhileOpenLeavesAPlayableMovie)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("left-open.avi"));
    {
        // The writer is not closed by hand. The end of this block destroys it, and the destructor
        // must finish the file before it is decoded below.
        qv::MovieWriter writer;
        ASSERT_TRUE(writer.open(path, kMovieSize, 15));
        EXPECT_EQ(writer.frameSize(), kMovieSize);
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(writer.writeFrame(squareFrame(k)));
        EXPECT_EQ(writer.frameCount(), 4);
    }
    EXPECT_EQ(decodeMovie(path).frames, 4);
}

TEST(MovieWriter, ClosedWriterOpensTheNextMovie)
{
    QTemporaryDir folder;
    qv::MovieWriter writer;
    ASSERT_TRUE(writer.open(folder.filePath("a.avi"), QSize(32, 32), 10));
    // The 32 by 32 frame matches the size given to open.
    ASSERT_TRUE(writer.writeFrame(squareFrame(0, QSize(32, 32))));
    ASSERT_TRUE(writer.close());
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.close()) << "a second close has nothing to close";
    // Size and rate differ from the first movie, so anything kept from it would show in the
    // second. The frame count has to start again from 0 as well.
    ASSERT_TRUE(writer.open(folder.filePath("b.avi"), kMovieSize, 25));
    EXPECT_EQ(writer.frameCount(), 0);
    ASSERT_TRUE(writer.writeFrame(squareFrame(0)));
    ASSERT_TRUE(writer.close());
    const DecodedMovie second = decodeMovie(folder.filePath("b.avi"));
    EXPECT_EQ(second.size, kMovieSize);
    EXPECT_EQ(second.frames, 1);
}

/// Opens a movie of kMovieSize at 15 frames a second with the module file `module`.
qv::MovieResult openWithModule(qv::MovieWriter &writer, const QString &module, const QString &path)
{
    // The variable belongs to the whole process, so it is set just for this one open. The result
    // is kept in a local so that the variable is removed again before returning, whether open
    // succeeds or not.
    qputenv("SORABERUTA_MOVIE_MODULE", module.toLocal8Bit());
    qv::MovieResult opened = writer.open(path, kMovieSize, 15);
    qunsetenv("SORABERUTA_MOVIE_MODULE");
    return opened;
}

TEST(MovieWriter, MissingModuleIsReportedAndWritesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-module.avi"));
    // The folder in this path does not exist either, so loading fails without a file to look at.
    const QString module = folder.filePath(QStringLiteral("gone/soraberuta-movie.so"));
    qv::MovieWriter writer;
    const qv::MovieResult opened = openWithModule(writer, module, path);
    EXPECT_FALSE(opened);
    // The message must name the module's path, so the user can tell which file was looked for.
    EXPECT_TRUE(opened.message.contains(module)) << opened.message.toStdString();
    EXPECT_FALSE(writer.isOpen());
    // The module must be found before the movie file is created, or an empty file would stay
    // behind.
    EXPECT_FALSE(QFileInfo::exists(path));
    // The module found again, the same writer writes.
    ASSERT_TRUE(writer.open(path, kMovieSize, 15));
    ASSERT_TRUE(writer.writeFrame(squareFrame(0)));
    ASSERT_TRUE(writer.close());
    // The failed open left nothing behind in the writer: the same object records one frame to the
    // same path.
    EXPECT_EQ(decodeMovie(path).frames, 1);
}

TEST(MovieWriter, ModuleThatIsNoMovieModuleIsRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad-module.avi"));
    const QString module = folder.filePath(QStringLiteral("soraberuta-movie.so"));
    {
        // The block closes the file before the module is loaded, so the text is on disk by then.
        // The file exists under the expected name, so the refusal has to come from its contents,
        // unlike in the test above.
        QFile junk(module);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a shared library");
    }
    qv::MovieWriter writer;
    const qv::MovieResult opened = openWithModule(writer, module, path);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(opened.message.contains(module)) << opened.message.toStdString();
    // As with a missing module, the refusal comes without a movie file being left on disk.
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
