/*
 * Runs wizard and plug-in programs and brings the script file they leave into the document. A
 * wizard runs on its own: Mai_ExeWizard2 fills the exchange values and starts a QProcess, and
 * processEnded or failedToStart later leads to Mai_EndWizard, or to an empty document when making
 * a new one failed. A plug-in runs inside Qvb_PlugInExeute, which waits for it.
 * Mai_AdoptWizardScript takes in a result from the exchange values alone, with no process.
 * m_process marks a run in progress, and m_exchange holds the id, edit mode and paths that the end
 * of the run reads, so they must stay unchanged in between.
 */
#include "output/wizard_run.h"

#include "core/basics/message_presenter.h"
#include "core/basics/run_and_wait.h"
#include "core/start/working_state.h"
#include "output/exchange_info.h"
#include "qvi.h"
#include "scene/units.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace sora {

namespace {

/// The exchange paths read back at start-up may be empty: nothing to remove then.
void removeIfThere(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

const QString kFinished = QStringLiteral("処理を完了しました");

// Part 0, the root, and -1 for "none" are never alive; a part without a parent counts as gone.
// Deletions of an old version are guarded by this.
bool alive(int part) { return part > 0 && Qvi_GetParentPartsIndex(part) >= 0; }

} // namespace

/// The engine's current view at a wizard's start, put back after a re-edit.
struct WizardRun::SavedView {
    Vector3 eye{}, direction{};
    float angle = 0, tilt = 0, distance = 0;
    QString name;
};

WizardRun::WizardRun(const Setup &setup, QObject *parent)
    : QObject(parent)
    , m_state(setup.state)
    , m_externalBusy(setup.externalBusy)
    , m_exchange(setup.exchange)
    , m_host(setup.host)
    , m_messages(setup.messages)
{
}

WizardRun::~WizardRun()
{
    if (m_process) {
        // Disconnected before the kill, or the finished signal would call processEnded on an
        // object being destroyed. The wait is limited to one second; the process object itself
        // goes as a child of this one.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

QString WizardRun::workPath(const QString &name) const { return m_state.g_TempFolder + u'/' + name; }

void WizardRun::Mai_ExeWizard2(int wizid, int renewal)
{
    // One program at a time: m_process is set by startProgram and emptied when the run ends or
    // fails to start.
    if (m_process)
        return;
    const int remembered = m_exchange.g_WizardID;
    int first = 0;
    Qvi_GetWizardFirstNum(first);
    QString name;
    Qvi_GetWizardName(wizid, name);
    // Wizards are asked first, so an id known to both lists runs as a wizard.
    if (!name.isEmpty()) {
        m_exchange.g_WizardID = wizid;
        m_exchange.g_WizardName = name;
        m_exchange.g_WizardScriptFile = workPath(ScriptFileName());
        m_exchange.g_WizardParamFile = workPath(ParamFileName());
        QString exePath;
        Qvi_GetWizardExePathforName(m_exchange.g_WizardName, exePath);
        m_exchange.g_WizardExePath = exePath;
        // Kept for the end of the run, where it decides between replacing a part (1) and making a
        // new document (0).
        m_exchange.g_WizardEditMode = qint16(renewal != 0 ? 1 : 0);
        // A script left by an earlier run would read as this run's result.
        removeIfThere(m_exchange.g_WizardScriptFile);
        // In a re-edit this file holds the parameters that Mai_PreBackWizard prepared for the
        // wizard, so it has to stay.
        if (renewal == 0)
            removeIfThere(m_exchange.g_WizardParamFile);
        m_externalBusy = 1;
        m_startView = std::make_unique<SavedView>();
        SavedView &v = *m_startView;
        // The flag is set only when the engine answered 0; otherwise Mai_EndWizard leaves the view
        // alone instead of setting an unfilled one.
        g_WizardStartViewSaved = Qvi_GetView(0, 0, v.eye, v.direction, v.angle, v.tilt, v.distance, v.name) == 0;

        // The program gets the script path first and the parameter path second, and is expected to
        // write its result to the first.
        startProgram(exePath, {m_exchange.g_WizardScriptFile, m_exchange.g_WizardParamFile});
        return;
    }
    QString plugInName;
    Qvi_GetPlugInFirstNum(first);
    Qvi_GetPlugInName(wizid, plugInName);
    if (!plugInName.isEmpty()) {
        QString exePath;
        Qvi_GetPlugInExePath(wizid, exePath);
        const QString paramPath = workPath(PlugInParamFileName());
        // Cleared so that the plug-in cannot pick up parameters of an earlier part when the
        // selected one was not made by it.
        QFile::remove(paramPath);
        // The re-edited part hands its parameters to the plug-in.
        if (Qvi_GetWizardID(m_state.g_SelectedParts) == wizid) {
            int id = 0;
            QString recordedName, recordedExe, recordedParams = paramPath;
            Qvi_GetWizard(m_state.g_SelectedParts, id, recordedName, recordedExe, recordedParams);
        }
        Qvb_PlugInExeute(wizid, plugInName, exePath, paramPath, true);
        m_host.setProgramState(2);
    }
    // Reached by plug-ins and by ids in neither list: the exchange leaves with the id it came
    // with.
    m_exchange.g_WizardID = remembered;
}

void WizardRun::startProgram(const QString &exePath, const QStringList &arguments)
{
    m_process = new QProcess(this);
    m_process->setProgram(exePath);
    m_process->setArguments(arguments);
    m_process->setWorkingDirectory(m_state.g_TempFolder);
    // The program's output goes to this program's own channels, so nobody has to read it here.
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_process, &QProcess::finished, this, &WizardRun::processEnded);
    // QProcess sends no finished signal for a program that never started, so that case is taken
    // here. A crash sends both signals and is left to processEnded, or it would be handled twice.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failedToStart();
    });
    // Hidden before the start, so that a failure to start, handled after this, can show the window
    // again.
    m_host.setMainWindowVisible(false);
    m_process->start();
}

