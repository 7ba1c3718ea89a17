#pragma once
// Hands a document or a page to the desktop's handler for its type (a web
// browser, a PDF reader). The program's own goes through
// QDesktopServices::openUrl (xdg-open); tests give one that records.

#include <QUrl>

namespace sora {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    /// True when a handler took `url`.
    virtual bool open(const QUrl &url) = 0;
};

class SystemDesktopOpener : public DesktopOpener {
public:
    bool open(const QUrl &url) override;
};

} // namespace sora
