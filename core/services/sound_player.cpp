#include "core/services/sound_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace sora {

namespace {

QtMessageHandler handlerBeforeProbe = nullptr;

void dropSoundServerFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (handlerBeforeProbe)
        handlerBeforeProbe(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Without a sound server the audio back end logs that it could not connect
// while it lists the outputs. No device means a silent player, not an error,
// so that line is kept out of the log; every other message passes.
bool systemHasAudioOutput()
{
    handlerBeforeProbe = qInstallMessageHandler(dropSoundServerFailure);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(handlerBeforeProbe);
    handlerBeforeProbe = nullptr;
    return found;
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : SoundPlayer(OutputProbe(systemHasAudioOutput), parent) {}

SoundPlayer::SoundPlayer(OutputProbe probe, QObject *parent) : QObject(parent), m_probe(std::move(probe)) {}

SoundPlayer::~SoundPlayer() { Exit(); }

bool SoundPlayer::hasAudioOutput()
{
    if (m_hasOutput < 0)
        m_hasOutput = m_probe && m_probe() ? 1 : 0;
    return m_hasOutput == 1;
}

void SoundPlayer::PlaySingle(const QString &path) { start(path); }

void SoundPlayer::play(const QString &path, bool wait)
{
    QSoundEffect *effect = start(path);
    if (!effect || !wait)
        return;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(effect, &QSoundEffect::playingChanged, &loop, [&loop, effect] {
        if (!effect->isPlaying())
            loop.quit();
    });
    connect(effect, &QSoundEffect::statusChanged, &loop, [&loop, effect] {
        if (effect->status() == QSoundEffect::Error)
            loop.quit();
    });
    limit.start(kMaxWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SoundPlayer::Exit()
{
    m_exited = true;
    const QList<QSoundEffect *> playing = m_playing;
    m_playing.clear();
    for (QSoundEffect *effect : playing) {
        effect->disconnect(this);
        effect->stop();
        delete effect;
    }
}

QSoundEffect *SoundPlayer::start(const QString &path)
{
    if (m_exited || path.isEmpty() || !QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return nullptr;
    if (!hasAudioOutput())
        return nullptr;
    auto *effect = new QSoundEffect(this);
    m_playing << effect;
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
        if (effect->status() == QSoundEffect::Error)
            finished(effect);
    });
    connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
        if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready)
            finished(effect);
    });
    effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    effect->play(); // starts as soon as the file is loaded
    return effect;
}

void SoundPlayer::finished(QSoundEffect *effect)
{
    if (!m_playing.removeOne(effect))
        return;
    effect->disconnect(this);
    effect->deleteLater();
}

} // namespace sora
