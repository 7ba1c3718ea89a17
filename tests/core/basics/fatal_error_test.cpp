/*
 * Follows a fatal error from a failing handler to the end of the program. An exception inside trap
 * makes the handler log it, save an emergency copy, show the message, run the quit sequence and
 * end with an exit status. The fixture replaces these steps with callbacks that append to one
 * shared event list, so the tests can compare the order of steps, also when a step itself fails.
 * Its end step throws instead of exiting, which lets a test go on afterwards. Separate tests cover
 * the message text, a real process exit and the real message box.
 */
#include "core/basics/fatal_error.h"
#include "core/basics/fatal_error_presenter.h"
#include "core/basics/operation_log.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

using namespace sora;

// ---------------------------------------------------------------- the message

struct MessageRow {
    const char *name;
    qint64 number;
    const char *description;
    const char *place;
    const char *firstLine;
};

class ErrorMessageTextTest : public ::testing::TestWithParam<MessageRow> {};

TEST_P(ErrorMessageTextTest, ExactText)
{
    const MessageRow &row = GetParam();
    // The place follows the description with no space between, so an empty description leaves just
    // the bracketed place on the second line. The first line comes from the row because its blanks
    // depend on the sign of the number.
    const QString expected = QString::fromUtf8(row.firstLine) + u'\n'
        + QString::fromUtf8(row.description) + u'[' + QString::fromUtf8(row.place) + u']'
        + QStringLiteral("\n\n現在作業中のファイルを保存後、強制終了します。\n"
                         "(致命的なエラーの場合は保存できない場合があります)");
    EXPECT_EQ(ErrorMessageText(row.number, QString::fromUtf8(row.description),
                               QString::fromUtf8(row.place)),
              expected);
}

