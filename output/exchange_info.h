#pragma once
// The hand-over record "ExchangeInfo": how this program and its companion
// programs (the floor-plan program, the launcher, wizards started from
// outside) pass a document, a wizard and a few switches to each other across
// a restart. This program writes the record just before it quits to start
// another program, and reads it at its next start.
//
// The run-time values mirror the record; the start-up, the wizard runs and
// the re-edit read and set them here.

#include "core/basics/command_line.h"

#include <QString>
#include <QtGlobal>

namespace sora {

class WizardDataList;
struct WorkingState;

class ExchangeInfo {
public:
    /// None is owned; both must outlive the object. `state` holds the
    /// document record, the selection, the level and the hand-over folder.
    ExchangeInfo(WorkingState &state, WizardDataList &wizardData);

    enum Mode : int {
        Clear = 0,  ///< the hand-over is over: every value back to none
        ReEdit = 1, ///< a wizard re-edits the selected wizard part of this document
    };
    /// Writes the record in `mode`; every mode (any other value too) writes
    /// HideWorkMenu. Nothing is reported: a value that cannot be written
    /// takes its default at the next start.
    void WriteExchangeInfo(int mode);
    /// The start command the record holds: "3DOption" as the option and
    /// "3DFileName" as the file, kept apart (a path may hold blanks). Fills
    /// g_PreserveFileName, g_HideWorkMenu, g_WizardEditMode, g_WizardID and
    /// the document's modified mark; those four are written 0 when missing.
    CommandLine ReadExchangeInfo();
    /// With a wizard in the record (g_WizardID above 0): its name, program,
    /// files and option, the re-edited part mapped back from its position in
    /// the document's wizard data, and the editing level. A missing name or
    /// program is taken from the engine's wizard list.
    void ReadWizardExchangeInfo();

    // ---- the wizard of the current hand-over
    int g_WizardID = 0;
    QString g_WizardName;
    QString g_WizardExePath;
    QString g_WizardScriptFile;
    QString g_WizardParamFile;
    QString g_WizardOption;
    qint16 g_WizardEditMode = 0; ///< 1 re-edit of the open document, 0 a new document
    int g_HideWorkMenu = 0;      ///< 1 while the work-menu switch is off
    QString g_PreserveFileName;  ///< the path the reopened document takes
    /// "3DFileName" and "3DOption" as last read.
    QString fileName3D;
    QString option3D;
    /// "TargetParts" as last read: the re-edited part's position among the
    /// wizard data (-1 none), to be mapped again once the document is open.
    int targetPosition = -1;

private:
    WorkingState &m_state;
    WizardDataList &m_wizardData;
};

} // namespace sora
