#pragma once
// A machine-wide and a user settings folder of the test's own. A "start"
// reloads both from disk, as a new run of the program would; the machine-wide
// file (read-only to the program) is written by the test directly, as the
// installer would.

#include "core/settings/registry_key.h"
#include "engine.h"
#include "qvi.h"
#include "store/settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(machineDir());
        QDir().mkpath(userDir());
        qv::engine().reset();
        reloadStore();
    }

    void TearDown() override { qv::SettingsStore::setFolders(QString(), QString()); }

    QString folder() const { return m_dir.path(); }
    QString machineDir() const { return m_dir.filePath(QStringLiteral("machine")); }
    QString userDir() const { return m_dir.filePath(QStringLiteral("user")); }

    /// Reads both files again, as a new run does, and sets the product code
    /// (without the settings object's own start-up work).
    void reloadStore()
    {
        qv::SettingsStore::setFolders(machineDir(), userDir());
        Qvi_RegSetProductCode(9646);
    }

    /// Replaces the machine-wide file with `text` (the settings file format).
    void writeMachine(const QByteArray &text)
    {
        QFile file(machineDir() + QStringLiteral("/settings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        file.close();
        reloadStore();
    }

    static void setUserInt(const char *key, const char *name, int value)
    {
        sora::RegistryKey k(QString::fromUtf8(key));
        ASSERT_EQ(k.writeInt(QString::fromUtf8(name), value), 0);
    }
    static void setUserString(const char *key, const char *name, const QString &value)
    {
        sora::RegistryKey k(QString::fromUtf8(key));
        ASSERT_EQ(k.writeString(QString::fromUtf8(name), value), 0);
    }
    static std::optional<int> userInt(const char *key, const char *name)
    {
        if (sora::RegistryKey::check(QString::fromUtf8(key), sora::RegistryKey::User) != 0)
            return std::nullopt;
        const sora::RegistryKey k(QString::fromUtf8(key));
        return k.readInt(QString::fromUtf8(name));
    }
    static std::optional<QString> userString(const char *key, const char *name)
    {
        if (sora::RegistryKey::check(QString::fromUtf8(key), sora::RegistryKey::User) != 0)
            return std::nullopt;
        const sora::RegistryKey k(QString::fromUtf8(key));
        return k.readString(QString::fromUtf8(name));
    }
    static bool userKeyExists(const char *key)
    {
        return sora::RegistryKey::check(QString::fromUtf8(key), sora::RegistryKey::User) == 0;
    }

private:
    QTemporaryDir m_dir;
};
