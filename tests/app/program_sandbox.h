#pragma once
// Folders of its own for one start test: the operation log, the lock, the
// settings, the data and temp folders and the current folder all live in one
// temporary folder, so that tests never see each other nor the user's files.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace sora::test {

class ProgramSandbox {
public:
    /// Creates the folders; isValid() tells whether that worked.
    ProgramSandbox();

    bool isValid() const { return m_valid; }

    /// The inherited environment (display included) with the XDG folders,
    /// TMPDIR and SORABERUTA_SETTINGS_DIR pointing into the sandbox, and
    /// DISPLAY replaced when setDisplay() named one.
    QProcessEnvironment environment() const;

    /// Runs the program on this X display instead of the inherited one.
    void setDisplay(const QString &display) { m_display = display; }

    /// The folder the program is started in (its "カレントパス"), canonical.
    QString workFolder() const;
    /// The operation log the program writes.
    QString logPath() const;
    /// The user's settings file (root 1).
    QString userSettingsPath() const;
    /// The single-instance lock file.
    QString lockPath() const;

private:
    QString folder(const QString &name) const;

    QTemporaryDir m_root;
    QString m_display;
    bool m_valid = false;
};

} // namespace sora::test
