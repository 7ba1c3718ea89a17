/*
 * Turns a sound recipe into a list of timed events and mixes these into 16-bit samples. parse()
 * walks the commands with a time cursor and fills m_events, which the other methods read. Times
 * stay in seconds until render() is given a sample rate, so one parsed recipe can be rendered at
 * several rates. render() adds up the events as doubles, each shaped by envelope(), and scales the
 * whole mix once at the end, so overlapping sounds may exceed full scale in between.
 */
#include "sound_recipe.h"

#include "recipe_tokens.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sora::assetgen {

namespace {

constexpr double kHeadroom = 0.89; // about -1 dB below full scale

// Both bounds are themselves accepted. On failure the target keeps its earlier value, which for
// event fields is the default.
bool readNumber(const QString &text, double minimum, double maximum, double &value)
{
    const auto number = toNumber(text);
    if (!number || *number < minimum || *number > maximum)
        return false;
    value = *number;
    return true;
}

} // namespace

bool parseSampleRate(const QString &text, int &rate)
{
    // Five digits at most keep toInt() from overflowing; the range is checked afterwards, so
    // 9000Hz passes and 7999Hz fails. The rate is already written when the range check fails, so
    // callers must go by the result.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4,5})Hz$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    rate = match.captured(1).toInt();
    return rate >= 8000 && rate <= 96000;
}

bool SoundRecipe::parse(const QString &recipe, QString &error)
{
    // Events of an earlier recipe are dropped first. When a later command fails, the events before
    // it remain in the list, so the object is meant for use after a true result.
    m_events.clear();
    QList<RecipeCommand> commands;
    if (!splitRecipe(recipe, commands, error))
        return false;
    double cursor = 0;
    for (const RecipeCommand &command : commands) {
        const QString &name = command.name;
        auto fail = [&](const QString &message) {
            error = QStringLiteral("\"%1\": %2").arg(name, message);
            return false;
        };
        if (name == QLatin1String("rest")) {
            double duration = 0;
            if (command.args.size() != 1 || !command.options.isEmpty() || !readNumber(command.args[0], 0, 10, duration))
                return fail(QStringLiteral("takes one duration of 0 to 10 seconds"));
            // A rest moves the cursor without adding an event. A rest at the end therefore does
            // not lengthen the sound, and a recipe of rests alone fails below.
            cursor += duration;
            continue;
        }
        Event event;
        qsizetype durationArg = 0;
        if (name == QLatin1String("tone")) {
            if (command.args.size() != 2)
                return fail(QStringLiteral("takes a frequency and a duration"));
            // Without a ">" the split gives one element, so the first is there in either case.
            // "440>" gives an empty second element, which is refused as a bad frequency.
            const QStringList freqs = command.args[0].split(u'>');
            if (freqs.size() > 2 || !readNumber(freqs[0], 20, 20000, event.frequency))
                return fail(QStringLiteral("bad frequency \"%1\"").arg(command.args[0]));
            event.frequencyEnd = event.frequency;
            if (freqs.size() == 2 && !readNumber(freqs[1], 20, 20000, event.frequencyEnd))
                return fail(QStringLiteral("bad frequency \"%1\"").arg(command.args[0]));
            durationArg = 1;
        } else if (name == QLatin1String("noise")) {
            if (command.args.size() != 1)
                return fail(QStringLiteral("takes a duration"));
            event.wave = Wave::Noise;
        } else {
            error = QStringLiteral("unknown sound command \"%1\"").arg(name);
            return false;
        }
        // The lower bound lies above zero because render() divides by the duration when it works
        // out a glide.
        if (!readNumber(command.args[durationArg], 0.001, 10, event.duration))
            return fail(QStringLiteral("bad duration \"%1\"").arg(command.args[durationArg]));
        event.start = cursor;
        double step = event.duration;
        // The hash yields its options in no fixed order, so no option may depend on another having
        // been read. Each writes its own target, and the wave option can neither apply to noise
        // nor select it, which keeps the wave tests below stable.
        for (auto it = command.options.cbegin(); it != command.options.cend(); ++it) {
            const QString &key = it.key();
            bool ok = true;
            if (key == QLatin1String("wave") && event.wave != Wave::Noise) {
                if (it.value() == QLatin1String("sine"))
                    event.wave = Wave::Sine;
                else if (it.value() == QLatin1String("triangle"))
                    event.wave = Wave::Triangle;
                else if (it.value() == QLatin1String("square"))
                    event.wave = Wave::Square;
                else
                    ok = false;
            } else if (key == QLatin1String("harm") && event.wave != Wave::Noise) {
                ok = readNumber(it.value(), 0, 1, event.harmonic);
            } else if (key == QLatin1String("a")) {
                ok = readNumber(it.value(), 0, 10, event.attack);
            } else if (key == QLatin1String("d")) {
                ok = readNumber(it.value(), 0, 10, event.decay);
            } else if (key == QLatin1String("s")) {
                ok = readNumber(it.value(), 0, 1, event.sustain);
            } else if (key == QLatin1String("r")) {
                ok = readNumber(it.value(), 0, 10, event.release);
            } else if (key == QLatin1String("gain")) {
                ok = readNumber(it.value(), 0, 1, event.gain);
            } else if (key == QLatin1String("at")) {
                ok = readNumber(it.value(), 0, 60, event.start);
            } else if (key == QLatin1String("step")) {
                ok = readNumber(it.value(), 0, 60, step);
            } else if (key == QLatin1String("cut") && event.wave == Wave::Noise) {
                ok = readNumber(it.value(), 20, 20000, event.cutoff);
            } else {
                return fail(QStringLiteral("unknown option \"%1\"").arg(key));
            }
            if (!ok)
                return fail(QStringLiteral("bad value \"%1=%2\"").arg(key, it.value()));
        }
        m_events.push_back(event);
        // The step counts from the event's own start, so at= moves the commands after it too. With
        // "tone 440 1 step=0.25; tone 660 1" the second tone starts at 0.25 and overlaps the first
        // for 0.75 seconds; step=0 makes both start together.
        cursor = event.start + step;
    }
    if (m_events.empty()) {
        error = QStringLiteral("a sound needs at least one tone or noise");
        return false;
    }
    return true;
}

