// The movie module: an AVI container with one Motion JPEG stream
// (full-range 4:2:0, the JPEG colours) through FFmpeg, fed by libswscale
// from the frames' RGB pixels.

#include "platform/movie_encoder.h"

#include <QFile>

#include <memory>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace qv {

namespace {

/// JPEG quantiser scale, 2 (best) .. 31: 3 keeps the edges of a drawn
/// house clean at about a tenth of the raw size.
constexpr int kQuality = 3;

QString libavError(const char *what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(text));
}

// Freeing the context does not close its file, so that comes first. `pb` is null before the file
// is opened and again after close(), so nothing is closed twice.
struct FormatFree {
    void operator()(AVFormatContext *c) const
    {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
// FFmpeg's free functions take the pointer's address to null it; here that is only the deleter's
// own copy.
struct CodecFree {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct ScalerFree {
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};

// Everything one movie needs. Dropping it releases whatever had been made so far, which is how
// each early return in open() cleans up.
struct Output {
    QString path;
    QSize size;
    // Declared in the order they are made: the codec and the pictures go
    // before the file that holds the stream.
    std::unique_ptr<AVFormatContext, FormatFree> format;
    AVStream *stream = nullptr; ///< owned by `format`
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    std::unique_ptr<AVFrame, FrameFree> picture;
    std::unique_ptr<AVPacket, PacketFree> packet;
    std::unique_ptr<SwsContext, ScalerFree> scaler;

    /// Sends `frame` (null: the end of the stream) to the encoder and writes
    /// every packet it gives back.
    MovieResult encode(const AVFrame *frame)
    {
        int r = avcodec_send_frame(codec.get(), frame);
        if (r < 0)
            return MovieResult::failure(libavError("encoding a frame", r));
        for (;;) {
            r = avcodec_receive_packet(codec.get(), packet.get());
            // Both are normal ends: EAGAIN means the encoder wants another frame, EOF that it has
            // been drained after the null frame.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return MovieResult::success();
            if (r < 0)
                return MovieResult::failure(libavError("encoding a frame", r));
            // The encoder counts in frames, but the muxer may have chosen another unit for the
            // stream when the header was written. At 25 frames a second, time 50 is two seconds,
            // which in a stream of 1/1000 units becomes 2000.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(format.get(), packet.get());
            // Leaves the packet blank for the next turn, whether or not the write succeeded.
            av_packet_unref(packet.get());
            if (r < 0)
                return MovieResult::failure(libavError("writing a frame", r));
        }
    }
};

// A movie is open exactly while m_out is set: open() sets it, writeFrame() needs it, close() takes
// it away. There is no lock: MovieWriter runs writeFrame() on another thread, but waits for it to
// end before the next frame or close().
class FfmpegMovieEncoder final : public MovieEncoder {
public:
    ~FfmpegMovieEncoder() override
    {
        // The result is lost here, so a caller who must know whether the file was finished calls
        // close() itself.
        if (m_out)
            close();
    }

    MovieResult open(const QString &path, QSize size, int frameRate) override
    {
        if (m_out)
            return MovieResult::failure(QStringLiteral("a movie is already open"));
        // Built aside and moved to m_out only at the end, so a failed open() leaves no movie open
        // and can be tried again.
        auto out = std::make_unique<Output>();
        out->path = path;
        out->size = size;

        const AVOutputFormat *avi = av_guess_format("avi", nullptr, nullptr);
        const AVCodec *mjpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        if (!avi || !mjpeg)
            return MovieResult::failure(QStringLiteral("this FFmpeg has no AVI writer or no Motion JPEG encoder"));

        AVFormatContext *format = nullptr;
        int r = avformat_alloc_output_context2(&format, avi, nullptr, nullptr);
        if (r < 0 || !format)
            return MovieResult::failure(libavError("starting the movie", r));
        out->format.reset(format);
        out->stream = avformat_new_stream(format, nullptr);
        out->codec.reset(avcodec_alloc_context3(mjpeg));
        out->picture.reset(av_frame_alloc());
        out->packet.reset(av_packet_alloc());
        if (!out->stream || !out->codec || !out->picture || !out->packet)
            return MovieResult::failure(QStringLiteral("out of memory starting the movie"));

        AVCodecContext *codec = out->codec.get();
        codec->width = size.width();
        codec->height = size.height();
        codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
        codec->color_range = AVCOL_RANGE_JPEG;
        // One tick is one frame, so a frame's index serves directly as its time.
        codec->time_base = AVRational{1, frameRate};
        codec->framerate = AVRational{frameRate, 1};
        codec->sample_aspect_ratio = AVRational{1, 1}; // square pixels, stated in a JFIF header
        // Asks for a fixed quantiser instead of a bit rate. The quality is given in FFmpeg's
        // lambda units, 118 to a quantiser step, so 3 becomes 354.
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * kQuality;
        // Must be set before the encoder is opened: such a container wants the codec's headers
        // once, in the stream's parameters.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        r = avcodec_open2(codec, mjpeg, nullptr);
        if (r < 0)
            return MovieResult::failure(libavError("opening the Motion JPEG encoder", r));
        // Copied after opening, so that the stream also gets what the encoder itself filled in.
        r = avcodec_parameters_from_context(out->stream->codecpar, codec);
        if (r < 0)
            return MovieResult::failure(libavError("starting the movie", r));
        // Only a proposal to the muxer, which may replace it in avformat_write_header; encode()
        // therefore rescales the times.
        out->stream->time_base = codec->time_base;
        out->stream->avg_frame_rate = codec->framerate;
        out->stream->sample_aspect_ratio = codec->sample_aspect_ratio;

        AVFrame *picture = out->picture.get();
        picture->format = codec->pix_fmt;
        picture->width = size.width();
        picture->height = size.height();
        picture->color_range = AVCOL_RANGE_JPEG;
        // Format and size must be set by now, as they determine the planes; 0 lets FFmpeg choose
        // the alignment.
        r = av_frame_get_buffer(picture, 0);
        if (r < 0)
            return MovieResult::failure(libavError("making the frame buffer", r));

        // The scaler writes plain 4:2:0 planes (the layout of the JPEG format)
        // and is told both sides are full range, as JPEG wants.
        out->scaler.reset(sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGB32, size.width(),
                                         size.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr));
        if (!out->scaler)
            return MovieResult::failure(QStringLiteral("cannot convert frames to the movie's colours"));
        const int *bt601 = sws_getCoefficients(SWS_CS_ITU601);
        // The 1 after each table means full range. Brightness 0 leaves the level alone, and
        // contrast and saturation are 16.16 fixed point, where 1 << 16 is 1.0.
        sws_setColorspaceDetails(out->scaler.get(), bt601, 1, bt601, 1, 0, 1 << 16, 1 << 16);

        // "file:" keeps a name with a colon from being taken for a protocol.
        const QByteArray url = "file:" + QFile::encodeName(path);
        // The file is created only after the encoder, buffers and scaler are ready, so a failure
        // in those steps leaves `path` untouched.
        r = avio_open(&format->pb, url.constData(), AVIO_FLAG_WRITE);
        if (r < 0)
            return MovieResult::failure(libavError(("creating " + QFile::encodeName(path)).constData(), r));
        r = avformat_write_header(format, nullptr);
        if (r < 0) {
            // Closes the file before it is removed.
            out.reset();
            QFile::remove(path);
            return MovieResult::failure(libavError("writing the movie's header", r));
        }
        m_out = std::move(out);
        return MovieResult::success();
    }

    MovieResult writeFrame(const QImage &rgb, int index) override
    {
        if (!m_out || rgb.size() != m_out->size)
            return MovieResult::failure(QStringLiteral("no movie of this frame's size is open"));
        AVFrame *picture = m_out->picture.get();
        // The encoder may still hold the last frame's buffer; the picture then gets a new one, so
        // that frame is not overwritten.
        int r = av_frame_make_writable(picture);
        if (r < 0)
            return MovieResult::failure(libavError("making the frame buffer", r));
        // RGB32 is a single packed plane, hence one pointer and one stride. The stride comes from
        // the image, since its rows may be padded.
        const uint8_t *source[1] = {rgb.constBits()};
        const int sourceStride[1] = {int(rgb.bytesPerLine())};
        sws_scale(m_out->scaler.get(), source, sourceStride, 0, rgb.height(), picture->data, picture->linesize);
        picture->pts = index;
        // With the fixed-quality flag the encoder takes the quantiser from each picture, not only
        // from the codec's setting.
        picture->quality = m_out->codec->global_quality;
        return m_out->encode(picture);
    }

    MovieResult close() override
    {
        if (!m_out)
            return MovieResult::failure(QStringLiteral("no movie is open"));
        // Taken out first, so the movie counts as closed and is freed on return even when a step
        // below fails.
        std::unique_ptr<Output> out = std::move(m_out);
        // Draining must come before the trailer, so that the last packets are in the file when its
        // index is written. Later steps run even after a failure, but the first failure is the one
        // reported.
        MovieResult result = out->encode(nullptr);
        const int trailer = av_write_trailer(out->format.get());
        if (trailer < 0 && result)
            result = MovieResult::failure(libavError("finishing the movie", trailer));
        // Buffered data is flushed here, so a write error may show up only now. `pb` becomes null,
        // and FormatFree leaves it alone.
        const int closed = avio_closep(&out->format->pb);
        if (closed < 0 && result)
            result = MovieResult::failure(libavError("closing the movie file", closed));
        return result;
    }

private:
    std::unique_ptr<Output> m_out;
};

} // namespace

} // namespace qv

// C linkage keeps the plain name that MovieWriter looks up, and default visibility keeps it
// exported.
extern "C" __attribute__((visibility("default"))) qv::MovieEncoder *qv_create_movie_encoder()
{
    // Running out of memory gives null, which MovieWriter reports, rather than an exception
    // crossing the module's border.
    return new (std::nothrow) qv::FfmpegMovieEncoder;
}
