#include "core/start/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace sora {

QString TempFolder::systemTempFolder()
{
    // QDir::tempPath() answers nothing for a TMPDIR that does not exist yet;
    // that folder is created instead of falling back to another one.
    const QString configured = qEnvironmentVariable("TMPDIR");
    return configured.isEmpty() ? QDir::tempPath() : configured;
}

TempFolder::TempFolder() = default;

TempFolder::~TempFolder() = default;

bool TempFolder::create(const QString &parent)
{
    remove();
    m_error.clear();
    const QString base = QDir::cleanPath(parent.isEmpty() ? systemTempFolder() : parent);
    if (!QDir().mkpath(base)) {
        m_error = QStringLiteral("テンポラリフォルダ %1 を作成できませんでした。").arg(base);
        return false;
    }
    auto dir = std::make_unique<QTemporaryDir>(base + u'/' + QLatin1String(NamePrefix) + QStringLiteral("XXXXXX"));
    if (!dir->isValid()) {
        m_error = QStringLiteral("テンポラリフォルダを %1 に作成できませんでした。(%2)").arg(base, dir->errorString());
        return false;
    }
    dir->setAutoRemove(true);
    m_dir = std::move(dir);
    return true;
}

bool TempFolder::isValid() const
{
    return m_dir && m_dir->isValid();
}

QString TempFolder::path() const
{
    return isValid() ? QDir::cleanPath(m_dir->path()) : QString();
}

void TempFolder::clearFiles()
{
    if (!isValid())
        return;
    QDir dir(path());
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files)
        QFile::remove(file.absoluteFilePath()); // a link goes, never what it points to
}

bool TempFolder::remove()
{
    if (!m_dir)
        return true;
    const QString folder = m_dir->path();
    const bool removed = m_dir->remove();
    m_dir.reset();
    return removed || !QFileInfo::exists(folder);
}

} // namespace sora
