/*
 * Keeps a text log that start() recreates and write() extends line by line. m_filePath is the
 * fixed target, while m_activePath serves as the switch: it is filled only once the old file is
 * gone, and must be set before the header, which goes through write() too.
 */
#include "core/basics/operation_log.h"

#include "core/basics/path_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace sora {

QString OperationLog::defaultPath()
{
    return ProgramStateFolder() + QStringLiteral("/zelv.log");
}

QStringList OperationLog::headerLines(const QDateTime &startTime, const QString &currentFolder)
{
    const QString stars(kRuleWidth, u'*');
    return {stars,
            QStringLiteral("動作ログ：") + startTime.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
            stars, QStringLiteral("カレントパス：") + currentFolder};
}

OperationLog::OperationLog(QString filePath)
    : m_filePath(std::move(filePath))
{
}

bool OperationLog::start()
{
    return start(QDateTime::currentDateTime(), QDir::currentPath());
}

bool OperationLog::start(const QDateTime &startTime, const QString &currentFolder)
{
    // Switches logging off first, so a repeated start() that fails does not go on appending to the
    // old file.
    m_activePath.clear();
    if (m_filePath.isEmpty())
        return false;
    const QFileInfo info(m_filePath);
    // exists() is false for a dangling link; isSymLink() has it removed too, or the log would be
    // written to the link's target.
    if (info.exists() || info.isSymLink()) {
        if (!QFile::remove(m_filePath))
            return false;
    }
    QDir().mkpath(info.absolutePath());
    m_activePath = m_filePath;
    for (const QString &line : headerLines(startTime, currentFolder))
        write(line);
    return true;
}

void OperationLog::write(const QString &line) const
{
    if (m_activePath.isEmpty())
        return;
    // Opening for each line also makes the file anew, without a header, when it was deleted during
    // the run.
    QFile file(m_activePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write((line + u'\n').toUtf8());
    file.close();
}

void OperationLog::writeSectionLine() const
{
    write(QString(kRuleWidth, u'-'));
}

} // namespace sora
