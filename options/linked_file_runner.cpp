#include "options/linked_file_runner.h"

#include "core/start/working_state.h"
#include "options/linked_file_desktop.h"
#include "options/linked_file_kind.h"
#include "options/run_object_table.h"

#include <QUrl>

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
    return QStringLiteral("リンクファイル「%1」をプログラム「%2」で開きます。実行しますか？").arg(file, program);
}

void LinkedFileRunner::RunLinkedFile(const QString &path, QWidget *owner)
{
    const QString file = path.trimmed();
    if (linkedProgramByName(file) == LinkedProgram::Direct) {
        if (mayRun(file, QString(), owner) && !m_desktop.startProgram(file, {}))
            report(owner);
        return;
    }
    if (const std::optional<QString> program = runObjectProgram(linkedFileExtension(file))) {
        // An extension kept without a program opens nothing.
        if (program->isEmpty())
            report(owner);
        else if (mayRun(*program, file, owner) && !m_desktop.startProgram(*program, {file}))
            report(owner);
        return;
    }
    switch (linkedProgramByType(file)) {
    case LinkedProgram::Direct:
        if (mayRun(file, QString(), owner) && !m_desktop.startProgram(file, {}))
            report(owner);
        return;
    case LinkedProgram::DesktopHandler:
        if (mayRun(file, QString(), owner) && !m_desktop.openWithDesktop(QUrl::fromLocalFile(file)))
            report(owner);
        return;
    case LinkedProgram::None:
        if (!m_desktop.openWithDesktop(QUrl::fromLocalFile(file)))
            report(owner);
        return;
    }
}

bool LinkedFileRunner::mayRun(const QString &program, const QString &file, QWidget *owner)
{
    const std::pair<QString, QString> key{m_state.g_CurrentFilePath, program};
    if (m_agreed.contains(key))
        return true;
    if (!m_desktop.ask(owner, title(), questionText(program, file)))
        return false;
    m_agreed.insert(key);
    return true;
}

void LinkedFileRunner::report(QWidget *owner) { m_desktop.tell(owner, title(), failureText()); }

} // namespace sora
