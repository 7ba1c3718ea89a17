#pragma once
// Hands a mail with one attachment to the desktop's mail program. The
// program's own launcher runs `xdg-email --subject ... --body ... --attach
// FILE` through QProcess with an argument list (never a shell); tests give a
// stand-in program. The mail program's own compose window is shown; no
// recipient is filled in.

#include <QObject>
#include <QString>

#include <functional>

class QProcess;

namespace sora {

/// A mail to compose.
struct MailRequest {
    QString subject;
    QString body;
    QString attachment; ///< full path of the file to attach
};

/// How handing over a mail ended.
struct MailOutcome {
    enum class Kind {
        Composed,   ///< the mail program took the mail
        WebMail,    ///< taken by a web mail, which gets no attachment
        NotStarted, ///< xdg-email could not be run
        Failed,     ///< xdg-email ended with a failure code (exitCode)
    };
    Kind kind = Kind::Composed;
    int exitCode = 0;
};

/// The text that tells the user about `outcome` for `request`; empty for a
/// composed mail. Exit codes 1 to 5 are xdg-email's: a wrong command line,
/// a missing file, no mail program, a failed action, a file not readable.
QString MailOutcomeMessage(const MailOutcome &outcome, const MailRequest &request);

class MailLauncher {
public:
    virtual ~MailLauncher() = default;
    /// Starts composing `request`; `done` is called once, on the user
    /// interface thread, when the hand-over has ended (possibly before this
    /// returns). The mail program may run on long after.
    virtual void compose(const MailRequest &request, std::function<void(const MailOutcome &)> done) = 0;
};

/// The desktop's mail program through xdg-email. Whether the desktop's
/// mail handler is a web mail is read from `xdg-mime query default
/// x-scheme-handler/mailto` and that handler's desktop entry: a web browser
/// (or an entry that opens an http(s) address) is taken for a web mail.
class XdgEmailLauncher : public QObject, public MailLauncher {
    Q_OBJECT
public:
    /// Empty programs are looked up on PATH ("xdg-email", "xdg-mime").
    explicit XdgEmailLauncher(QString xdgEmail = {}, QString xdgMime = {}, QObject *parent = nullptr);
    ~XdgEmailLauncher() override;

    void compose(const MailRequest &request, std::function<void(const MailOutcome &)> done) override;

    /// The arguments given to xdg-email for `request`.
    static QStringList arguments(const MailRequest &request);
    /// Whether the desktop entry `desktopFile` (its text) is a web mail or
    /// a browser rather than a mail program.
    static bool isWebMailEntry(const QString &desktopEntryText);

private:
    bool mailHandlerIsWebMail() const;

    QString m_xdgEmail;
    QString m_xdgMime;
};

} // namespace sora
