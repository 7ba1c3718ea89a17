#pragma once
// What opening a linked file reaches outside the program: starting a
// process, handing a file to the desktop's handler, naming that handler, and
// the two message boxes it may show. The program's own
// (SystemLinkedFileDesktop) does these for real; tests give one that records
// and answers.

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QUrl;
class QWidget;

namespace sora {

class LinkedFileDesktop {
public:
    virtual ~LinkedFileDesktop() = default;
    /// Starts `program` with `arguments` as a process of its own, never
    /// through a shell. True when the process started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    /// Hands `file` to the desktop's handler for its type. `told` learns,
    /// now or later from the event loop, whether a handler took it; never
    /// after `context` has gone.
    virtual void openWithDesktop(const QUrl &file, QObject *context, std::function<void(bool taken)> told) = 0;
    /// The program the desktop's handler would run for `file`, as the user
    /// knows it (its name and command); empty when the desktop names none.
    virtual QString desktopHandler(const QString &file) = 0;
    /// A Yes/No question above `owner`, No the default; true for Yes.
    virtual bool ask(QWidget *owner, const QString &title, const QString &question) = 0;
    /// An OK box without icon above `owner`.
    virtual void tell(QWidget *owner, const QString &title, const QString &text) = 0;
};

/// QProcess::startDetached, xdg-open, the desktop's applications and message boxes.
class SystemLinkedFileDesktop : public LinkedFileDesktop {
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    void openWithDesktop(const QUrl &file, QObject *context, std::function<void(bool taken)> told) override;
    QString desktopHandler(const QString &file) override;
    bool ask(QWidget *owner, const QString &title, const QString &question) override;
    void tell(QWidget *owner, const QString &title, const QString &text) override;
};

} // namespace sora
