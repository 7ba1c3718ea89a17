#include "options/linked_file_desktop.h"

#include "core/basics/message_box_owner.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace sora {

bool SystemLinkedFileDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool SystemLinkedFileDesktop::openWithDesktop(const QUrl &file) { return QDesktopServices::openUrl(file); }

bool SystemLinkedFileDesktop::ask(QWidget *owner, const QString &title, const QString &question)
{
    QMessageBox *box = newMessageBox(owner);
    box->setWindowTitle(title);
    box->setText(question);
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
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
