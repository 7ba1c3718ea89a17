// The program as a desktop installs it: `cmake --install` of the build tree
// into a temporary prefix, then the desktop's own tools read what it put
// there (desktop-file-validate, update-mime-database, xdg-mime, xdg-open),
// and the installed program is opened on a sample as a double click in a file
// manager would, takes a second one over from another open, and quits.

#include "program_files.h"
#include "program_sandbox.h"
#include "qstring_printer.h"
#include "support/managed_display.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace sora::test {
namespace {

constexpr int kLimitMs = 30000;
/// What the installed program is given for each step: a slow or busy
/// machine takes long to start it and to load its driver and modules.
constexpr int kProgramLimitMs = 120000;

const QString kDocumentType = QStringLiteral("application/x-soraberuta-document");
const QString kPartType = QStringLiteral("application/x-soraberuta-part");
const QString kScriptType = QStringLiteral("application/x-soraberuta-script");
const QString kDesktopEntry = QStringLiteral("soraberuta.desktop");
/// The last line the start-up writes, and the last of the quit sequence.
const QString kStartedLine = QStringLiteral("OpenningForm Form_Load Exit");
const QString kQuitLine = QStringLiteral("Mai_ExecuteQuit 終了");

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs `program` to its end in `env`.
ToolRun runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                int limitMs = kLimitMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ToolRun result;
    result.finished = process.waitForFinished(limitMs) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

/// Waits until `condition` holds, handling events meanwhile; false when the
/// limit passes first.
bool waitFor(const std::function<bool()> &condition, int limitMs = kLimitMs)
{
    return QTest::qWaitFor(condition, limitMs);
}

/// The build installed once for the whole suite into a prefix of its own.
class AppInstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        const ToolRun install = runTool(QStringLiteral(SORA_CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(SORA_BUILD_DIR), QStringLiteral("--prefix"),
                                 s_prefix->path()},
                                desktopEnvironment());
        s_installed = install.finished && install.exitCode == 0;
        s_installOutput = install.out + install.err;
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_TRUE(s_installed) << "cmake --install failed:\n" << s_installOutput.toStdString(); }

    static QString prefix(const QString &relative = {})
    {
        return relative.isEmpty() ? s_prefix->path() : s_prefix->path() + u'/' + relative;
    }

    /// The inherited environment as a desktop session without a desktop of
    /// its own would have it (xdg-utils take their generic way), with the
    /// prefix's data folder searched first. The prefix's programs are not on
    /// PATH, as ~/.local/bin is not until a login after the first install:
    /// the desktop entry must name the program by its path.
    static QProcessEnvironment desktopEnvironment(QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
                                 "KDE_SESSION_VERSION", "XDG_MENU_PREFIX", "BROWSER", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (s_prefix)
            env.insert(QStringLiteral("XDG_DATA_DIRS"), prefix(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
        return env;
    }

    /// The desktop environment with the user's folders in the test's sandbox,
    /// so that no mimeapps.list or MIME package of the machine's user counts.
    QProcessEnvironment sandboxedDesktop() const
    {
        QProcessEnvironment env = desktopEnvironment(m_sandbox.environment());
        env.insert(QStringLiteral("HOME"), m_sandbox.workFolder());
        // The installed program reads its machine-wide settings from the
        // prefix; only the user's settings stay in the sandbox.
        env.remove(QStringLiteral("SORABERUTA_SETTINGS_DIR"));
        return env;
    }

    QString fileType(const QString &path) const
    {
        return runTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path}, sandboxedDesktop())
            .out.trimmed();
    }

    static std::unique_ptr<QTemporaryDir> s_prefix;
    static bool s_installed;
    static QString s_installOutput;
    ProgramSandbox m_sandbox;
};

std::unique_ptr<QTemporaryDir> AppInstallTest::s_prefix;
bool AppInstallTest::s_installed = false;
QString AppInstallTest::s_installOutput;

