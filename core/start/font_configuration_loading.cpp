#include "core/start/font_configuration_loading.h"

#include <fontconfig/fontconfig.h>

namespace sora {

// FcInit reads the configuration once per process; a later call, Qt's own
// included, finds it read. Two first calls at once would each read it and
// keep one.
FontConfigurationLoading::FontConfigurationLoading() : m_thread([] { FcInit(); }) {}

FontConfigurationLoading::~FontConfigurationLoading() { wait(); }

void FontConfigurationLoading::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace sora
