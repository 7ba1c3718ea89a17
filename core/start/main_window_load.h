#pragma once
// The main window's load: from an initialised engine to a window ready for
// the user. It initialises the engine and the settings, reads the values a
// co-operating program handed over, offers the recovery of an auto-saved
// document after an abnormal end, runs the command line's options and start
// file, and shows the window.

#include "core/basics/command_line.h"

#include <QSize>
#include <QString>
#include <functional>

namespace sora {

class AbnormalEndRecovery;
class MainInitialisation;
class MainWindowHooks;
class MessagePresenter;
class ProgramContext;
class StartEnvironment;
class SubsystemHooks;

class MainWindowLoad {
public:
    struct Collaborators {
        ProgramContext &context;
        MainWindowHooks &window;
        SubsystemHooks &subsystems;
        MainInitialisation &initialisation;
        StartEnvironment &environment;
        MessagePresenter &messages;
        /// Size of the screen the window opens on, in pixels.
        QSize screenSize;
        /// The recovery after an abnormal end; null: none is offered.
        AbnormalEndRecovery *recovery = nullptr;
    };

    explicit MainWindowLoad(const Collaborators &c);

    /// Runs the load with the command line of the program. Throws a
    /// ProgramError when the engine cannot be initialised.
    void Form_Load(const CommandLine &commandLine);

    /// What the load decided (for the caller and for tests).
    bool recoveryOffered() const { return m_recoveryOffered; }
    QString startFile() const { return m_startFile; }

private:
    void offerRecovery();
    bool loadScript(const QString &file, const QString &option);
    bool loadDocument(const QString &file);
    void refuseStartFile(const QString &file);
    void startFailedEmpty(const QString &statusText);
    void afterLoad();
    /// The document holds floor-plan wizard parts: the view and navigation
    /// of the return from the floor-plan program when `navigate` (/M).
    void returnFromFloorPlan(bool navigate);
    void log(const QString &line) const;
    void progress(int position);

    Collaborators m_c;
    QString m_commandLine;     ///< the whole command line as one text, empty when none
    QString m_option;
    QString m_startFile;
    bool m_recoveryOffered = false;
    bool m_windowShownByRecovery = false;
};

} // namespace sora
