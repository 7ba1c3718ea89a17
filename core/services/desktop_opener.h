#pragma once
// Hands a document or a page to the desktop's handler for its type (a web
// browser, a PDF reader). The program's own runs xdg-open, whose exit status
// is the handler's real answer: it comes when xdg-open ends, without holding
// up the window (under a bare window manager xdg-open ends only when the
// program it started does). Tests give one that records.

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace sora {

class DesktopOpener {
public:
    /// Told once whether a handler took the document.
    using Outcome = std::function<void(bool taken)>;

    virtual ~DesktopOpener() = default;
    /// Hands `url` to the desktop. `told` is called once, now or later from
    /// the event loop, and never after `context` has been destroyed.
    virtual void open(const QUrl &url, QObject *context, Outcome told) = 0;
};

class SystemDesktopOpener : public DesktopOpener {
public:
    /// `opener`: the program given the address as its one argument; xdg-open
    /// on the search path when empty.
    explicit SystemDesktopOpener(QString opener = {});
    void open(const QUrl &url, QObject *context, Outcome told) override;

private:
    QString m_opener;
};

} // namespace sora
