/*
 * Checks a requested sound file and hands its absolute path to the effects object of the network
 * and sound module, at once when the caller waits, otherwise after the module has loaded. Both
 * ways meet in start, which asks for a device and makes the effects object for the first sound.
 * Exit sets a flag that is never cleared, so queued and later requests end silently.
 */
#include "core/services/sound_player.h"

#include "core/services/network_sound_module.h"

#include <QFileInfo>
#include <QPointer>

namespace sora {

namespace {

bool systemHasAudioOutput()
{
    NetworkSoundServices *module = networkSoundServices();
    return module && module->hasAudioOutput();
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : SoundPlayer(OutputProbe(systemHasAudioOutput), parent) {}

SoundPlayer::SoundPlayer(OutputProbe probe, QObject *parent) : QObject(parent), m_probe(std::move(probe)) {}

SoundPlayer::~SoundPlayer() { Exit(); }

bool SoundPlayer::hasAudioOutput()
{
    // A null probe counts as no device; either answer then holds for the player's life.
    if (m_hasOutput < 0)
        m_hasOutput = m_probe && m_probe() ? 1 : 0;
    return m_hasOutput == 1;
}

int SoundPlayer::playingCount() const { return m_effects ? m_effects->playingCount() : 0; }

void SoundPlayer::PlaySingle(const QString &path) { play(path, false); }

void SoundPlayer::play(const QString &path, bool wait)
{
    if (m_exited || path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return;
    if (wait) {
        start(file.absoluteFilePath(), true);
        return;
    }
    // A sound asked for while the module is still loading (the start sound)
    // starts once it is there; the start does not wait for it.
    afterNetworkSoundModuleLoaded([self = QPointer<SoundPlayer>(this), path = file.absoluteFilePath()] {
        if (self)
            self->start(path, false);
    });
}

void SoundPlayer::start(const QString &path, bool wait)
{
    // Exit may have come while the sound was queued, so the flag is tested again here.
    if (m_exited || !hasAudioOutput())
        return;
    if (!m_effects) {
        NetworkSoundServices *module = networkSoundServices();
        if (!module)
            return;
        m_effects = module->makeSoundEffects();
    }
    m_effects->play(path, wait, kMaxWaitMs);
}

void SoundPlayer::Exit()
{
    m_exited = true;
    if (m_effects)
        m_effects->stopAll();
}

} // namespace sora
