// Long work beside the interface: the window follows it and appears only
// when it lasts, 中止 asks it to stop and the call returns once it has
// ended.

#include "core/basics/file_error_text.h"
#include "core/dialogs/long_work.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

using namespace sora;

QProgressDialog *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("LongWorkWindow") && w->isVisible())
            return qobject_cast<QProgressDialog *>(w);
    return nullptr;
}

TEST(LongWork, ShowsItsProgressAndStopsWhenAsked)
{
    QWidget owner;
    owner.show();
    WorkProgress progress;
    std::atomic<bool> ranOnAnotherThread{false};
    bool stopSeen = false;
    int windowValue = -1;
    QString windowText;
    // The test presses 中止 once the window shows the work half done.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        QProgressDialog *window = shownWindow();
        if (!window || window->value() < 500)
            return;
        windowValue = window->value();
        windowText = window->labelText();
        EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("StopCmd"))->text(), QStringLiteral("中止"));
        EXPECT_TRUE(window->isModal() || window->windowModality() != Qt::NonModal);
        window->findChild<QPushButton *>(QStringLiteral("StopCmd"))->click();
        press.stop();
    });
    press.start(10);
    RunLongWork(&owner, QStringLiteral("展開"), progress, [&] {
        ranOnAnotherThread = QThread::currentThread() != qApp->thread();
        progress.startStage(QStringLiteral("展開しています..."), 10);
        progress.advance(6);
        while (!progress.stopRequested())
            QThread::yieldCurrentThread();
        stopSeen = true;
    });
    EXPECT_TRUE(ranOnAnotherThread);
    EXPECT_TRUE(stopSeen);
    EXPECT_EQ(windowValue, 600);
    EXPECT_EQ(windowText, QStringLiteral("展開しています..."));
    EXPECT_EQ(shownWindow(), nullptr) << "the window goes with the work";
}

TEST(FileErrors, AreSaidInJapanese)
{
    EXPECT_EQ(FileErrorText(FileAction::Write, QStringLiteral("表.bmp"), ENAMETOOLONG),
              QStringLiteral("「表.bmp」を書き込めませんでした。\nファイル名が長すぎます。"));
    EXPECT_EQ(SystemErrorReason(ENOSPC), QStringLiteral("ディスクの空き容量が足りません。"));
    EXPECT_EQ(SystemErrorReason(0), QStringLiteral("ファイルを扱えませんでした。"));
    for (int error = 1; error < 134; ++error)
        EXPECT_FALSE(SystemErrorReason(error).contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))));
}

TEST(FileErrors, ALibrarysSystemTextIsSaidInJapaneseToo)
{
    // The longest system text in the message decides: "No such device" is
    // not taken for the shorter text it holds.
    const auto said = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    EXPECT_EQ(SystemErrorReasonIn(QStringLiteral("writing a frame: ") + said(ENOSPC)), SystemErrorReason(ENOSPC));
    EXPECT_EQ(SystemErrorReasonIn(said(ENOENT)), SystemErrorReason(ENOENT));
    EXPECT_EQ(SystemErrorReasonIn(QStringLiteral("this FFmpeg has no AVI writer")), SystemErrorReason(0));

    // Qt's files keep only the system's text.
    QTemporaryDir folder;
    QFile missing(folder.filePath(QStringLiteral("none/表.bmp")));
    ASSERT_FALSE(missing.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileDeviceErrorReason(missing), SystemErrorReason(ENOENT));
    QFile tooLong(folder.filePath(QStringLiteral("ソ").repeated(100) + QStringLiteral(".bmp")));
    ASSERT_FALSE(tooLong.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileDeviceErrorReason(tooLong), SystemErrorReason(ENAMETOOLONG));
}

} // namespace