// A number that is not negative has a blank where the minus sign would stand, on top of the blank
// after the label: 91 gives two blanks, -5 gives one. The last two rows need more than 16 bits, so
// cutting the number down on its way into the text would show.
INSTANTIATE_TEST_SUITE_P(
    Rows, ErrorMessageTextTest,
    ::testing::Values(
        MessageRow{"PositiveNumberHasTwoBlanks", 91,
                   "オブジェクト変数または With ブロック変数が設定されていません。",
                   "MainWindow.DispImage", "エラー番号  91 でエラーが発生しました。 "},
        MessageRow{"ZeroHasTwoBlanks", 0, "", "MainWindow.Form_Load",
                   "エラー番号  0 でエラーが発生しました。 "},
        MessageRow{"NegativeNumberHasItsSign", -5, "x", "FileSelectForm.OKCommand_Click",
                   "エラー番号 -5 でエラーが発生しました。 "},
        MessageRow{"LargeNegativeNumberShownInFull", -2147221504, "オートメーション エラーです。",
                   "MainWindow.Img_DragOver", "エラー番号 -2147221504 でエラーが発生しました。 "},
        MessageRow{"NumberBeyondSixteenBitsShownInFull", 70000, "d", "p",
                   "エラー番号  70000 でエラーが発生しました。 "}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the fatal-error path

/// Thrown by the test's end of the program, so that the path can be followed
/// to its end without ending the test program.
struct ProgramEnded {
    int exitCode;
};

class RecordingFatalErrorPresenter : public FatalErrorPresenter {
public:
    // The list is held by reference and must outlive its use here; sharing it with the other steps
    // is what makes their order comparable.
    explicit RecordingFatalErrorPresenter(QStringList &events, std::function<void()> onShow = {})
        : m_events(events)
        , m_onShow(std::move(onShow))
    {
    }
    void showError(const QString &title, const QString &text) override
    {
        // Recorded ahead of the callback, so the event is in the list even if the callback throws.
        m_events << QStringLiteral("show");
        titles << title;
        texts << text;
        if (m_onShow)
            m_onShow();
    }
    QStringList titles, texts;

private:
    QStringList &m_events;
    std::function<void()> m_onShow;
};

class FatalErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_log.start(QDateTime(QDate(2004, 1, 1), QTime(0, 0)), QStringLiteral("/tmp"));
        // Reads m_onShow at the time of the call, so a test can set it after SetUp has run.
        auto presenter = std::make_unique<RecordingFatalErrorPresenter>(m_events, [this] {
            if (m_onShow)
                m_onShow();
        });
        // Taken before the move empties the unique_ptr. The handler owns the presenter from then
        // on, and this pointer is valid for as long as the handler keeps it.
        m_presenter = presenter.get();
        m_handler.setPresenter(std::move(presenter));
        m_handler.setOperationLog(&m_log);
        // The exception has to travel through the handler's own code up to runToEnd, so the
        // handler must not take it for one more error to report.
        m_handler.setEndProgram([this](int exitCode) {
            m_events << QStringLiteral("end %1").arg(exitCode);
            throw ProgramEnded{exitCode};
        });
    }

    // Kept out of SetUp so that a test can leave the save and quit steps unset, as in the case
    // before the main window exists.
    void installMainWindowSteps()
    {
        m_handler.setSaveEmergencyCopy([this] {
            m_events << QStringLiteral("save");
            if (m_onSave)
                m_onSave();
            // Nothing is written at this path; the handler gets it as the result of the save and
            // puts it into the log.
            return m_dir.path() + QStringLiteral("/recovery/emergency.qrm");
        });
        m_handler.setExecuteQuit([this] {
            m_events << QStringLiteral("quit");
            if (m_onQuit)
                m_onQuit();
        });
    }

    /// Runs a handler through the trap and returns the exit status it ended with.
    template <typename Handler>
    int runToEnd(const QString &place, Handler &&handler)
    {
        // Other exceptions that leave trap are not caught here and go on to the test framework. A
        // normal return counts as a failure, so handlers that succeed must call trap directly.
        try {
            m_handler.trap(place, std::forward<Handler>(handler));
        } catch (const ProgramEnded &ended) {
            return ended.exitCode;
        }
        ADD_FAILURE() << "the fatal-error path returned";
        return -1;
    }

    QStringList logLines() const
    {
        QFile file(m_log.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Empty lines are dropped before the four header lines are cut off, so blank lines in the
        // header do not count. A log with four lines or fewer gives an empty list.
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return lines.mid(4); // after the header
    }

    QTemporaryDir m_dir;
    // The initialiser reads m_dir, so m_dir has to be declared before this member.
    OperationLog m_log{m_dir.path() + QStringLiteral("/zelv.log")};
    FatalErrorHandler m_handler;
    RecordingFatalErrorPresenter *m_presenter = nullptr;
    QStringList m_events;
    std::function<void()> m_onSave, m_onShow, m_onQuit;
};

TEST_F(FatalErrorTest, SavesACopyReportsQuitsAndEnds)
{
    installMainWindowSteps();
    const int exitCode = runToEnd(QStringLiteral("MainWindow.DispImage"), [] {
        throw ProgramError(91, QStringLiteral("オブジェクト変数が設定されていません。"));
    });

    EXPECT_EQ(exitCode, kFatalErrorExitCode);
    // The literal 70 also fixes the value of kFatalErrorExitCode, which the check before it takes
    // from the code under test.
    EXPECT_EQ(m_events, (QStringList{"save", "show", "quit", "end 70"}));
    ASSERT_EQ(m_presenter->texts.size(), 1);
    EXPECT_EQ(m_presenter->titles[0], QStringLiteral("エラー"));
    EXPECT_EQ(m_presenter->texts[0],
              QStringLiteral("エラー番号  91 でエラーが発生しました。 \n"
                             "オブジェクト変数が設定されていません。[MainWindow.DispImage]\n\n"
                             "現在作業中のファイルを保存後、強制終了します。\n"
                             "(致命的なエラーの場合は保存できない場合があります)"));
    // The whole list is compared: first the error with its place and number, then the result of
    // the save with the path it returned, and no further line.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("FatalError MainWindow.DispImage： ENum=91"),
                                       QStringLiteral("緊急保存 終了：") + m_dir.path()
                                           + QStringLiteral("/recovery/emergency.qrm")}));
    // The end step left by an exception, so the flag must be cleared during unwinding and not just
    // on a normal return.
    EXPECT_FALSE(m_handler.isHandling());
}

TEST_F(FatalErrorTest, StandardExceptionsGetANumber)
{
    // One handler takes three errors in turn, with no save or quit step set. The runtime_error
    // keeps its what() text under number 51, bad_alloc has number 7 and a text of its own, and a
    // thrown int, which carries no text, gets 51 and a fixed description.
    runToEnd(QStringLiteral("MainWindow.Img_DragOver"), [] { throw std::runtime_error("vector too long"); });
    runToEnd(QStringLiteral("MainWindow.Img_DragOver"), [] { throw std::bad_alloc(); });
    runToEnd(QStringLiteral("MainWindow.Img_DragOver"), [] { throw 42; });
    ASSERT_EQ(m_presenter->texts.size(), 3);
    EXPECT_TRUE(m_presenter->texts[0].startsWith(
        QStringLiteral("エラー番号  51 でエラーが発生しました。 \nvector too long[MainWindow.Img_DragOver]")));
    EXPECT_TRUE(m_presenter->texts[1].startsWith(
        QStringLiteral("エラー番号  7 でエラーが発生しました。 \nメモリが不足しています。[MainWindow.Img_DragOver]")));
    EXPECT_TRUE(m_presenter->texts[2].startsWith(
        QStringLiteral("エラー番号  51 でエラーが発生しました。 \n不明なエラーです。[MainWindow.Img_DragOver]")));
}

