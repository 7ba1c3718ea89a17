/*
 * Carries out what opening a linked file asks of the system, through Qt and the program's own
 * opener and message box helpers. The object itself keeps no state: each call stands alone, and
 * only the desktop opener lives on between calls. Questions and notices are answered by the time
 * their method returns, while the result of handing a file to the desktop may arrive later.
 */
#include "options/linked_file_desktop.h"

#include "core/basics/message_box_owner.h"
#include "core/services/desktop_opener.h"
#include "options/desktop_applications.h"

#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace sora {

bool SystemLinkedFileDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void SystemLinkedFileDesktop::openWithDesktop(const QUrl &file, QObject *context, std::function<void(bool)> told)
{
    // One opener serves all calls and outlives each of them, since the answer may come after this
    // method has returned.
    static SystemDesktopOpener opener;
    opener.open(file, context, std::move(told));
}

QString SystemLinkedFileDesktop::desktopHandler(const QString &file)
{
    const QMimeDatabase database;
    // Read afresh: the user may have installed or chosen a program meanwhile.
    const DesktopApplications applications(XdgFolders::fromEnvironment());
    const DesktopEntry *entry = applications.defaultFor(database.mimeTypeForFile(file).name());
    if (!entry)
        return {};
    // An entry "Viewer" with the command "viewer %f" gives "Viewer（viewer %f）"; without a name the
    // command stands alone.
    return entry->name.isEmpty() ? entry->command : QStringLiteral("%1（%2）").arg(entry->name, entry->command);
}

bool SystemLinkedFileDesktop::ask(QWidget *owner, const QString &title, const QString &question)
{
    QMessageBox *box = newMessageBox(owner);
    box->setWindowTitle(title);
    box->setText(question);
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    // Any answer but Yes counts as No, closing the box with Escape included.
    return execMessageBox(box) == QMessageBox::Yes;
}

void SystemLinkedFileDesktop::tell(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox *box = newMessageBox(owner);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    execMessageBox(box);
}

} // namespace sora
