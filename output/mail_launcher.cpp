/*
 * Hands a mail to xdg-email and turns the way that process ends into an outcome and a message for
 * the user. compose first asks xdg-mime for the mailto handler and judges its desktop entry, then
 * starts xdg-email and returns while it runs. Two signal handlers feed one report function, which
 * calls done. When the handler cannot be identified it counts as an ordinary mail program, so the
 * mail still goes out.
 */
#include "output/mail_launcher.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace sora {

namespace {

// A given program is passed on unchecked, so a wrong path shows only when the process fails to
// start. A lookup that finds nothing gives an empty string, which the callers test for.
QString Located(const QString &given, const QString &name)
{
    return given.isEmpty() ? QStandardPaths::findExecutable(name) : given;
}

} // namespace

QString MailOutcomeMessage(const MailOutcome &outcome, const MailRequest &request)
{
    const QString failed = QStringLiteral("メールを作成できませんでした。") + QChar(10);
    switch (outcome.kind) {
    case MailOutcome::Kind::Composed: return {};
    case MailOutcome::Kind::WebMail:
        return QStringLiteral("メールの作成はWebメールで行われるため、ファイルは添付されません。") + QChar(10)
               + QStringLiteral("作成されたメールに次のファイルを添付してください。") + QChar(10) + request.attachment;
    case MailOutcome::Kind::NotStarted:
        return failed + QStringLiteral("メールソフトを起動するプログラム（xdg-email）が見つかりません。");
    case MailOutcome::Kind::Failed: break;
    }
    // Only Failed gets this far; a code outside 1 to 5 falls to the default text, which shows the
    // number.
    switch (outcome.exitCode) {
    case 1: return failed + QStringLiteral("メールソフトへの指定に誤りがあります。");
    case 2: return failed + QStringLiteral("添付ファイルが見つかりません。") + QChar(10) + request.attachment;
    case 3:
        return failed + QStringLiteral("メールソフトが見つかりません。デスクトップの設定で、メールに使うソフトを選んでください。");
    case 4: return failed + QStringLiteral("メールソフトを起動できませんでした。");
    case 5: return failed + QStringLiteral("添付ファイルを読み取る権限がありません。") + QChar(10) + request.attachment;
    default: return failed + QStringLiteral("（終了コード %1）").arg(outcome.exitCode);
    }
}

XdgEmailLauncher::XdgEmailLauncher(QString xdgEmail, QString xdgMime, QObject *parent)
    : QObject(parent), m_xdgEmail(std::move(xdgEmail)), m_xdgMime(std::move(xdgMime))
{
}

XdgEmailLauncher::~XdgEmailLauncher() = default;

QStringList XdgEmailLauncher::arguments(const MailRequest &request)
{
    return {QStringLiteral("--subject"), request.subject, QStringLiteral("--body"), request.body,
            QStringLiteral("--attach"), request.attachment};
}

bool XdgEmailLauncher::isWebMailEntry(const QString &desktopEntryText)
{
    bool inEntry = false;
    bool mailProgram = false;
    bool browser = false;
    for (const QString &raw : desktopEntryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Other groups, such as desktop actions, can have Exec lines of their own, which must not
        // count.
        if (!inEntry)
            continue;
        if (line.startsWith(QLatin1String("Categories="))) {
            // "Categories=" is 11 characters long, so "Categories=Network;WebBrowser;" gives
            // Network and WebBrowser; the empty part after the last semicolon is dropped.
            const QStringList categories = line.mid(11).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            mailProgram = mailProgram || categories.contains(QLatin1String("Email"));
            browser = browser || categories.contains(QLatin1String("WebBrowser"));
        } else if (line.startsWith(QLatin1String("Exec="))) {
            browser = browser || line.contains(QLatin1String("http://")) || line.contains(QLatin1String("https://"));
        }
    }
    // An entry with both Email and WebBrowser among its categories counts as a mail program.
    return browser && !mailProgram;
}

bool XdgEmailLauncher::mailHandlerIsWebMail() const
{
    const QString program = Located(m_xdgMime, QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return false;
    QProcess query;
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/mailto")});
    // Blocks the calling thread for up to ten seconds; a program that cannot start also ends here.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    const QString handler = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (handler.isEmpty())
        return false;
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, handler);
    QFile file(entry);
    if (entry.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    return isWebMailEntry(QString::fromUtf8(file.readAll()));
}

void XdgEmailLauncher::compose(const MailRequest &request, std::function<void(const MailOutcome &)> done)
{
    const QString program = Located(m_xdgEmail, QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        done({MailOutcome::Kind::NotStarted, 0});
        return;
    }
    // Found out beforehand, because exit code 0 looks the same for a mail program and a web mail.
    const bool webMail = mailHandlerIsWebMail();
    auto *process = new QProcess(this);
    // The mail program may outlive this run; its output is not ours to read.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Each handler holds its own copy of report, so the flag is shared between them. A crash
    // raises errorOccurred as well as finished, and only the first of the two reaches done.
    auto reported = std::make_shared<bool>(false);
    auto report = [done, reported, process](const MailOutcome &outcome) {
        if (*reported)
            return;
        *reported = true;
        // Deletion is deferred because this runs inside a signal of the process itself.
        process->deleteLater();
        done(outcome);
    };
    // A process that fails to start emits no finished, so that case has to be reported from here.
    connect(process, &QProcess::errorOccurred, this, [process, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report({MailOutcome::Kind::NotStarted, 0});
        else if (error == QProcess::Crashed)
            report({MailOutcome::Kind::Failed, process->exitCode()});
    });
    connect(process, &QProcess::finished, this, [report, webMail](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            report({MailOutcome::Kind::Failed, status == QProcess::NormalExit ? exitCode : -1});
        else
            report({webMail ? MailOutcome::Kind::WebMail : MailOutcome::Kind::Composed, 0});
    });
    // Started after the connections are made, as a failed start can be signalled from within start
    // itself.
    process->start(program, arguments(request));
}

} // namespace sora