TEST_F(FatalErrorTest, TrapLetsAHandlerWithoutErrorsRunThrough)
{
    installMainWindowSteps();
    bool ran = false;
    m_handler.trap(QStringLiteral("MainWindow.Form_Resize"), [&ran] { ran = true; });
    EXPECT_TRUE(ran);
    // The save and quit steps are installed, so an empty list shows that none of them was started.
    EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(FatalErrorTest, BeforeTheMainWindowExistsReportsAndEnds)
{
    runToEnd(QStringLiteral("OpenningForm.Form_Load"),
             [] { throw ProgramError(429, QStringLiteral("ActiveX コンポーネントはオブジェクトを作成できません。")); });
    // Steps that were not set are skipped; the message and the end do not depend on them.
    EXPECT_EQ(m_events, (QStringList{"show", "end 70"}));
}

TEST_F(FatalErrorTest, FailingEmergencySaveStillQuits)
{
    installMainWindowSteps();
    // The error of the save must stay inside the handler: the user still sees the first error, 61,
    // and the save's own failure goes to the log.
    m_onSave = [] { throw std::runtime_error("disk full"); };
    runToEnd(QStringLiteral("MainWindow.SaveMenu_Click"), [] { throw ProgramError(61, QStringLiteral("ディスクがいっぱいです。")); });
    EXPECT_EQ(m_events, (QStringList{"save", "show", "quit", "end 70"}));
    EXPECT_TRUE(logLines().contains(QStringLiteral("緊急保存 失敗")));
}

TEST_F(FatalErrorTest, NothingToSaveIsLogged)
{
    installMainWindowSteps();
    // Replaces the step installed just before. An empty path means that there was nothing to
    // write, which is logged differently from a save that throws.
    m_handler.setSaveEmergencyCopy([this] {
        m_events << QStringLiteral("save");
        return QString();
    });
    runToEnd(QStringLiteral("MainWindow.Form_Load"), [] { throw ProgramError(5, QStringLiteral("d")); });
    EXPECT_TRUE(logLines().contains(QStringLiteral("緊急保存 なし")));
}

TEST_F(FatalErrorTest, FatalErrorInsideTheSaveAbandonsOnlyTheSave)
{
    installMainWindowSteps();
    // The document writer traps its own errors, as every handler does.
    m_onSave = [this] {
        // This inner trap runs while the outer error is being handled. It must leave by unwinding
        // instead of returning, or the event after it would be recorded; the outer path then
        // carries on with the message.
        m_handler.trap(QStringLiteral("MainWindow.Mai_WriteQrFile"),
                       [] { throw ProgramError(75, QStringLiteral("パス名が無効です。")); });
        m_events << QStringLiteral("save went on");
    };
    runToEnd(QStringLiteral("MainWindow.Timer_Timer"), [] { throw ProgramError(6, QStringLiteral("オーバーフローしました。")); });
    EXPECT_EQ(m_events, (QStringList{"save", "show", "quit", "end 70"}));
    EXPECT_EQ(m_presenter->texts.size(), 1);
    // The second error shows no message of its own, so this log line with its separate marker is
    // its trace.
    EXPECT_TRUE(logLines().contains(QStringLiteral("FatalError 再発 MainWindow.Mai_WriteQrFile： ENum=75")));
}

TEST_F(FatalErrorTest, FatalErrorInsideTheQuitSequenceEndsOnce)
{
    installMainWindowSteps();
    m_onQuit = [this] {
        // By now the copy is saved and the message shown. The inner error cuts the quit sequence
        // short and leads to the end step, without starting the save, the message or the quit
        // sequence a second time.
        m_handler.trap(QStringLiteral("MainWindow.Mai_ExecuteQuit"),
                       [] { throw ProgramError(53, QStringLiteral("ファイルが見つかりません。")); });
        m_events << QStringLiteral("quit went on");
    };
    runToEnd(QStringLiteral("MainWindow.QuitMenu_Click"), [] { throw ProgramError(5, QStringLiteral("d")); });
    EXPECT_EQ(m_events, (QStringList{"save", "show", "quit", "end 70"}));
}

TEST_F(FatalErrorTest, FatalErrorWhileTheMessageIsShownEndsAtOnce)
{
    installMainWindowSteps();
    // Timers can still fire while a message box is open, so a handler may fail at this point.
    // Unlike an error inside the save, this one does not resume the outer path: the quit sequence
    // is left out.
    m_onShow = [this] {
        m_handler.trap(QStringLiteral("MainWindow.MainTimer_Timer"),
                       [] { throw ProgramError(11, QStringLiteral("0 で除算しました。")); });
    };
    runToEnd(QStringLiteral("MainWindow.Form_Paint"), [] { throw ProgramError(5, QStringLiteral("d")); });
    // The copy was already written; the program ends without a second message.
    EXPECT_EQ(m_events, (QStringList{"save", "show", "end 70"}));
    EXPECT_EQ(m_presenter->texts.size(), 1);
}

TEST_F(FatalErrorTest, ReportErrorShowsNothingForErrorZero)
{
    m_handler.reportError(0, QStringLiteral("d"), QStringLiteral("p"));
    EXPECT_TRUE(m_events.isEmpty());
    m_handler.reportError(13, QStringLiteral("型が一致しません。"), QStringLiteral("MainWindow.Form_Load"));
    // For a number other than 0 reportError shows the message and returns; it neither saves nor
    // ends the program.
    EXPECT_EQ(m_events, QStringList{"show"});
    EXPECT_EQ(m_presenter->titles, QStringList{QStringLiteral("エラー")});
}

TEST_F(FatalErrorTest, HandlerCanBeUsedAgainAfterTheEndUnwinds)
{
    runToEnd(QStringLiteral("a.b"), [] { throw ProgramError(1, QStringLiteral("x")); });
    EXPECT_FALSE(m_handler.isHandling());
    runToEnd(QStringLiteral("a.c"), [] { throw ProgramError(2, QStringLiteral("y")); });
    // Two messages prove that the second error was handled as a new one. Had the handling state
    // stayed set, it would have counted as an error within an error and shown nothing.
    EXPECT_EQ(m_presenter->texts.size(), 2);
}

TEST(FatalErrorExitTest, EndsTheProcessWithTheFatalErrorStatus)
{
    // The threadsafe style starts the test program afresh for the child process instead of
    // continuing in a bare fork, which matters once other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No end step is set here, so the handler's default has to end the child process for real. The
    // recording presenter keeps a message box from blocking it, and the text on stderr proves that
    // the quit sequence ran before the exit.
    EXPECT_EXIT(
        {
            QStringList events;
            FatalErrorHandler handler;
            handler.setPresenter(std::make_unique<RecordingFatalErrorPresenter>(events));
            handler.setExecuteQuit([] { std::fputs("quit sequence ran\n", stderr); });
            handler.fatalError(QStringLiteral("MainWindow.Form_Load"), ErrorInfo{5, QStringLiteral("d")});
        },
        ::testing::ExitedWithCode(kFatalErrorExitCode), "quit sequence ran");
}

// ---------------------------------------------------------------- the message box

TEST(MessageBoxFatalErrorPresenterTest, ShowsAWarningBoxWithTheText)
{
    // A message box needs a QApplication, so the test program has to create one before the tests
    // run; a QCoreApplication would not do.
    ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Looks for the box once it is up, reads it and closes it; should it never
    // be found, every window is closed so that the test cannot hang.
    QTimer poll;
    int attempts = 0;
    // showError blocks until the box is closed, so this callback runs inside that call, from the
    // box's event loop. The captured locals are still alive then, and the checks after the call
    // read what was stored here.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QMessageBox *>(widget); candidate && candidate->isVisible())
                box = candidate;
        }
        if (!box) {
            // At one poll every 10 ms this gives up after about five seconds.
            if (++attempts > 500)
                QApplication::closeAllWindows();
            return;
        }
        // Stopped before the box is closed, so that no later tick overwrites the values read here.
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    poll.start(10);
    MessageBoxFatalErrorPresenter presenter;
    presenter.showError(ErrorMessageTitle(), ErrorMessageText(91, QStringLiteral("d"), QStringLiteral("p")));
    EXPECT_EQ(title, QStringLiteral("エラー"));
    EXPECT_EQ(text, ErrorMessageText(91, QStringLiteral("d"), QStringLiteral("p")));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(CurrentErrorInfoTest, OutsideACatchBlockThereIsNoError)
{
    // Number 0 stands for no error, the same value for which reportError shows nothing.
    const ErrorInfo info = CurrentErrorInfo();
    EXPECT_EQ(info.number, 0);
    EXPECT_TRUE(info.description.isEmpty());
}

} // namespace