TEST_F(AppInstallTest, LaysOutTheProgramItsFilesAndModulesUnderThePrefix)
{
    for (const char *program : {"bin/soraberuta", "bin/qvrender", "lib/soraberuta/plugins/sora-stair-plugin",
                                "lib/soraberuta/wizards/sora-roomwizard"}) {
        SCOPED_TRACE(program);
        EXPECT_TRUE(QFileInfo(prefix(QString::fromLatin1(program))).isExecutable());
    }
    for (const char *file : {"lib/soraberuta/soraberuta-movie.so", "lib/soraberuta/soraberuta-network-sound.so",
                             "share/soraberuta/settings.ini", "share/soraberuta/sample/house.qrm",
                             "share/soraberuta/help/uman2004.pdf"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(QFileInfo(prefix(QString::fromLatin1(file))).isFile());
    }
}

TEST_F(AppInstallTest, DesktopEntryValidatesAndNamesEveryTypeTheMimePackageDefines)
{
    const QString entry = prefix(QStringLiteral("share/applications/") + kDesktopEntry);
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        FAIL() << "desktop-file-validate is missing: install desktop-file-utils (.ci/packages)";
    const ToolRun validate = runTool(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.finished);
    EXPECT_EQ(validate.exitCode, 0);
    EXPECT_EQ(validate.out + validate.err, QString()) << "errors, warnings and hints alike";

    QFile package(prefix(QStringLiteral("share/mime/packages/soraberuta.xml")));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    QStringList defined;
    const QRegularExpression typeElement(QStringLiteral("<mime-type type=\"([^\"]+)\""));
    for (auto it = typeElement.globalMatch(QString::fromUtf8(package.readAll())); it.hasNext();)
        defined << it.next().captured(1);
    QStringList listed;
    for (const QString &line : readLines(entry))
        if (line.startsWith(QStringLiteral("MimeType=")))
            listed = line.mid(9).split(u';', Qt::SkipEmptyParts);
    EXPECT_EQ(listed, defined);
    EXPECT_EQ(defined, QStringList({kDocumentType, kPartType, kScriptType}));

    // The program is named by its installed path, whatever PATH holds.
    const QString program = prefix(QStringLiteral("bin/soraberuta"));
    const QStringList lines = readLines(entry);
    EXPECT_TRUE(lines.contains(QStringLiteral("TryExec=") + program)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=") + program + QStringLiteral(" %f"))) << lines.join(u'\n').toStdString();
}

TEST_F(AppInstallTest, MimeDatabaseOfThePrefixTakesThePackageWithoutComplaint)
{
    const ToolRun update = runTool(QStringLiteral("update-mime-database"), {QStringLiteral("-V"), prefix(QStringLiteral("share/mime"))},
                           desktopEnvironment());
    ASSERT_TRUE(update.finished);
    EXPECT_EQ(update.exitCode, 0);
    const QStringList complaints = (update.out + update.err).split(u'\n').filter(QRegularExpression(QStringLiteral("(?i)error|warning|unknown|invalid")));
    EXPECT_EQ(complaints, QStringList());
    for (const QString &type : {kDocumentType, kPartType, kScriptType}) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_TRUE(QFileInfo::exists(prefix(QStringLiteral("share/mime/") + type + QStringLiteral(".xml"))));
    }
}

struct TypedFile {
    const char *name;
    const char *file;     ///< below the prefix's share/soraberuta, or written by the test
    QByteArray text;      ///< when not empty: the file is written with this text
    const char *expected;
};

std::ostream &operator<<(std::ostream &os, const TypedFile &c) { return os << c.name; }

class AppInstallFileType : public AppInstallTest, public testing::WithParamInterface<TypedFile> {};

TEST_P(AppInstallFileType, IsTypedAsTheProgramsOwn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mimetype")).isEmpty())
        FAIL() << "xdg-mime reads the MIME database through mimetype: install libfile-mimeinfo-perl (.ci/packages)";
    QString path = prefix(QStringLiteral("share/soraberuta/")) + QString::fromUtf8(GetParam().file);
    if (!GetParam().text.isEmpty()) {
        path = m_sandbox.workFolder() + u'/' + QString::fromUtf8(GetParam().file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(GetParam().text) == GetParam().text.size());
    }
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(fileType(path), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppInstallFileType,
    testing::Values(TypedFile{"SampleHouse", "sample/house.qrm", {}, "application/x-soraberuta-document"},
                    TypedFile{"SamplePartFile", "sample/garden.v3i", {}, "application/x-soraberuta-part"},
                    TypedFile{"UpperCaseName", "HOUSE.QRM", "BM", "application/x-soraberuta-document"},
                    TypedFile{"Script", "shed.qrs", "qrs 1\nunit m\n", "application/x-soraberuta-script"},
                    TypedFile{"ScriptWithoutExtension", "shed", "qrs 1\nunit m\n", "application/x-soraberuta-script"},
                    TypedFile{"ScriptAfterByteOrderMark", "shed-bom", "\xef\xbb\xbfqrs 1\n", "application/x-soraberuta-script"}),
    [](const testing::TestParamInfo<TypedFile> &info) { return std::string(info.param.name); });

TEST_F(AppInstallTest, TheInstallsOwnRegistrationMakesTheProgramTheDefaultForItsTypes)
{
    for (const QString &type : {kDocumentType, kPartType, kScriptType}) {
        SCOPED_TRACE(type.toStdString());
        const ToolRun query = runTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type},
                              sandboxedDesktop());
        EXPECT_EQ(query.out.trimmed(), kDesktopEntry);
    }
}

