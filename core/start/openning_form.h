#pragma once
// core/start: the start-up from main() to a window ready for the user: the
// spine, the main window's load and initialisation, the environment at start,
// the program-wide objects and the hooks the start-up calls.
//
// The start-up spine: takes the single-instance lock, starts the operation
// log, sets up the settings object and the sound and progress services,
// checks the command line and the screen's colour depth, plays the start
// sound and hands over to the main window's load.

#include "core/basics/command_line.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace sora {

class MessagePresenter;
class ProgramContext;

class OpenningForm {
public:
    /// How the start-up ended: go on into the event loop, or end the program
    /// at once with the exit code.
    struct Outcome {
        bool run = false;
        int exitCode = 0;
    };
    /// The main window's load; it may throw a ProgramError, which the error
    /// exit reports.
    using LoadMainWindow = std::function<void(const CommandLine &)>;

    OpenningForm(ProgramContext &context, MessagePresenter &messages);

    /// Runs the start-up with the program's arguments (without the program
    /// name). `screenDepth` is the screen's bits per pixel.
    Outcome Form_Load(const QStringList &arguments, int screenDepth, const LoadMainWindow &load);

    /// Moves the progress display to this program's base + `status`.
    void Opn_LoadStatus(int status, const QString &text);

    /// "ExchangeInfo" / "BridgeFlag": non-zero skips the sound and progress services.
    static int BridgeFlag();
    static void setBridgeFlag(int value);
    /// The "BridgeFlag" a failed start leaves: once a start has gone well it
    /// is taken away again, so that one failure does not keep the sound and
    /// progress services off for good. Any other non-zero value is the
    /// user's own switch and stays.
    static constexpr int kFailedStartMark = -1;
    static void ClearFailedStartMark();

    /// The step the start-up reached (1..8).
    int StartStep() const { return m_startStep; }

    /// How long a second start keeps knocking on the running instance's
    /// channel, which opens a little after that instance's window shows.
    static constexpr int kHandoverLimitMs = 60000;
    void setHandoverLimit(int ms) { m_handoverLimitMs = ms; }

private:
    bool connectServices();
    bool checkColourDepth(int depth);
    void playStartSound();
    Outcome errorExit(qint64 number);
    Outcome handOverToRunningInstance(const QStringList &arguments);

    ProgramContext &m_c;
    MessagePresenter &m_messages;
    int m_startStep = 0;
    int m_handoverLimitMs = kHandoverLimitMs;
    qint32 m_bridgeData = 0; ///< n: GetData at start, 0 when the services were skipped
};

} // namespace sora
