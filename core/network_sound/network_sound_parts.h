#pragma once
// The module's parts, each over its Qt library; the entry hands them out.

#include "core/services/network_sound_module.h"

namespace sora::network_sound {

/// Qt Multimedia: whether an audio output exists, and sounds played on it.
bool systemHasAudioOutput();
std::unique_ptr<SoundEffects> makeSoundEffects();

/// Qt Network's local sockets: the channel between instances.
std::unique_ptr<HandoverListener> makeHandoverListener(HandoverListener::Receiver receiver);
bool handOver(const QString &path, const QString &name, int timeoutMs);

/// Qt Network's access manager: one GET.
std::unique_ptr<NetworkFetch> fetch(const QUrl &url, NetworkFetch::Events events);

} // namespace sora::network_sound
