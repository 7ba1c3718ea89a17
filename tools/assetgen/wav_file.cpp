/*
 * Builds a complete WAV file in memory: a header of 44 bytes, then the samples.
 */
#include "wav_file.h"

#include "little_endian.h"

namespace sora::assetgen {

QByteArray encodeWav(const QVector<qint16> &samples, int sampleRate)
{
    const quint16 channels = 1;
    const quint16 bits = 16;
    const quint16 blockAlign = channels * bits / 8;
    const quint32 dataSize = quint32(samples.size()) * blockAlign;
    QByteArray out;
    out.reserve(int(44 + dataSize));
    out.append("RIFF", 4);
    // This size leaves out the eight bytes up to its own end, hence 36 and not 44: 100 samples
    // make 200 data bytes and a value of 236.
    put32(out, 36 + dataSize);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, quint32(sampleRate));
    put32(out, quint32(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    out.append("data", 4);
    put32(out, dataSize);
    for (qint16 s : samples)
        put16(out, quint16(s));
    return out;
}

} // namespace sora::assetgen
