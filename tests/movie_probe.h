#pragma once
// What ffprobe, an independent reader, reads from a movie file: its one
// video stream's codec, size, frame rate and the frames it counts.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace test {

/// The ffprobe program, empty when it is not installed.
inline QString FfprobeProgram() { return QStandardPaths::findExecutable(QStringLiteral("ffprobe")); }

/// codec_name, width, height, nb_read_frames and r_frame_rate of the movie's
/// one video stream; empty when ffprobe cannot read it.
inline QJsonObject ProbeMovie(const QString &path)
{
    QProcess process;
    process.start(FfprobeProgram(), {"-v", "error", "-count_frames", "-show_entries",
                                     "stream=codec_name,width,height,nb_read_frames,r_frame_rate", "-of", "json",
                                     path});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QJsonArray streams = QJsonDocument::fromJson(process.readAllStandardOutput()).object()["streams"].toArray();
    return streams.size() == 1 ? streams[0].toObject() : QJsonObject();
}

} // namespace test
