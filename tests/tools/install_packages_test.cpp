// tools/install-packages.sh with stand-ins for id, sudo and apt-get: as root it
// calls apt-get itself (sudo may be missing), as another user through sudo;
// either way it installs every package of .ci/packages.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const QString SourceDir = QStringLiteral(SORA_SOURCE_DIR);

QStringList packages()
{
    QFile f(SourceDir + QStringLiteral("/.ci/packages"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

struct ScriptRun {
    int exitCode = -1;
    QStringList calls; ///< one line per command a stand-in ran: its name and arguments
};

struct UserCase {
    const char *name;
    int uid;
    bool sudoInstalled;
    bool throughSudo;
};

std::ostream &operator<<(std::ostream &os, const UserCase &c) { return os << c.name; }

const UserCase kUsers[] = {
    {"RootWithoutSudo", 0, false, false},
    {"RootWithSudo", 0, true, false},
    {"OtherUser", 1000, true, true},
};

class InstallPackages : public testing::TestWithParam<UserCase> {
protected:
    /// Writes an executable stand-in `name` into the stand-ins' folder.
    void standIn(const QString &name, const QString &body)
    {
        QFile f(bin.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

    ScriptRun run(const UserCase &user)
    {
        const QString log = bin.filePath(QStringLiteral("calls.log"));
        standIn(QStringLiteral("id"), QStringLiteral("echo %1").arg(user.uid));
        standIn(QStringLiteral("apt-get"), QStringLiteral("echo \"apt-get $*\" >> '%1'").arg(log));
        if (user.sudoInstalled)
            standIn(QStringLiteral("sudo"), QStringLiteral("echo \"sudo $1\" >> '%1'\nexec \"$@\"").arg(log));

        // Nothing but the stand-ins and the plain tools the script uses is on
        // the path: a call of a missing sudo fails as it would on the machine.
        for (const char *tool : {"cat", "dirname", "env"}) {
            const QString target = QStandardPaths::findExecutable(QLatin1String(tool));
            EXPECT_TRUE(QFile::link(target, bin.filePath(QLatin1String(tool)))) << tool;
        }

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/bash"), {SourceDir + QStringLiteral("/tools/install-packages.sh")});
        ScriptRun r;
        if (!p.waitForFinished(60000))
            return r;
        r.exitCode = p.exitCode();
        QFile f(log);
        if (f.open(QIODevice::ReadOnly))
            r.calls = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return r;
    }

    QTemporaryDir binDir;
    QDir bin{binDir.path()};
};

TEST_P(InstallPackages, UpdatesAndInstallsEveryListedPackage)
{
    ASSERT_TRUE(binDir.isValid());
    const ScriptRun r = run(GetParam());
    ASSERT_EQ(r.exitCode, 0);

    const QStringList list = packages();
    ASSERT_FALSE(list.isEmpty());
    QStringList expected;
    if (GetParam().throughSudo)
        expected << QStringLiteral("sudo env");
    expected << QStringLiteral("apt-get update");
    if (GetParam().throughSudo)
        expected << QStringLiteral("sudo env");
    expected << QStringLiteral("apt-get install -y --no-install-recommends ") + list.join(u' ');
    EXPECT_EQ(r.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Users, InstallPackages, testing::ValuesIn(kUsers),
                         [](const testing::TestParamInfo<UserCase> &info) { return std::string(info.param.name); });

} // namespace
