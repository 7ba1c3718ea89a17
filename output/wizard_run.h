#pragma once
// A wizard run: the wizard program is started with the paths of its result
// script and parameter file, the main window hides until the program ends,
// and its result is loaded into the open document (edit mode) or as a new
// document. The start-up twin adopts a result that a wizard left for a fresh
// start of this program. A part plug-in runs the same way but waits for its
// program, and its result becomes a new part or replaces the plug-in part it
// re-edits.
//
// Every way a run ends brings the window back and lets auto-save work again:
// a program that cannot be started, one that fails or crashes, and a script
// that cannot be loaded each leave the document as it was and say why.

#include "core/lifecycle/quit_sequence.h"

#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>
#include <optional>

namespace sora {

class ExchangeInfo;
class MessagePresenter;
struct WorkingState;

/// What a wizard run asks of the main window.
class WizardRunHost {
public:
    virtual ~WizardRunHost() = default;
    virtual void setMainWindowVisible(bool visible) = 0;
    /// A new empty document without a question; the window shown.
    virtual void resetDocument() = 0;
    /// Ends the selection in the program and in the engine (Prt_Deselect).
    virtual void deselect() = 0;
    /// Selects `part` in the engine and the program, with its handles.
    virtual void selectPart(int part) = 0;
    /// After a wizard changed the document: the colour list, the parts
    /// tree, the layer lists in `layerMode` (1 floors), the palette, the
    /// views and the wall openings follow it.
    virtual void refreshAfterWizard(int layerMode) = 0;
    virtual void setProgramState(int state) = 0;
    virtual void showStatus(const QString &text) = 0;
    /// Mai_ExecuteQuit, starting `next` when it is not empty.
    virtual void quit(const FollowOnProgram &next) = 0;
    /// The floor-plan re-edit entry and its navigation button.
    virtual void setVuzireMenuEnabled(bool enabled) = 0;
    /// Mai_CheckHouseParameter: the loaded house's dimensions
    /// (Qvi_GetHouseInfo) become the creation defaults.
    virtual void Mai_CheckHouseParameter() = 0;
    /// The whole scene fitted into every pane, the perspective one included
    /// (AllViewMenu_Click with 0).
    virtual void fitAllPanes() = 0;
    /// The palette shown anew (Mai_UpdatePalette): a program may have added files to it.
    virtual void updatePalette() = 0;
    /// The launcher menu to start after a quit; empty when none is installed.
    virtual FollowOnProgram launcherMenu() const = 0;
};

class WizardRun : public QObject {
    Q_OBJECT
public:
    /// None is owned; all must outlive the object. `externalBusy` is the
    /// program's g_ExternalBusy.
    struct Setup {
        WorkingState &state;
        qint16 &externalBusy;
        ExchangeInfo &exchange;
        WizardRunHost &host;
        MessagePresenter &messages;
    };
    explicit WizardRun(const Setup &setup, QObject *parent = nullptr);
    ~WizardRun() override;

    static constexpr int FloorPlanWizardID = 2;
    /// The texture and background program of テクスチャ・背景作成.
    static constexpr int ImageProgramWizardID = 10001;
    static QString ImageProgramName() { return QStringLiteral("画像加工"); }
    static QString ScriptFileName() { return QStringLiteral("~QRWIZ.QRS"); }
    static QString ParamFileName() { return QStringLiteral("~QRWIZ.QRP"); }
    static QString PlugInScriptFileName() { return QStringLiteral("~QRPLG.QRS"); }
    static QString PlugInParamFileName() { return QStringLiteral("~QRPLG.QRP"); }
    static QString PlugInOutputFileName() { return QStringLiteral("~QRPLG.QRO"); }
    /// A file of the work folder.
    QString workPath(const QString &name) const;

    /// Starts wizard `wizid` (the engine's wizard list) with `renewal` as its
    /// edit mode (1 the open document, 0 a new one), or, when no wizard has
    /// that id, runs the part plug-in of that id re-editing the selected
    /// part. Nothing for an unknown id or while a wizard runs.
    void Mai_ExeWizard2(int wizid, int renewal);
    /// GazouKakouMenu_Click: starts the image program `exePath` on its own
    /// (no arguments) in edit mode, the window hidden until it ends, when
    /// then the palette shows what it made. Nothing while a wizard runs.
    void GazouKakouMenu_Click(const QString &exePath);
    /// The wizard-finished procedure: `reported` is the first value of the
    /// run's end (2: a floor-plan run replaces the selected floor plan).
    void Mai_EndWizard(int reported);
    /// The start-up twin: adopts the script the hand-over record names.
    void Mai_AdoptWizardScript();
    /// Runs part plug-in `id` and waits for it; its script becomes a new
    /// part of the target level, or with `renewal` replaces the selected
    /// part in place. True when a part was made.
    bool Qvb_PlugInExeute(int id, const QString &name, const QString &exePath, const QString &paramPath,
                          bool renewal);

    bool running() const { return m_process != nullptr; }
    /// The part whose wizard data is being re-edited; deleted once its new
    /// version has been loaded.
    int g_ReEditPartsID = -1;
    bool g_WizardStartViewSaved = false;

signals:
    /// A wizard run has been handled to its end (any way it ended).
    void wizardEnded();

private:
    struct SavedView;
    /// Starts `exePath` with `arguments` as the run's program, the window hidden.
    void startProgram(const QString &exePath, const QStringList &arguments);
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void failedToStart();
    void finish();
    /// Loads `script` into a new child part of `parent`; the new part, or -1
    /// (with the part gone and a message shown) when the script is unsound.
    int loadIntoNewPart(int parent, const QString &script);
    /// A new empty document holding the script's part, recorded and fitted
    /// into the panes (the perspective by `perspectiveFit`); the part, or 0
    /// or below when the script did not load.
    int loadAsNewDocument(const QString &script, float perspectiveFit);
    void recordWizard(int part);
    void afterScript(bool editMode);
    int floorPlanLayerMode() const;
    void cancelledNewDocument();
    void showWindowAndSettle();
    /// A new-document run that made nothing: an empty document, the window back.
    void endWithEmptyDocument();

    WorkingState &m_state;
    qint16 &m_externalBusy;
    ExchangeInfo &m_exchange;
    WizardRunHost &m_host;
    MessagePresenter &m_messages;
    QProcess *m_process = nullptr;
    std::unique_ptr<SavedView> m_startView;
};

} // namespace sora