void WizardRun::GazouKakouMenu_Click(const QString &exePath)
{
    if (m_process || exePath.isEmpty())
        return;
    // The image program takes no files and gives back no script. Edit mode 1 makes Mai_EndWizard
    // refresh the palette and keep the document; 0 would reset it.
    m_exchange.g_WizardID = ImageProgramWizardID;
    m_exchange.g_WizardName = ImageProgramName();
    m_exchange.g_WizardParamFile.clear();
    m_exchange.g_WizardExePath = exePath;
    m_exchange.g_WizardEditMode = 1;
    m_externalBusy = 1;
    startProgram(exePath, {});
}

void WizardRun::failedToStart()
{
    // m_process is emptied first, so a second signal finds nothing to do and a new run may start.
    // The object is sending the current signal, hence deleteLater and not delete.
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process)
        return;
    process->disconnect(this);
    process->deleteLater();
    m_messages.show(QString(),
                    QStringLiteral("%1を起動できませんでした。\n%2").arg(m_exchange.g_WizardName, process->program()),
                    MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    removeIfThere(m_exchange.g_WizardScriptFile);
    // Mai_EndWizard would take the missing script of a new document for a cancel, which can quit
    // the program. A failed start must not do that, so it ends in an empty document.
    if (m_exchange.g_WizardEditMode == 0) {
        endWithEmptyDocument();
        return;
    }
    Mai_EndWizard(0);
}

void WizardRun::endWithEmptyDocument()
{
    // Nothing was made: an empty document, never a quit.
    m_host.resetDocument();
    m_externalBusy = 0;
    showWindowAndSettle();
    emit wizardEnded();
}

void WizardRun::processEnded(int exitCode, QProcess::ExitStatus status)
{
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process)
        return;
    process->disconnect(this);
    process->deleteLater();
    // FloorPlanWizardID is a good exit code besides 0: it tells Mai_EndWizard that the floor-plan
    // program made the result. A crash is never sound, whatever its code.
    const bool sound = status == QProcess::NormalExit && (exitCode == 0 || exitCode == FloorPlanWizardID);
    if (!sound) {
        // What a failing program left is not a result.
        removeIfThere(m_exchange.g_WizardScriptFile);
        m_messages.show(QString(),
                        QStringLiteral("%1が正常に終了しなかったため、作成結果は読み込まれていません。")
                            .arg(m_exchange.g_WizardName),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        // As in failedToStart, a new document must not end as a cancel. A re-edit goes on to
        // Mai_EndWizard, which finds no script and keeps the old part.
        if (m_exchange.g_WizardEditMode == 0) {
            endWithEmptyDocument();
            return;
        }
    }
    Mai_EndWizard(sound ? exitCode : 0);
}

