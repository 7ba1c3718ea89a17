#pragma once
// The last resort of every handler's error trap. FatalError reports the
// error, writes an emergency copy of the document into the recovery folder,
// runs the orderly quit sequence and ends the program; it never returns.
//
// The document save and the quit sequence belong to the main window, which
// installs them here at start-up (setSaveEmergencyCopy, setExecuteQuit).
// The copy never overwrites the user's file: the program is in a broken
// state and the document may be half-edited.
//
// A failure inside the emergency save or the quit sequence does not start the
// path again: that step is abandoned and the path goes on with the next one.

#include "core/basics/program_error.h"

#include <QString>

#include <functional>
#include <memory>

namespace sora {

class FatalErrorPresenter;
class OperationLog;

/// Exit status of a program ended by a fatal error.
inline constexpr int kFatalErrorExitCode = 70;

/// Title of the error message: "エラー".
QString ErrorMessageTitle();

/// Text of the error message:
/// "エラー番号 " + number + " でエラーが発生しました。 " / description +
/// "[" + place + "]" / (empty line) / "現在作業中のファイルを保存後、強制終了します。" /
/// "(致命的なエラーの場合は保存できない場合があります)", lines joined by "\n".
/// The number stands behind a sign position (a blank for zero and positive
/// numbers, "-" for negative ones) and is shown in full whatever its size.
QString ErrorMessageText(qint64 number, const QString &description, const QString &place);

class FatalErrorHandler {
public:
    /// Writes a copy of the current document into the recovery folder;
    /// returns the copy's path, or an empty string when nothing was written.
    using SaveEmergencyCopy = std::function<QString()>;
    /// The main window's quit sequence, run with an empty command line.
    using ExecuteQuit = std::function<void()>;
    /// Ends the process with the exit status. Must not return.
    using EndProgram = std::function<void(int exitCode)>;

    /// The program's own handler.
    static FatalErrorHandler &instance();

    /// A handler that shows a message box and ends the process at once;
    /// there is no emergency save or quit sequence until they are installed.
    FatalErrorHandler();
    ~FatalErrorHandler();
    FatalErrorHandler(const FatalErrorHandler &) = delete;
    FatalErrorHandler &operator=(const FatalErrorHandler &) = delete;

    /// Replaces how the message is shown (not null).
    void setPresenter(std::unique_ptr<FatalErrorPresenter> presenter);
    void setSaveEmergencyCopy(SaveEmergencyCopy save);
    void setExecuteQuit(ExecuteQuit quit);
    /// Replaces how the process ends (tests end by throwing).
    void setEndProgram(EndProgram end);
    /// The log that records the fatal error's steps; may be null. The log
    /// must outlive this handler or be unset first.
    void setOperationLog(const OperationLog *log);

    /// Shows the error message titled "エラー"; shows nothing when number is 0.
    void reportError(qint64 number, const QString &description, const QString &place);

    /// The fatal-error path for the error given: logs it, writes the
    /// emergency copy, shows the message, runs the quit sequence and ends
    /// the program. Called again while it runs (a failing save or quit step),
    /// it abandons that step; called from anywhere else meanwhile, it ends the
    /// program at once.
    [[noreturn]] void fatalError(const QString &place, const ErrorInfo &error);
    /// The same for the error being handled; call it inside a catch block.
    [[noreturn]] void fatalError(const QString &place);

    /// The error trap: runs handler, and on any exception leaving it takes
    /// the fatal-error path with place (such as "MainWindow.Img_DragOver").
    template <typename Handler>
    void trap(const QString &place, Handler &&handler)
    {
        try {
            handler();
        } catch (...) {
            fatalError(place);
        }
    }

    /// True while the fatal-error path runs.
    bool isHandling() const { return m_stage != Stage::Idle; }

private:
    enum class Stage { Idle, Saving, Presenting, Quitting, Ending };

    void log(const QString &line) const;
    /// Runs a step of the path; a failure in it (or a nested fatal error)
    /// abandons the step.
    void runStep(Stage stage, const std::function<void()> &step, const QString &failureLine);
    [[noreturn]] void endNow();

    std::unique_ptr<FatalErrorPresenter> m_presenter;
    SaveEmergencyCopy m_save;
    ExecuteQuit m_quit;
    EndProgram m_end;
    const OperationLog *m_log = nullptr;
    Stage m_stage = Stage::Idle;
};

/// The fatal-error path of the program's handler for the error being
/// handled (inside a catch block), with the failing handler's place.
[[noreturn]] void FatalError(const QString &place);

/// The program's handler shows the error message (nothing for number 0).
void ReportError(qint64 number, const QString &description, const QString &place);

/// The error trap of the program's handler around one event handler.
template <typename Handler>
void RunTrapped(const QString &place, Handler &&handler)
{
    FatalErrorHandler::instance().trap(place, std::forward<Handler>(handler));
}

} // namespace sora
