#pragma once
// What opening a linked file reaches outside the program: starting a
// process, handing a file to the desktop's handler, and the two message
// boxes it may show. The program's own (SystemLinkedFileDesktop) does these
// for real; tests give one that records and answers.

#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

namespace sora {

class LinkedFileDesktop {
public:
    virtual ~LinkedFileDesktop() = default;
    /// Starts `program` with `arguments` as a process of its own, never
    /// through a shell. True when the process started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    /// Hands `file` to the desktop's handler for its type. True when a handler took it.
    virtual bool openWithDesktop(const QUrl &file) = 0;
    /// A Yes/No question above `owner`, No the default; true for Yes.
    virtual bool ask(QWidget *owner, const QString &title, const QString &question) = 0;
    /// An OK box without icon above `owner`.
    virtual void tell(QWidget *owner, const QString &title, const QString &text) = 0;
};

/// QProcess::startDetached, QDesktopServices::openUrl and message boxes.
class SystemLinkedFileDesktop : public LinkedFileDesktop {
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openWithDesktop(const QUrl &file) override;
    bool ask(QWidget *owner, const QString &title, const QString &question) override;
    void tell(QWidget *owner, const QString &title, const QString &text) override;
};

} // namespace sora
