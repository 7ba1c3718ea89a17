/*
 * Decides how a linked file is opened and asks before a program may run. The name is tried first,
 * then the program's own table, then the MIME type, and the first that gives an answer settles the
 * matter. Consent is kept in m_agreed by document and program, so the same question is not put
 * twice. A process that fails to start is reported at once, a refusal by the desktop only when its
 * callback comes.
 */
#include "options/linked_file_runner.h"

#include "core/start/working_state.h"
#include "options/linked_file_desktop.h"
#include "options/linked_file_kind.h"
#include "options/run_object_table.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace sora {

LinkedFileRunner::LinkedFileRunner(const WorkingState &state, LinkedFileDesktop &desktop)
    : m_state(state), m_desktop(desktop)
{
}

const QString &LinkedFileRunner::title()
{
    static const QString product = QStringLiteral("ソラベルタ2004");
    return product;
}

QString LinkedFileRunner::failureText()
{
    return QStringLiteral("関連付けられたアプリケーションが起動できません。") + u'\n'
           + QStringLiteral("環境設定のアプリケーションとの関連付けを確認してください。");
}

QString LinkedFileRunner::questionText(const QString &program, const QString &file)
{
    if (file.isEmpty())
        return QStringLiteral("リンクファイル「%1」はプログラムです。実行しますか？").arg(program);
    // Both values go in through one arg call, so a "%2" inside a file name is not taken for the
    // program's place.
    return QStringLiteral("リンクファイル「%1」をプログラム「%2」で開きます。実行しますか？").arg(file, program);
}

void LinkedFileRunner::RunLinkedFile(const QString &path, QWidget *owner)
{
    // Whole paths only: a name that begins with "-" is never an option.
    const QString trimmed = path.trimmed();
    // A relative path is completed from the working directory: in /home/u, "-x.txt" becomes
    // "/home/u/-x.txt".
    const QString file = trimmed.isEmpty() ? trimmed : QFileInfo(trimmed).absoluteFilePath();
    if (linkedProgramByName(file) == LinkedProgram::Direct) {
        // The order of the condition matters: a No stops it before startProgram and is not
        // reported as a failure.
        if (mayRun(file, QString(), owner) && !m_desktop.startProgram(file, {}))
            report(owner);
        return;
    }
    // An entry in the table wins over the file's type, which is looked up only when the table has
    // none.
    if (const std::optional<QString> program = runObjectProgram(linkedFileExtension(file))) {
        // An extension kept without a program opens nothing.
        const std::optional<QStringList> command = runObjectCommand(*program, file);
        // Without a usable command there is nothing to agree to, so the failure is told without a
        // question. Otherwise the first element is the program and the rest are its arguments.
        if (!command)
            report(owner);
        else if (mayRun(*program, file, owner) && !m_desktop.startProgram(command->first(), command->mid(1)))
            report(owner);
        return;
    }
    switch (const LinkedProgram kind = linkedProgramByType(file)) {
    case LinkedProgram::Direct:
        if (mayRun(file, QString(), owner) && !m_desktop.startProgram(file, {}))
            report(owner);
        return;
    case LinkedProgram::DesktopHandler:
    case LinkedProgram::NotADocument: {
        // Not a document: the question names what the desktop would run.
        const QString handler = m_desktop.desktopHandler(file);
        // A known handler is agreed to under its own text, so a second file of this document with
        // the same handler opens unasked. Without one the consent is kept under the file's path
        // and covers that file alone.
        const bool agreed = !handler.isEmpty() ? mayRun(handler, file, owner)
                            : kind == LinkedProgram::DesktopHandler
                                ? mayRun(file, QString(), owner)
                                : mayRunAsking(file, unknownHandlerText(file), owner);
        if (agreed)
            openWithDesktop(file, owner);
        return;
    }
    case LinkedProgram::None:
        openWithDesktop(file, owner);
        return;
    }
}

QString LinkedFileRunner::unknownHandlerText(const QString &file)
{
    return QStringLiteral("リンクファイル「%1」は文書ではありません。デスクトップの関連付けで開くとプログラムが"
                          "実行されることがあります。実行しますか？")
        .arg(file);
}

bool LinkedFileRunner::mayRun(const QString &program, const QString &file, QWidget *owner)
{
    return mayRunAsking(program, questionText(program, file), owner);
}

bool LinkedFileRunner::mayRunAsking(const QString &program, const QString &question, QWidget *owner)
{
    // The document's path is read at each question, so a Yes given in one document does not count
    // in another.
    const std::pair<QString, QString> key{m_state.g_CurrentFilePath, program};
    if (m_agreed.contains(key))
        return true;
    // A No is not remembered; the next try asks again.
    if (!m_desktop.ask(owner, title(), question))
        return false;
    m_agreed.insert(key);
    return true;
}

void LinkedFileRunner::openWithDesktop(const QString &file, QWidget *owner)
{
    // The asking window may be closed before the answer comes; the pointer is then null and the
    // report has no owner.
    const QPointer<QWidget> asker(owner);
    // The callback uses this object, so it is tied to m_answers, which is destroyed together with
    // the runner.
    m_desktop.openWithDesktop(QUrl::fromLocalFile(file), &m_answers, [this, asker](bool taken) {
        // The report stands above the window that asked while it is there.
        if (!taken)
            report(asker.data());
    });
}

void LinkedFileRunner::report(QWidget *owner) { m_desktop.tell(owner, title(), failureText()); }

} // namespace sora
