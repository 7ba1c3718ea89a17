#include "core/services/desktop_opener.h"

#include <QDesktopServices>

namespace sora {

bool SystemDesktopOpener::open(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace sora
