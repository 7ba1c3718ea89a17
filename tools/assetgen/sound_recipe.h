#pragma once
// Sound recipes: short synthesised sounds, mono. Commands, separated by ";",
// are placed one after the other on a time line (seconds):
//
//   tone FREQ DUR [opts]     a tone of FREQ Hz ("FREQ>FREQ2": a glide) lasting DUR
//   noise DUR [opts]         white noise, optionally smoothed (cut=HZ)
//   rest DUR                 silence: moves the time line on
//
// opts: wave=sine|triangle|square, harm=0..1 (second harmonic added),
// a= d= s= r= (attack, decay, sustain level, release; seconds except s),
// gain=0..1, at=T (starts at T instead of after the previous command),
// step=T (moves the time line on by T instead of DUR, so sounds can overlap),
// cut=HZ (noise only). The mix is scaled down to stay below full scale.

#include <QString>
#include <QVector>

#include <vector>

namespace sora::assetgen {

class SoundRecipe {
public:
    /// Parses `recipe`. False with `error` set on an unknown command or option
    /// or a bad number.
    bool parse(const QString &recipe, QString &error);

    /// Length of the sound in seconds: the end of the last event.
    double durationSeconds() const;
    /// Number of samples at `sampleRate`: the duration rounded up to whole samples.
    int sampleCount(int sampleRate) const;
    /// The sound as 16-bit samples at `sampleRate`.
    QVector<qint16> render(int sampleRate) const;

private:
    enum class Wave { Sine, Triangle, Square, Noise };
    struct Event {
        Wave wave = Wave::Sine;
        double start = 0;
        double duration = 0;
        double frequency = 440;
        double frequencyEnd = 440;
        double harmonic = 0;
        double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
        double gain = 0.5;
        double cutoff = 0; // noise smoothing, 0: none
    };
    static double envelope(const Event &event, double t);
    std::vector<Event> m_events;
};

/// Reads "<rate>Hz" (8000..96000); false when it is not one.
bool parseSampleRate(const QString &text, int &rate);

} // namespace sora::assetgen