// Takes the largest end time, since with at= and step= the last event in the list need not be the
// last to finish.
double SoundRecipe::durationSeconds() const
{
    double end = 0;
    for (const Event &e : m_events)
        end = std::max(end, e.start + e.duration);
    return end;
}

int SoundRecipe::sampleCount(int sampleRate) const
{
    // The small subtraction absorbs rounding errors. Tones of 0.1 and 0.2 seconds end at
    // 0.30000000000000004, which at 8000 Hz would otherwise round up to 2401 samples instead of
    // 2400.
    return int(std::ceil(durationSeconds() * sampleRate - 1e-9));
}

double SoundRecipe::envelope(const Event &e, double t)
{
    // Attack, decay and release share the duration when they would not fit.
    double a = e.attack, d = e.decay, r = e.release;
    // For example, a=0.3, d=0.3 and r=0.4 in a tone of 0.5 seconds total 1.0, so k is 0.5 and they
    // become 0.15, 0.15 and 0.2. The sustain is a level, not a time, and is left alone.
    const double total = a + d + r;
    if (total > e.duration) {
        const double k = e.duration / total;
        a *= k;
        d *= k;
        r *= k;
    }
    const double releaseStart = e.duration - r;
    double level;
    // An attack or decay of zero length fails its comparison, so neither division can be by zero.
    // With a=0.1, d=0.2 and s=0.5, the level at t=0.2 is 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0 - (1.0 - e.sustain) * (t - a) / d;
    else
        level = e.sustain;
    if (t >= releaseStart && r > 0)
        level *= std::max(0.0, (e.duration - t) / r);
    return level;
}

QVector<qint16> SoundRecipe::render(int sampleRate) const
{
    const int count = sampleCount(sampleRate);
    std::vector<double> mix(size_t(count), 0.0);
    const double twoPi = 2 * std::numbers::pi;
    // The seed lives outside the event loop, so a second noise continues the sequence instead of
    // repeating the first.
    quint32 seed = 0x2004u; // fixed: the same table gives the same files
    for (const Event &e : m_events) {
        const int first = int(std::round(e.start * sampleRate));
        const int length = int(std::round(e.duration * sampleRate));
        double phase = 0;
        double smoothed = 0;
        // Weight of a one-pole low-pass filter: a cutoff of 1000 Hz at 44100 Hz gives about 0.13.
        // The weight 1 passes the noise through unchanged.
        const double smoothing = e.cutoff > 0 ? 1.0 - std::exp(-twoPi * e.cutoff / sampleRate) : 1.0;
        // Start and length are rounded separately and can together pass the end of the mix: 1.5
        // and 1.5 samples become 2 + 2 = 4, against a count of 3.
        for (int i = 0; i < length && first + i < count; ++i) {
            const double t = double(i) / sampleRate;
            double value = 0;
            if (e.wave == Wave::Noise) {
                seed = seed * 1664525u + 1013904223u;
                // The upper 24 bits give a value from 0 to just below 1, which is then stretched
                // to the range from -1 to just below 1.
                const double white = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
                smoothed += smoothing * (white - smoothed);
                value = smoothed;
            } else {
                const double frequency = e.frequency + (e.frequencyEnd - e.frequency) * t / e.duration;
                // The phase is summed sample by sample, so the wave stays continuous while the
                // frequency glides.
                phase += twoPi * frequency / sampleRate;
                switch (e.wave) {
                case Wave::Sine:
                    value = std::sin(phase);
                    break;
                case Wave::Triangle:
                    value = 2.0 / std::numbers::pi * std::asin(std::sin(phase));
                    break;
                case Wave::Square:
                    value = std::tanh(4.0 * std::sin(phase)); // softened edges
                    break;
                case Wave::Noise:
                    break;
                }
                // Dividing by 1 + harmonic keeps the sum of both waves within -1 to 1.
                if (e.harmonic > 0)
                    value = (value + e.harmonic * std::sin(2 * phase)) / (1.0 + e.harmonic);
            }
            mix[size_t(first + i)] += e.gain * envelope(e, t) * value;
        }
    }
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // Loud mixes are scaled down, quiet ones are left as they are: a peak of 1.78 gives a factor
    // of 0.5. A silent mix does not reach the division.
    const double scale = peak > kHeadroom ? kHeadroom / peak : 1.0;
    QVector<qint16> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = qint16(std::lround(std::clamp(mix[size_t(i)] * scale, -1.0, 1.0) * 32767.0));
    return samples;
}

} // namespace sora::assetgen
