// Short sounds through Qt Multimedia's QSoundEffect, one effect a sound.

#include "core/network_sound/network_sound_parts.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QList>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace sora::network_sound {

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

class QtSoundEffects final : public SoundEffects {
public:
    ~QtSoundEffects() override { stopAll(); }

    void play(const QString &path, bool wait, int maxWaitMs) override
    {
        QSoundEffect *effect = start(path);
        if (!effect || !wait)
            return;
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&loop, effect] {
            if (!effect->isPlaying())
                loop.quit();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&loop, effect] {
            if (effect->status() == QSoundEffect::Error)
                loop.quit();
        });
        limit.start(maxWaitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    void stopAll() override
    {
        const QList<QSoundEffect *> playing = m_playing;
        m_playing.clear();
        for (QSoundEffect *effect : playing) {
            effect->disconnect(&m_owner);
            effect->stop();
            delete effect;
        }
    }

    int playingCount() const override { return int(m_playing.size()); }

private:
    QSoundEffect *start(const QString &path)
    {
        auto *effect = new QSoundEffect(&m_owner);
        m_playing << effect;
        QObject::connect(effect, &QSoundEffect::statusChanged, &m_owner, [this, effect] {
            if (effect->status() == QSoundEffect::Error)
                finished(effect);
        });
        QObject::connect(effect, &QSoundEffect::playingChanged, &m_owner, [this, effect] {
            if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready)
                finished(effect);
        });
        effect->setSource(QUrl::fromLocalFile(path));
        effect->play(); // starts as soon as the file is loaded
        return effect;
    }

    void finished(QSoundEffect *effect)
    {
        if (!m_playing.removeOne(effect))
            return;
        effect->disconnect(&m_owner);
        effect->deleteLater();
    }

    QObject m_owner; ///< the effects' parent and their connections' context
    QList<QSoundEffect *> m_playing;
};

} // namespace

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

std::unique_ptr<SoundEffects> makeSoundEffects() { return std::make_unique<QtSoundEffects>(); }

} // namespace sora::network_sound
