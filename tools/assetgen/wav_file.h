#pragma once
// 16-bit PCM WAV files (RIFF, one "fmt " and one "data" chunk).

#include <QByteArray>
#include <QVector>

namespace sora::assetgen {

/// The bytes of a mono 16-bit PCM WAV file holding `samples` at `sampleRate`.
QByteArray encodeWav(const QVector<qint16> &samples, int sampleRate);

} // namespace sora::assetgen
