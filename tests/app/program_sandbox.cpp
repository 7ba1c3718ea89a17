/*
 * Builds a private folder tree under a temporary root and hands out the paths and environment that
 * point a program into it. The constructor makes the folders first, and the path methods then only
 * join names to the root, without checking the disk. The root and everything in it go when the
 * object is destroyed.
 */
#include "program_sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sora::test {

namespace {

// Paths below the root; mkpath() also makes missing parents, so "settings" itself comes from its
// two subfolders.
const QStringList kFolders = {QStringLiteral("state"),  QStringLiteral("runtime"),
                              QStringLiteral("data"),   QStringLiteral("config"),
                              QStringLiteral("cache"),  QStringLiteral("tmp"),
                              QStringLiteral("work"),   QStringLiteral("settings/machine"),
                              QStringLiteral("settings/user")};

} // namespace

ProgramSandbox::ProgramSandbox()
{
    if (!m_root.isValid())
        return;
    m_valid = true;
    // The && stops further mkpath() calls after the first failure and keeps m_valid false from
    // then on.
    for (const QString &name : kFolders)
        m_valid = m_valid && QDir().mkpath(folder(name));
    // The runtime folder must be private, or Qt refuses it.
    m_valid = m_valid
              && QFile::setPermissions(folder(QStringLiteral("runtime")),
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ProgramSandbox::folder(const QString &name) const
{
    // Canonical, as the program sees its current folder.
    return QFileInfo(m_root.path()).canonicalFilePath() + u'/' + name;
}

QProcessEnvironment ProgramSandbox::environment() const
{
    // Starts from the test's own environment, so variables not replaced below, such as PATH, reach
    // the program unchanged.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder(QStringLiteral("state")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder(QStringLiteral("cache")));
    env.insert(QStringLiteral("TMPDIR"), folder(QStringLiteral("tmp")));
    env.insert(QStringLiteral("SORABERUTA_SETTINGS_DIR"), folder(QStringLiteral("settings")));
    if (!m_display.isEmpty()) {
        env.insert(QStringLiteral("DISPLAY"), m_display);
        // With WAYLAND_DISPLAY still set, a Qt program could pick Wayland and never open on the X
        // display chosen here.
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    return env;
}

QString ProgramSandbox::workFolder() const { return folder(QStringLiteral("work")); }

QString ProgramSandbox::logPath() const { return folder(QStringLiteral("state")) + QStringLiteral("/soraberuta/zelv.log"); }

QString ProgramSandbox::userSettingsPath() const
{
    return folder(QStringLiteral("settings/user")) + QStringLiteral("/settings.ini");
}

QString ProgramSandbox::lockPath() const { return folder(QStringLiteral("runtime")) + QStringLiteral("/soraberuta.lock"); }

} // namespace sora::test
