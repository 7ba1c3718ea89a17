#pragma once
// The sound player of the program: plays short WAV files (the start and
// closing sounds, palette and walk-through effects) inside the process.
// Without an audio device it plays nothing and says nothing; a missing or
// unreadable file plays nothing either. Callers pass full paths (see
// AssetLocator::soundPath); the engine's Qvi_PlaySound reaches it as its
// sound sink. The sounds themselves go through Qt Multimedia in the network
// and sound module (core/services/network_sound_module.h).

#include "qvi.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace sora {

class SoundEffects;

class SoundPlayer : public QObject, public qv::SoundSink {
    Q_OBJECT
public:
    /// Answers whether an audio output device exists.
    using OutputProbe = std::function<bool()>;

    /// Asks Qt Multimedia for audio outputs (once, on the first sound); with
    /// no network and sound module there is none.
    explicit SoundPlayer(QObject *parent = nullptr);
    /// Uses `probe` to learn whether there is an audio device (tests).
    explicit SoundPlayer(OutputProbe probe, QObject *parent = nullptr);
    ~SoundPlayer() override;

    /// Plays the WAV file at `path` once and returns at once; while the
    /// module is still loading, the sound starts once it is there. Plays
    /// nothing, without a message, when there is no audio device, the file
    /// is missing or unreadable, or Exit() was called.
    void PlaySingle(const QString &path);

    /// Stops every sound; the player plays nothing afterwards.
    void Exit();

    /// qv::SoundSink: as PlaySingle; with `wait` it returns only when the
    /// sound has ended (at most kMaxWaitMs later), so that a closing sound is
    /// heard before the process ends.
    void play(const QString &path, bool wait) override;

    /// Whether an audio output exists (asked once, then remembered).
    bool hasAudioOutput();
    /// Sounds started and not yet ended.
    int playingCount() const;

    static constexpr int kMaxWaitMs = 5000;

private:
    /// Plays the file at the absolute `path` on the module's effects.
    void start(const QString &path, bool wait);

    OutputProbe m_probe;
    int m_hasOutput = -1; // -1 not asked yet, 0 none, 1 present
    bool m_exited = false;
    std::unique_ptr<SoundEffects> m_effects; ///< made for the first sound
};

} // namespace sora