TEST_F(AppInstallTest, IconsOfTheProgramAndEachTypeAtEveryThemeSize)
{
    QStringList icons = {QStringLiteral("apps/soraberuta")};
    for (QString type : {kDocumentType, kPartType, kScriptType})
        icons << QStringLiteral("mimetypes/") + type.replace(u'/', u'-');
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const QString &icon : icons) {
            const QString path = prefix(QStringLiteral("share/icons/hicolor/%1x%1/%2.png").arg(size).arg(icon));
            SCOPED_TRACE(path.toStdString());
            const QImage image(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "drawn on a see-through ground";
        }
    }
}

/// Runs xdotool on `display`; its standard output.
QString xdotool(const QString &display, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    return runTool(QStringLiteral("xdotool"), arguments, env).out.trimmed();
}

/// The first visible window whose title matches `pattern`, or nothing.
QString windowNamed(const QString &display, const QString &pattern)
{
    return xdotool(display, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .section(u'\n', 0, 0);
}

TEST_F(AppInstallTest, DoubleClickedSampleStartsTheInstalledProgramASecondIsHandedOverAndItQuits)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || !ManagedDisplay::missingProgram().isEmpty())
        FAIL() << "xdotool, Xvfb and openbox are needed (.ci/packages)";
    // A display of the test's own, so that keys reach this program's windows
    // and not another suite's, with a window manager that gives the program
    // the focus as a desktop does.
    const ManagedDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << display.failure().toStdString();
    m_sandbox.setDisplay(display.display());
    const QString house = prefix(QStringLiteral("share/soraberuta/sample/house.qrm"));
    const QString walkHouse = prefix(QStringLiteral("share/soraberuta/sample/walk_house.qrm"));
    const auto log = [this] { return readLines(m_sandbox.logPath()); };

    // xdg-open runs the program the desktop entry names and waits for it.
    QProcess first;
    first.setProcessEnvironment(sandboxedDesktop());
    first.setWorkingDirectory(m_sandbox.workFolder());
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral("xdg-open"), {house});
    const auto output = [&] { return QString::fromUtf8(first.readAll()).toStdString(); };
    QString window;
    ASSERT_TRUE(waitFor(
        [&] {
            window = windowNamed(display.display(), QStringLiteral("^ソラベルタ2004 .*house\\.qrm"));
            return !window.isEmpty() && log().contains(kStartedLine);
        },
        kProgramLimitMs))
        << "the installed program did not open the sample; log:\n"
        << log().join(u'\n').toStdString() << "\n" << output();

    // The program that runs is the installed one, with the prefix's modules.
    const QString pid = xdotool(display.display(), {QStringLiteral("getwindowpid"), window});
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(),
              QFileInfo(prefix(QStringLiteral("bin/soraberuta"))).canonicalFilePath());
    const QString moduleFile = QFileInfo(prefix(QStringLiteral("lib/soraberuta/soraberuta-network-sound.so"))).canonicalFilePath();
    EXPECT_TRUE(waitFor(
        [&] {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
            return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(moduleFile);
        },
        kProgramLimitMs))
        << "the network and sound module was not loaded from the prefix";
    {
        // What the suite itself preloads (the sanitizer build's helper) is
        // not the program's.
        const QStringList preloaded = qEnvironmentVariable("LD_PRELOAD").split(u':', Qt::SkipEmptyParts);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        for (const QString &line : QString::fromUtf8(maps.readAll()).split(u'\n')) {
            if (std::any_of(preloaded.begin(), preloaded.end(), [&](const QString &p) { return line.endsWith(p); }))
                continue;
            EXPECT_FALSE(line.contains(QStringLiteral(SORA_BUILD_DIR) + u'/')) << "loaded from the build tree: " << line.toStdString();
        }
    }

    // A second open while it runs hands the document over and ends. The
    // running program opens its channel once its module is loaded; a second
    // start before that keeps knocking (the start-up's own tests cover it).
    const QString channel = sandboxedDesktop().value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/soraberuta.handover");
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(channel); }, kProgramLimitMs)) << "no channel at " << channel.toStdString();
    const ToolRun second = runTool(QStringLiteral("xdg-open"), {walkHouse}, sandboxedDesktop(), kProgramLimitMs);
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0) << second.out.toStdString() << second.err.toStdString();
    EXPECT_TRUE(waitFor([&] { return log().contains(QStringLiteral("ファイル受け渡し：") + walkHouse); }, kProgramLimitMs))
        << log().join(u'\n').toStdString();
    EXPECT_TRUE(waitFor([&] { return !windowNamed(display.display(), QStringLiteral("^ソラベルタ2004 .*walk_house\\.qrm")).isEmpty(); },
                        kProgramLimitMs))
        << "the handed-over document is not in the caption";

    // システム終了 from the File menu, and yes to its question. Each key is
    // pressed once what it acts on is shown: the File menu (a new window of
    // the program's class, its title being only in _NET_WM_NAME, which
    // xdotool's name search does not read), then the question.
    const auto programWindows = [&] {
        return xdotool(display.display(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                           QStringLiteral("^soraberuta$")})
            .split(u'\n', Qt::SkipEmptyParts);
    };
    const QStringList before = programWindows();
    xdotool(display.display(), {QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("alt+f")});
    ASSERT_TRUE(waitFor(
        [&] {
            const QStringList now = programWindows();
            return std::any_of(now.begin(), now.end(), [&](const QString &w) { return !before.contains(w); });
        },
        kProgramLimitMs))
        << "the File menu did not open";
    xdotool(display.display(), {QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("x")});
    QString question;
    ASSERT_TRUE(waitFor([&] { return !(question = windowNamed(display.display(), QStringLiteral("^確認$"))).isEmpty(); },
                        kProgramLimitMs))
        << "no question on quitting";
    xdotool(display.display(), {QStringLiteral("key"), QStringLiteral("--window"), question, QStringLiteral("y")});
    ASSERT_TRUE(waitFor([&] { return first.state() == QProcess::NotRunning; }, kProgramLimitMs))
        << "the program did not end: " << output();
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << output();
    EXPECT_TRUE(log().contains(kQuitLine));
}

} // namespace
} // namespace sora::test
