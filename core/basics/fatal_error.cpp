/*
 * Carries a fatal error through a fixed sequence of steps: log, emergency copy, message, quit
 * sequence, end of process. The handler's m_stage records which step is running, and a fatal error
 * raised meanwhile reads it to choose between abandoning that step and ending at once. runStep
 * contains the failure of each step so that the next one still runs. The free functions at the end
 * forward to the single program-wide handler.
 */
#include "core/basics/fatal_error.h"

#include "core/basics/fatal_error_presenter.h"
#include "core/basics/operation_log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sora {

namespace {

/// Thrown by a fatal error raised inside a step of the running path; it
/// unwinds to that step, which is then abandoned.
struct NestedFatalError {};

void endProcess(int exitCode)
{
    // _Exit runs no static destructors or atexit handlers and need not flush the C streams, so
    // they are flushed first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace

QString ErrorMessageTitle()
{
    return QStringLiteral("エラー");
}

QString ErrorMessageText(qint64 number, const QString &description, const QString &place)
{
    // 13 becomes " 13" and -5 stays "-5".
    const QString signedNumber =
        number < 0 ? QString::number(number) : u' ' + QString::number(number);
    return QStringLiteral("エラー番号 ") + signedNumber + QStringLiteral(" でエラーが発生しました。 ")
        + u'\n' + description + u'[' + place + u']' + u'\n' + u'\n'
        + QStringLiteral("現在作業中のファイルを保存後、強制終了します。") + u'\n'
        + QStringLiteral("(致命的なエラーの場合は保存できない場合があります)");
}

FatalErrorHandler &FatalErrorHandler::instance()
{
    static FatalErrorHandler handler;
    return handler;
}

FatalErrorHandler::FatalErrorHandler()
    : m_presenter(std::make_unique<MessageBoxFatalErrorPresenter>())
    , m_end(endProcess)
{
}

FatalErrorHandler::~FatalErrorHandler() = default;

void FatalErrorHandler::setPresenter(std::unique_ptr<FatalErrorPresenter> presenter)
{
    // A null presenter is ignored because reportError uses m_presenter without a check.
    if (presenter)
        m_presenter = std::move(presenter);
}

void FatalErrorHandler::setSaveEmergencyCopy(SaveEmergencyCopy save) { m_save = std::move(save); }
void FatalErrorHandler::setExecuteQuit(ExecuteQuit quit) { m_quit = std::move(quit); }
// An empty function brings endProcess back, so m_end can always be called.
void FatalErrorHandler::setEndProgram(EndProgram end) { m_end = end ? std::move(end) : endProcess; }
void FatalErrorHandler::setOperationLog(const OperationLog *log) { m_log = log; }

void FatalErrorHandler::reportError(qint64 number, const QString &description, const QString &place)
{
    if (number == 0)
        return;
    m_presenter->showError(ErrorMessageTitle(), ErrorMessageText(number, description, place));
}

void FatalErrorHandler::fatalError(const QString &place)
{
    fatalError(place, CurrentErrorInfo());
}

void FatalErrorHandler::fatalError(const QString &place, const ErrorInfo &error)
{
    // The path is already running, so this call comes from inside one of its steps or from code
    // run meanwhile.
    if (m_stage != Stage::Idle) {
        log(QStringLiteral("FatalError 再発 ") + place + QStringLiteral("： ENum=")
            + QString::number(error.number));
        // The exception unwinds to runStep, which goes on with the next step. An error trap on the
        // way catches it and calls fatalError again, which throws it anew from here.
        if (m_stage == Stage::Saving || m_stage == Stage::Quitting)
            throw NestedFatalError{};
        // While the message is shown or the program is ending there is no step worth resuming.
        endNow();
    }

    // Leaves the handler usable again should the end callback unwind (tests).
    struct StageReset {
        // Declared after the nested check, so a nested call that throws leaves the outer path's
        // stage as it is.
        Stage &stage;
        ~StageReset() { stage = Stage::Idle; }
    } reset{m_stage};

    log(QStringLiteral("FatalError ") + place + QStringLiteral("： ENum=")
        + QString::number(error.number));

    // The copy comes first, before anything else can fail.
    if (m_save) {
        runStep(Stage::Saving, [this] {
            const QString copy = m_save();
            log(copy.isEmpty() ? QStringLiteral("緊急保存 なし")
                               : QStringLiteral("緊急保存 終了：") + copy);
        }, QStringLiteral("緊急保存 失敗"));
    }

    // A failing message box does not keep the quit sequence from running.
    runStep(Stage::Presenting, [&] { reportError(error.number, error.description, place); },
            QStringLiteral("エラー表示 失敗"));

    if (m_quit)
        runStep(Stage::Quitting, [this] { m_quit(); }, QStringLiteral("終了処理 失敗"));

    endNow();
}

void FatalErrorHandler::runStep(Stage stage, const std::function<void()> &step,
                                const QString &failureLine)
{
    m_stage = stage;
    try {
        step();
    } catch (...) {
        // The end callback threw from a nested endNow; swallowing that would carry on with the
        // remaining steps.
        if (m_stage == Stage::Ending)
            throw; // the program is being ended from inside the step
        log(failureLine);
    }
}

void FatalErrorHandler::endNow()
{
    // Set before the callback so that runStep can tell its exception from a failed step.
    m_stage = Stage::Ending;
    m_end(kFatalErrorExitCode);
    // The end callback must not return; should it, the process still ends.
    std::abort();
}

void FatalErrorHandler::log(const QString &line) const
{
    if (m_log)
        m_log->write(line);
}

void FatalError(const QString &place)
{
    FatalErrorHandler::instance().fatalError(place);
}

void ReportError(qint64 number, const QString &description, const QString &place)
{
    FatalErrorHandler::instance().reportError(number, description, place);
}

} // namespace sora
