// Movies: the recording calls over the movie writer of platform/movie_writer.
// The open movie belongs to the process, not to the scene: a new document
// during a recording does not close it.

#include "platform/movie_writer.h"
#include "qvi.h"
#include "qvi_internal.h"

namespace {

struct MovieRecording {
    qv::MovieWriter writer;
    QString lastMessage; ///< why the last movie call failed, empty after a success
};

MovieRecording &recording()
{
    static MovieRecording r;
    return r;
}

/// Keeps `result`'s message for Qvi_GetAVIRecordingMessage, logs a failure,
/// and answers the flat result.
int answer(const char *function, const qv::MovieResult &result)
{
    recording().lastMessage = result.message;
    if (!result) {
        qCWarning(lcQvi, "%s: %s", function, qPrintable(result.message));
        return -1;
    }
    return 0;
}

} // namespace

int Qvi_InitAVIRecording(const QString &path, int width, int height, int frameRate)
{
    return answer(__func__, recording().writer.open(path, QSize(width, height), frameRate));
}

int Qvi_WriteAVIFrame(const QImage &frame, int frameNumber)
{
    qv::MovieWriter &writer = recording().writer;
    if (writer.isOpen() && frameNumber != writer.frameCount())
        return answer(__func__, qv::MovieResult::failure(QStringLiteral("frame %1 given where frame %2 is next")
                                                             .arg(frameNumber)
                                                             .arg(writer.frameCount())));
    return answer(__func__, writer.writeFrame(frame));
}

int Qvi_TerminateAVIRecording() { return answer(__func__, recording().writer.close()); }

int Qvi_GetAVIRecordingMessage(QString &message)
{
    message = recording().lastMessage;
    return 0;
}
