#pragma once
// Handing a wizard part back to its wizard. A part of the floor-plan program
// (wizard 2) leaves with the whole document: the hand-over record, a copy of
// the document (and an auto-save copy when it was modified), and a quit that
// starts the floor-plan program, which later starts this program again. Any
// other wizard re-edits its part while this program waits (WizardRun).
//
// The hand-back stops, says why and leaves the program running whenever a
// copy cannot be written: the document is never left behind unsaved.

#include "core/lifecycle/quit_sequence.h"

#include <QString>

#include <functional>

namespace sora {

class ExchangeInfo;
class MessagePresenter;
class ProgressMessage;
class WizAskForm;
class WizListForm;
class WizardRun;
struct WorkingState;

/// What the hand-back asks of the main window.
class WizardReEditHost {
public:
    virtual ~WizardReEditHost() = default;
    /// Makes the part's parent the editing level and the allocation layer;
    /// the level and layer lists follow.
    virtual void showLevelOf(int part) = 0;
    /// Saves the open document to `path` as a hand-over copy (its preview
    /// rendered, not added to the recent files); false when it failed.
    virtual bool saveHandOverCopy(const QString &path) = 0;
    virtual void quit(const FollowOnProgram &next) = 0;
    /// The sound of the hand-over to the floor-plan program, when sounds are on.
    virtual void playBridgeSound() = 0;
};

class WizardReEdit {
public:
    /// None is owned; all must outlive the object. `progress` may be null
    /// (no progress message in this run).
    struct Setup {
        WorkingState &state;
        ExchangeInfo &exchange;
        WizardRun &run;
        WizListForm &list;
        std::function<WizAskForm &()> askForm;
        WizardReEditHost &host;
        MessagePresenter &messages;
        ProgressMessage *progress = nullptr;
    };
    explicit WizardReEdit(Setup setup);

    /// The name of the auto-save folder in the documents folder, and its file.
    static QString AutoSaveFolderName() { return QStringLiteral("ZELV2004TEMP"); }
    static QString AutoSaveFileName() { return QStringLiteral("自動保存.v3i"); }
    /// Appended to a wizard's name when it is not installed.
    static QString NotInstalledText() { return QStringLiteral("ウィザードがインストールされていないため、編集は行えません。"); }

    /// The re-edit command: the wizard data to hand back (chosen when there
    /// are several), the question, then the hand-back.
    void Mai_EditWizardParts();
    /// Re-edit of `part` by `wizardId` without the list and the question
    /// (the part dialog's wizard button).
    void reEditPart(int part, int wizardId);
    /// The re-edited part's record and parameters for its wizard: the wizard
    /// files of the work folder are deleted, the part's parameters written
    /// there, the hand-over values filled from its record.
    void Mai_PreBackWizard();

private:
    void handToFloorPlan(int part, const QString &listedName);
    void handToWizard(int part, int wizardId);
    /// The message of a failed hand-back; the progress message goes and the record is cleared.
    void abandon(const QString &text);
    void progress(int position);

    Setup m_s;
};

} // namespace sora
