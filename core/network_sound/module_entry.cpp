// The module's one exported symbol: the services, made on the first call.

#include "core/network_sound/network_sound_parts.h"

#include <QUrl>

namespace sora::network_sound {
namespace {

// Holds no state, so one object can serve every caller. The namespace in each forwarded call
// matters: a bare makeSoundEffects() would find this member first and call itself without end.
class Services final : public NetworkSoundServices {
public:
    bool hasAudioOutput() override { return systemHasAudioOutput(); }
    std::unique_ptr<SoundEffects> makeSoundEffects() override { return network_sound::makeSoundEffects(); }
    std::unique_ptr<HandoverListener> makeHandoverListener(HandoverListener::Receiver receiver) override
    {
        return network_sound::makeHandoverListener(std::move(receiver));
    }
    bool handOver(const QString &path, const QString &name, int timeoutMs) override
    {
        return network_sound::handOver(path, name, timeoutMs);
    }
    std::unique_ptr<NetworkFetch> fetch(const QUrl &url, NetworkFetch::Events events) override
    {
        return network_sound::fetch(url, std::move(events));
    }
};

} // namespace
} // namespace sora::network_sound

// C linkage keeps the name unmangled for a lookup by string.
extern "C" __attribute__((visibility("default"))) sora::NetworkSoundServices *soraNetworkSoundServices()
{
    // Built once, even with concurrent first calls, and kept until exit; callers never delete it.
    static sora::network_sound::Services services;
    return &services;
}