int WizardRun::floorPlanLayerMode() const
{
    // 1 when the current wizard is the floor-plan one or the document holds any part of it; the ||
    // binds before the ?.
    return m_exchange.g_WizardID == FloorPlanWizardID || Qvi_GetWizardPartsNumEx(FloorPlanWizardID) > 0 ? 1 : 0;
}

int WizardRun::loadIntoNewPart(int parent, const QString &script)
{
    int part = Qvi_CreateChildParts(parent);
    if (part <= 0)
        part = Qvi_CreateChildParts(0); // the level went meanwhile
    if (part <= 0)
        return -1;
    QString path = script;
    if (Qvi_LoadWizardScript(part, path, 0) == 0) {
        // The new part carries the wizard's name: the parts tree and the wizard data list show it so.
        QString name = m_exchange.g_WizardName;
        Qvi_SetPartsName(part, name);
        return part;
    }
    // The part was made only to receive the script. Removing it leaves the document as it was, and
    // -1 tells the caller to keep the old version.
    Qvi_DeleteParts(part);
    m_messages.show(QString(), QStringLiteral("%1の作成結果を読み込めませんでした。").arg(m_exchange.g_WizardName),
                    MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    return -1;
}

void WizardRun::recordWizard(int part)
{
    // This record is what a later re-edit reads back with Qvi_GetWizardID and Qvi_GetWizard; a
    // part without it cannot return to its wizard.
    QString name = m_exchange.g_WizardName, exePath = m_exchange.g_WizardExePath,
            params = m_exchange.g_WizardParamFile;
    Qvi_SetWizard(part, m_exchange.g_WizardID, name, exePath, params);
}

void WizardRun::afterScript(bool editMode)
{
    Qvi_SetPartsDispMode(0);
    const int grid = Qvi_GetGridMode();
    // For an odd mode, bit 0 is cleared and of the rest only bits 1 and 3 stay: 3 becomes 2, 9
    // becomes 8, and 7 becomes 2 because bit 2 is dropped. Even modes are left as they are.
    if (grid > 0 && (grid & 1) != 0)
        Qvi_SetGridMode((grid - 1) & 11);
    m_host.refreshAfterWizard(floorPlanLayerMode());
    m_state.g_DocumentModified = 1;
    if (editMode)
        m_host.deselect();
    m_host.setProgramState(1);
}

void WizardRun::showWindowAndSettle()
{
    m_host.setMainWindowVisible(true);
}

void WizardRun::finish()
{
    // The busy mark falls before the signal, so whoever listens to wizardEnded already sees the
    // run as over.
    m_externalBusy = 0;
    showWindowAndSettle();
    m_host.showStatus(kFinished);
    emit wizardEnded();
}

void WizardRun::cancelledNewDocument()
{
    // A cancelled floor plan leaves this program open with an empty document. Any other wizard
    // falls through to the quit, where the window is not shown again.
    if (m_exchange.g_WizardID == FloorPlanWizardID) {
        m_host.resetDocument();
        m_externalBusy = 0;
        showWindowAndSettle();
        emit wizardEnded();
        return;
    }
    // The hand-over ends and so does the run: back to the launcher menu when it is installed.
    m_exchange.WriteExchangeInfo(ExchangeInfo::Clear);
    m_externalBusy = 0;
    emit wizardEnded();
    m_host.quit(m_host.launcherMenu());
}

void WizardRun::Mai_EndWizard(int reported)
{
    const bool editMode = m_exchange.g_WizardEditMode != 0;
    // Tested before the script, since this program never leaves one and would otherwise look
    // cancelled.
    if (m_exchange.g_WizardID == ImageProgramWizardID) {
        // The image program hands back no script: what it made is in the palette's folders.
        if (!editMode)
            return endWithEmptyDocument();
        m_host.updatePalette();
        return finish();
    }
    const QString script = m_exchange.g_WizardScriptFile.isEmpty() ? workPath(ScriptFileName())
                                                                   : m_exchange.g_WizardScriptFile;
    // No script means the user made nothing. In a re-edit the old part has not been touched yet,
    // so refreshing and forgetting its id is enough.
    if (!QFileInfo(script).isFile()) {
        removeIfThere(m_exchange.g_WizardParamFile);
        if (!editMode)
            return cancelledNewDocument();
        m_host.refreshAfterWizard(floorPlanLayerMode());
        g_ReEditPartsID = -1;
        return finish();
    }
    if (editMode) {
        Qvi_SelectParts(-1);
        // Read before deselect(), which may change g_SelectedParts. A result reported by the
        // floor-plan program replaces the selected part, any other the part that handToWizard
        // remembered.
        const int replaced = reported == FloorPlanWizardID ? m_state.g_SelectedParts : g_ReEditPartsID;
        m_host.deselect();
        const int part = loadIntoNewPart(m_state.g_CurrentLevel, script);
        if (part > 0) {
            // The old version goes only once the new one is in.
            if (alive(replaced) && replaced != part) {
                if (reported == FloorPlanWizardID)
                    Qvi_DeleteWizParts2(replaced);
                else
                    Qvi_DeleteParts(replaced);
            }
            m_host.Mai_CheckHouseParameter();
            recordWizard(part);
            Qvi_ReArrangeParts();
            if (m_exchange.g_WizardID != FloorPlanWizardID)
                Qvi_ClearWizardPartsID(part);
            // Put back once only: the flag is cleared so that a later run cannot bring back this
            // view.
            if (g_WizardStartViewSaved && m_startView) {
                SavedView &v = *m_startView;
                Qvi_SetView(0, 0, v.eye, v.direction, v.angle, v.tilt, v.distance, v.name);
                g_WizardStartViewSaved = false;
            }
            afterScript(true);
            // Has to follow afterScript, which deselects and sets state 1; the new part is then
            // selected and the state becomes 2.
            m_host.selectPart(part);
            m_host.setProgramState(2);
        } else {
            // The load failed and loadIntoNewPart has said so; the old version is still in the
            // document.
            m_host.refreshAfterWizard(floorPlanLayerMode());
        }
        g_ReEditPartsID = -1;
        return finish();
    }
    m_host.setMainWindowVisible(true);
    const int part = loadAsNewDocument(script, 0.7f);
    if (part > 0) {
        if (m_exchange.g_WizardID != FloorPlanWizardID)
            Qvi_ClearWizardPartsID(part);
        afterScript(false);
    }
    finish();
}

int WizardRun::loadAsNewDocument(const QString &script, float perspectiveFit)
{
    // The old document goes before the script is tried, so a failed load leaves an empty document,
    // marked as not modified below.
    m_host.resetDocument();
    const int part = loadIntoNewPart(0, script);
    if (part > 0) {
        m_host.Mai_CheckHouseParameter();
        recordWizard(part);
        Qvi_ViewWholeOrthogonal(0);
        Qvi_ViewWholePerspective(0, 0, perspectiveFit);
    }
    m_state.g_DocumentModified = part > 0 ? 1 : 0;
    return part;
}

void WizardRun::Mai_AdoptWizardScript()
{
    // Both paths must be set, or there is no hand-over to take in. Everything comes from the
    // exchange values; no program was started here.
    if (m_exchange.g_WizardParamFile.isEmpty() || m_exchange.g_WizardScriptFile.isEmpty())
        return;
    const bool editMode = m_exchange.g_WizardEditMode != 0;
    const QString script = m_exchange.g_WizardScriptFile;
    if (m_exchange.g_WizardID == ImageProgramWizardID) {
        if (!editMode) {
            m_host.resetDocument();
            return;
        }
    } else if (QFileInfo(script).isFile()) {
        if (editMode) {
            Qvi_SelectParts(-1);
            // There is no exit code to go by, so the old version is looked for in the selection,
            // again read before deselect().
            const int replaced = m_state.g_SelectedParts;
            m_host.deselect();
            const int part = loadIntoNewPart(m_state.g_CurrentLevel, script);
            if (part > 0) {
                if (m_exchange.g_WizardID == FloorPlanWizardID && alive(replaced) && replaced != part)
                    Qvi_DeleteWizParts2(replaced);
                m_host.Mai_CheckHouseParameter();
                recordWizard(part);
                Qvi_ReArrangeParts();
                afterScript(true);
                m_host.selectPart(part);
            }
        } else {
            if (loadAsNewDocument(script, 1.0f) > 0)
                afterScript(false);
        }
    } else {
        // Without a script the parameters serve nothing any more. A cancelled new floor plan
        // becomes an empty document; in a re-edit the document stays as it is.
        removeIfThere(m_exchange.g_WizardParamFile);
        m_host.refreshAfterWizard(floorPlanLayerMode());
        if (m_exchange.g_WizardID == FloorPlanWizardID && !editMode) {
            m_host.resetDocument();
            return;
        }
    }
    // Reached whether or not a result came in; a failed load has already been reported by
    // loadIntoNewPart.
    m_host.setVuzireMenuEnabled(true);
    m_externalBusy = 0;
    if (editMode)
        m_host.updatePalette();
    m_host.showStatus(kFinished);
}

bool WizardRun::Qvb_PlugInExeute(int id, const QString &name, const QString &exePath, const QString &paramPath,
                                 bool renewal)
{
    const QString script = workPath(PlugInScriptFileName());
    const QString output = workPath(PlugInOutputFileName());
    // Both files go before the run, so a script found afterwards can only be the work of this one.
    QFile::remove(script);
    QFile::remove(output);
    // Where a new part goes: the allocation layer in layer mode, else the current level. A renewal
    // ignores it and uses the parent of the old part.
    const int target = m_state.g_PartsLayerMode != 0 ? m_state.g_AllocateLayer : m_state.g_CurrentLevel;
    const int replaced = renewal ? m_state.g_SelectedParts : -1;
    // Stops before the window is hidden and the program started, as without a living part there is
    // nothing to replace.
    if (renewal && !alive(replaced))
        return false;

    m_host.setMainWindowVisible(false);
    // The earlier value is kept and put back, not simply 0, so a caller that was already busy
    // stays so.
    const qint16 busy = std::exchange(m_externalBusy, qint16(1));
    const bool ran = RunAndWait(exePath, {script, paramPath, output}, m_state.g_TempFolder);
    m_externalBusy = busy;
    m_host.setMainWindowVisible(true);
    if (!ran) {
        m_messages.show(QString(), QStringLiteral("%1を起動できませんでした。\n%2").arg(name, exePath),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return false;
    }
    // The plug-in ran but made nothing: no message, and a part to be renewed stays.
    if (!QFileInfo(script).isFile())
        return false;

    // A negative level or parent falls back to the root: target -1 gives part 0.
    const int parent = renewal ? Qvi_GetParentPartsIndex(replaced) : (target >= 0 ? target : 0);
    const int part = Qvi_CreateChildParts(parent >= 0 ? parent : 0);
    if (part <= 0)
        return false;
    QString path = script;
    if (Qvi_LoadWizardScript(part, path, 0) != 0) {
        // The old part is deleted only further down, so a renewal whose script cannot be read
        // loses nothing.
        Qvi_DeleteParts(part);
        m_messages.show(QString(), QStringLiteral("%1の作成結果を読み込めませんでした。").arg(name),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return false;
    }
    QString recordedName = name, recordedExe = exePath, recordedParams = paramPath;
    Qvi_SetWizard(part, id, recordedName, recordedExe, recordedParams);
    Qvi_SetPartsName(part, recordedName);
    Vector3 location{}, rotation{}, size{};
    // Read for the new part's size, which is kept in both cases below; location and rotation are
    // replaced.
    Qvi_GetPartsOffset(part, location, rotation, size);
    if (renewal) {
        Vector3 oldSize{};
        // The new version takes the place and rotation of the old one but not its size, so that
        // goes into a variable of its own. This must happen before the old part is deleted.
        Qvi_GetPartsOffset(replaced, location, rotation, oldSize);
        Qvi_DeleteParts(replaced);
    } else {
        // Ten metres towards the viewer from the origin.
        int unit = 0;
        Qvi_GetUnit(unit);
        // 10000 mm turned into document units: with 1 mm per unit y is -10000, with 1000 mm per
        // unit it is -10.
        location = Vector3{0, float(-10000.0 / qv::millimetresPerUnit(unit)), 0};
        rotation = Vector3{0, 0, 0};
    }
    Qvi_SetPartsOffset(part, location, rotation, size);
    // The new part stands away from the rest: every pane shows it.
    if (!renewal)
        m_host.fitAllPanes();
    if (id != FloorPlanWizardID)
        Qvi_ClearWizardPartsID(part);
    // The selection may still name the deleted part, so it is dropped before the refresh, and the
    // new part is selected last.
    m_host.deselect();
    m_state.g_DocumentModified = 1;
    m_host.refreshAfterWizard(floorPlanLayerMode());
    m_host.selectPart(part);
    return true;
}

} // namespace sora
