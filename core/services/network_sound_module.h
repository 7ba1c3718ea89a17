#pragma once
// The program's uses of Qt Network and Qt Multimedia (short sounds, the
// hand-over between instances, downloads) live in a module of their own,
// soraberuta-network-sound.so in lib/soraberuta. Linked into the program,
// those libraries and the many they need (PulseAudio, audio codecs,
// Kerberos) would be mapped and relocated before main. The program loads
// the module on a thread once its window is up; what asks for it earlier
// waits without holding the start (the start sound, the hand-over channel)
// or loads it on the spot.
// Its objects are made on the caller's thread, behind the interfaces below,
// and hold nothing of the program's but what they are given.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QUrl;

namespace sora {

/// Short WAV sounds through Qt Multimedia.
class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    /// Plays the readable WAV file at the absolute `path` once. With `wait`
    /// it returns when the sound has ended, failed, or after `maxWaitMs`.
    virtual void play(const QString &path, bool wait, int maxWaitMs) = 0;
    /// Stops every sound started and drops it.
    virtual void stopAll() = 0;
    /// Sounds started and not yet ended.
    virtual int playingCount() const = 0;
};

/// The running instance's end of the hand-over channel: one path per
/// connection, acknowledged before `receiver` gets it from the event loop.
class HandoverListener {
public:
    using Receiver = std::function<void(const QString &path)>;
    virtual ~HandoverListener() = default;
    /// Listens on `name` after removing a channel left behind there.
    virtual bool listen(const QString &name) = 0;
    /// Stops listening and removes the channel.
    virtual void close() = 0;
    virtual bool isListening() const = 0;
    virtual QString errorString() const = 0;
};

/// One GET of an address (http, https, file), redirects followed where they
/// are no less safe. The events come from the event loop of the thread that
/// asked; none comes after abort().
class NetworkFetch {
public:
    struct Events {
        std::function<void()> metaDataChanged; ///< the headers (size, status) arrived
        std::function<void()> readyRead;       ///< bytes can be read
        std::function<void()> finished;        ///< the fetch ended, well or not
    };
    virtual ~NetworkFetch() = default;
    /// Stops the fetch; what was not read is dropped.
    virtual void abort() = 0;
    /// The size the server announced, -1 when none.
    virtual qint64 contentLength() const = 0;
    /// The HTTP status and its phrase; 0 and empty for other schemes.
    virtual int httpStatus() const = 0;
    virtual QString reasonPhrase() const = 0;
    /// A failure of the network or the address, and its text.
    virtual bool failed() const = 0;
    virtual QString errorString() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxSize) = 0;
};

/// What the module offers.
class NetworkSoundServices {
public:
    /// Whether the system has an audio output (asks Qt Multimedia each time).
    virtual bool hasAudioOutput() = 0;
    virtual std::unique_ptr<SoundEffects> makeSoundEffects() = 0;
    virtual std::unique_ptr<HandoverListener> makeHandoverListener(HandoverListener::Receiver receiver) = 0;
    /// Sends the absolute `path` (or none) to the listener on `name`; true
    /// when it was acknowledged within `timeoutMs`.
    virtual bool handOver(const QString &path, const QString &name, int timeoutMs) = 0;
    virtual std::unique_ptr<NetworkFetch> fetch(const QUrl &url, NetworkFetch::Events events) = 0;

protected:
    ~NetworkSoundServices() = default;
};

/// The name of the module's entry: `NetworkSoundServices *entry()`.
inline constexpr char kNetworkSoundEntry[] = "soraNetworkSoundServices";

/// Makes requests that can wait (afterNetworkSoundModuleLoaded) wait for
/// startLoadingNetworkSoundModule() instead of loading the module at once.
/// The program calls it first: it loads the module once its window is up.
void deferNetworkSoundModuleLoading();

/// Starts loading the module on a thread of its own; later calls do nothing.
/// Call after the application object is made.
void startLoadingNetworkSoundModule();

/// Waits until a loading begun by startLoadingNetworkSoundModule() has ended;
/// at once when none runs. The program calls it before it ends.
void waitForNetworkSoundModuleLoading();

/// Runs `then` on the application's thread once the loading has ended,
/// loaded or not: at once when it has; from the event loop when it is
/// running or deferred; else after loading the module now.
void afterNetworkSoundModuleLoaded(std::function<void()> then);

/// The module's services, after waiting for a loading that runs or loading
/// it now; null when it cannot be loaded, with why in `error`. The module
/// stays loaded for the rest of the run. Any thread. It is looked for, in
/// order: where SORABERUTA_NETWORK_SOUND_MODULE says when set; else in
/// lib/soraberuta beside the program's folder, then in the build's own.
NetworkSoundServices *networkSoundServices(QString *error = nullptr);

} // namespace sora
