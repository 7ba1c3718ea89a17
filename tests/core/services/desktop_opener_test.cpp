// The desktop's opener as the program runs it: xdg-open's exit status is the
// answer, told from the event loop once it has ended, never to an asker that
// is gone; a missing opener takes nothing.

#include "core/services/desktop_opener.h"

#include "shell_program.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class DesktopOpenerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /// A stand-in xdg-open that writes its argument down and ends with `status`.
    QString opener(int status)
    {
        const QString path = dir.filePath(QStringLiteral("xdg-open-%1").arg(status));
        EXPECT_TRUE(WriteShellProgram(path, "printf '%s' \"$1\" > \"$0.asked\"\nexit " + QByteArray::number(status)
                                                + "\n"));
        return path;
    }
    static QByteArray asked(const QString &opener)
    {
        QFile file(opener + QStringLiteral(".asked"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QObject asker;
};

TEST_F(DesktopOpenerTest, TheOpenersExitStatusIsTheAnswer)
{
    struct Case {
        int status;
        bool taken;
    };
    // 0 opened; 3 no program for the type; 4 the program failed.
    for (const Case c : {Case{0, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.status);
        const QString program = opener(c.status);
        sora::SystemDesktopOpener desktop(program);
        std::optional<bool> answer;
        desktop.open(QUrl::fromLocalFile(QStringLiteral("/tmp/取扱説明書.pdf")), &asker,
                     [&answer](bool taken) { answer = taken; });
        EXPECT_FALSE(answer) << "the window goes on while the opener runs";
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
        EXPECT_EQ(*answer, c.taken);
        EXPECT_EQ(QString::fromUtf8(asked(program)), QStringLiteral("/tmp/取扱説明書.pdf")) << "a file goes as its path";
    }
}

TEST_F(DesktopOpenerTest, APageGoesAsItsAddress)
{
    const QString program = opener(0);
    sora::SystemDesktopOpener desktop(program);
    bool told = false;
    desktop.open(QUrl(QStringLiteral("https://soldan.example/素材?a=1")), &asker, [&told](bool) { told = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return told; }, 20000));
    EXPECT_EQ(asked(program), QByteArray("https://soldan.example/%E7%B4%A0%E6%9D%90?a=1"));
}

TEST_F(DesktopOpenerTest, AMissingOpenerTakesNothing)
{
    sora::SystemDesktopOpener desktop(dir.filePath(QStringLiteral("no-such-opener")));
    std::optional<bool> answer;
    desktop.open(QUrl(QStringLiteral("https://example.jp/")), &asker, [&answer](bool taken) { answer = taken; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    EXPECT_FALSE(*answer);
}

TEST_F(DesktopOpenerTest, AnAskerThatIsGoneIsNotTold)
{
    const QString program = opener(3);
    sora::SystemDesktopOpener desktop(program);
    auto gone = std::make_unique<QObject>();
    bool told = false;
    desktop.open(QUrl(QStringLiteral("https://example.jp/")), gone.get(), [&told](bool) { told = true; });
    gone.reset();
    // The opener has written its argument down and is ending; an opener
    // started after it is answered after it, and the first answer went nowhere.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked(program).isEmpty(); }, 20000));
    bool later = false;
    desktop.open(QUrl(QStringLiteral("https://example.jp/")), &asker, [&later](bool) { later = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 20000));
    EXPECT_FALSE(told);
}

} // namespace
