#pragma once
// Settings folders of the test's own, with helpers that register wizards and
// plug-ins the way an installer writes them, and real files for their
// programs and icons.

#include "settings_fixture.h"
#include "utf8_text.h"

#include <QFile>
#include <QTextStream>

class WizardsTest : public SettingsTest {
protected:
    /// An executable file (or a plain one) of the test's own.
    QString makeFile(const QString &name, bool executable)
    {
        const QString path = folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }

    /// Text of the settings file: "[WIZARD/<key>]" with its values.
    static QByteArray wizardSection(const QString &key, int id, const QString &name, const QString &exe,
                                    const QString &icon)
    {
        return QStringLiteral("[WIZARD/%1]\nWizardID=i:%2\nWizardName=s:%3\nExePath=s:%4\nIcon=s:%5\n")
            .arg(key)
            .arg(id)
            .arg(name, exe, icon)
            .toUtf8();
    }

    static QByteArray plugInSection(const QString &key, int id, const QString &name, const QString &exe)
    {
        return QStringLiteral("[PLUGIN/%1]\nPluginID=i:%2\nPluginName=s:%3\nExePath=s:%4\nIconPath=s:\n")
            .arg(key)
            .arg(id)
            .arg(name, exe)
            .toUtf8();
    }

    /// A machine-wide file of an installation (its version recorded) with `body`.
    void writeInstalled(const QByteArray &body) { writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n" + body); }

    /// Writes `text` as a script and loads it under the whole scene.
    void loadScript(const QString &text)
    {
        const QString path = folder() + QStringLiteral("/scene.qrs");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ASSERT_EQ(Qvi_LoadScript(0, path, 0), 0);
    }

    /// The part called `name`, -1 when there is none.
    static int partNamed(const QString &name)
    {
        for (int part = 1; part < 1000; ++part) {
            QString found;
            if (Qvi_GetPartsName(part, found) == 0 && found == name)
                return part;
        }
        return -1;
    }
};
