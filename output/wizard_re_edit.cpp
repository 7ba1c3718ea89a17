/*
 * Sends a part made by a wizard back to that wizard for editing. The floor-plan wizard goes
 * through handToFloorPlan, which writes an exchange record, saves a copy of the document and quits
 * into the other program. Any other wizard goes through handToWizard, which lets WizardRun start
 * the program while this one stays open. Mai_EditWizardParts and reEditPart differ only in how the
 * part is chosen and confirmed; both end in one of these two paths. The selected part, the current
 * level and the exchange values are shared with WizardRun, so they have to be set before it
 * starts.
 */
#include "output/wizard_re_edit.h"

#include "core/basics/message_presenter.h"
#include "core/documents/document_settings.h"
#include "core/services/progress_message.h"
#include "core/settings/registry_key.h"
#include "core/start/working_state.h"
#include "output/exchange_info.h"
#include "output/wiz_ask_form.h"
#include "output/wiz_list_form.h"
#include "output/wizard_registry.h"
#include "output/wizard_run.h"
#include "qvi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sora {

namespace {

/// A wizard part of the document whose wizard is not installed: its name as recorded, or empty.
QString uninstalledWizardPart(int &part)
{
    // Walks the parts tree with a stack instead of recursion, starting at part 0, the root, which
    // is given wizard id 0 and so can never be the answer itself.
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        const int id = p > 0 ? Qvi_GetWizardID(p) : 0;
        QString name, exe;
        if (id > 0 && !WizardRegistry::GetWizardExePath(id, name, exe)) {
            int recordedId = 0;
            QString recordedName, recordedExe, params;
            Qvi_GetWizard(p, recordedId, recordedName, recordedExe, params);
            part = p;
            return recordedName.isEmpty() && id == WizardRun::FloorPlanWizardID ? QStringLiteral("間取り")
                                                                               : recordedName;
        }
        // Children are pushed last to first, so the first child is popped next: with children A
        // and B, A and all below it are looked at before B.
        for (int i = Qvi_GetChildPartsNum(p) - 1; i >= 0; --i)
            todo.push_back(Qvi_GetChildPartsIndex(p, i));
    }
    part = -1;
    return QString();
}

} // namespace

WizardReEdit::WizardReEdit(Setup setup)
    : m_s(std::move(setup))
{
}

void WizardReEdit::Mai_EditWizardParts()
{
    int part = -1, wizardId = 0;
    QString name, exe;
    if (!m_s.list.GetEditWizardInfo(part, wizardId, name, exe)) {
        // The list holds only installed wizards: a part of another one cannot go back.
        int orphan = -1;
        // The search runs before the list is read again, but its result is shown only when that
        // list is empty. With entries in the list, a false answer from the form ends the command
        // silently.
        const QString orphanName = uninstalledWizardPart(orphan);
        if (orphan > 0 && m_s.list.data().LoadWizardDataList() == 0)
            m_s.messages.show(QString(), orphanName + NotInstalledText(), MessagePresenter::Icon::Information,
                              MessagePresenter::Buttons::Ok);
        return;
    }
    if (wizardId == WizardRun::FloorPlanWizardID) {
        if (!m_s.askForm().Execute(part, QStringLiteral("間取り図")))
            return;
        handToFloorPlan(part, name);
        return;
    }
    if (!m_s.askForm().Execute(part, name + QStringLiteral("で作成されたパーツ")))
        return;
    handToWizard(part, wizardId);
}

void WizardReEdit::reEditPart(int part, int wizardId)
{
    QString name, exe;
    // The part comes straight from the caller, not from the list, so its wizard may be unknown to
    // the engine. The message then has to take the name from the part's own record, as the look-up
    // leaves `name` empty.
    if (!WizardRegistry::GetWizardExePath(wizardId, name, exe)) {
        int id = 0;
        QString recordedName, recordedExe, params;
        Qvi_GetWizard(part, id, recordedName, recordedExe, params);
        m_s.messages.show(QString(), recordedName + NotInstalledText(), MessagePresenter::Icon::Information,
                          MessagePresenter::Buttons::Ok);
        return;
    }
    if (wizardId == WizardRun::FloorPlanWizardID)
        handToFloorPlan(part, name);
    else
        handToWizard(part, wizardId);
}

void WizardReEdit::Mai_PreBackWizard()
{
    // Works on g_SelectedParts, not on an argument: the caller has to select the part first, as
    // handToWizard does. Both files are deleted before the record is read, so that parameters of
    // an earlier part cannot pass for this one's.
    ExchangeInfo &x = m_s.exchange;
    x.g_WizardScriptFile = m_s.run.workPath(WizardRun::ScriptFileName());
    x.g_WizardParamFile = m_s.run.workPath(WizardRun::ParamFileName());
    QFile::remove(x.g_WizardScriptFile);
    QFile::remove(x.g_WizardParamFile);
    int id = x.g_WizardID;
    // The call gets a copy of the path and may change it; the exchange path follows only when the
    // call succeeds and the answer is not empty.
    QString params = x.g_WizardParamFile;
    if (Qvi_GetWizard(m_s.state.g_SelectedParts, id, x.g_WizardName, x.g_WizardExePath, params) == 0) {
        x.g_WizardID = id;
        if (!params.isEmpty())
            x.g_WizardParamFile = params;
    }
}

void WizardReEdit::handToWizard(int part, int wizardId)
{
    // The run outlasts this method, so the part is remembered in g_ReEditPartsID: Mai_EndWizard
    // uses it to find the old version, long after the selection has been put back below.
    m_s.run.g_ReEditPartsID = part;
    const int selected = m_s.state.g_SelectedParts;
    m_s.state.g_SelectedParts = part;
    Mai_PreBackWizard();
    // Mai_EndWizard loads the result under g_CurrentLevel, so the level moves to the part's parent
    // and the new version lands where the old one stood. A negative parent leaves the level as it
    // is.
    const int parent = Qvi_GetParentPartsIndex(part);
    if (parent >= 0) {
        m_s.state.g_CurrentLevel = parent;
        Qvi_SetCurrentParts(parent);
    }
    // Renewal 1 keeps the parameter file that Mai_PreBackWizard prepared. A plug-in reads
    // g_SelectedParts during this call, so the old selection may return only afterwards.
    m_s.run.Mai_ExeWizard2(wizardId, 1);
    m_s.state.g_SelectedParts = selected;
    // When nothing is left running, no later end of a run will clear the id, so it is cleared
    // here.
    if (!m_s.run.running())
        m_s.run.g_ReEditPartsID = -1;
}

void WizardReEdit::progress(int position)
{
    if (m_s.progress)
        m_s.progress->SetProgressPos(position);
}

void WizardReEdit::abandon(const QString &text)
{
    if (m_s.progress) {
        m_s.progress->HideBridgeMessage();
        m_s.progress->setData(0);
    }
    // The ReEdit record was written before the copies were tried, so a failure has to clear it
    // again. The callers return right after this, before the quit.
    m_s.exchange.WriteExchangeInfo(ExchangeInfo::Clear);
    m_s.messages.show(QString(), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void WizardReEdit::handToFloorPlan(int part, const QString &listedName)
{
    ExchangeInfo &x = m_s.exchange;
    WorkingState &state = m_s.state;
    x.g_WizardScriptFile = state.g_MenuTempFolder + QStringLiteral("/") + WizardRun::ScriptFileName();
    x.g_WizardParamFile = state.g_MenuTempFolder + QStringLiteral("/") + WizardRun::ParamFileName();
    QFile::remove(x.g_WizardScriptFile);
    QFile::remove(x.g_WizardParamFile);
    QString name, exePath;
    // Checked before the level, the selection or the record is touched, so this exit needs no
    // abandon().
    if (!WizardRegistry::GetWizardExePath(WizardRun::FloorPlanWizardID, name, exePath)) {
        m_s.messages.show(QString(), listedName + NotInstalledText(), MessagePresenter::Icon::Information,
                          MessagePresenter::Buttons::Ok);
        return;
    }
    m_s.host.showLevelOf(part);
    state.g_SelectedParts = part;
    int id = WizardRun::FloorPlanWizardID;
    // A local copy: whatever the call writes into `params`, the exchange keeps the path in the
    // menu's temp folder.
    QString params = x.g_WizardParamFile;
    Qvi_GetWizard(part, id, x.g_WizardName, x.g_WizardExePath, params);
    x.g_WizardID = id;
    // The program the installation registers, whatever the part recorded.
    x.g_WizardName = name;
    x.g_WizardExePath = exePath;
    if (m_s.progress) {
        m_s.progress->SetProgressPos(0);
        // The steps below reach 30, 50 and 70 of 200, so this program fills at most 35% of the
        // bar.
        m_s.progress->SetProgressRange(0, 200);
        m_s.progress->setData(4);
        m_s.progress->ShowBridgeMessageToVuzire(true);
    }
    m_s.host.playBridgeSound();
    x.WriteExchangeInfo(ExchangeInfo::ReEdit);
    progress(30);
    // Read before the copy is saved, so that nothing the save does to the flag can skip the
    // auto-save copy.
    const bool modified = state.g_DocumentModified == 1;
    const QString copy = state.g_MenuTempFolder + QStringLiteral("/~qrpriv.v3i");
    if (!m_s.host.saveHandOverCopy(copy))
        return abandon(QStringLiteral("間取り図の受け渡し用ファイルを保存できませんでした。\n%1").arg(copy));
    progress(50);
    if (modified) {
        const QString folder = state.g_PersonalFolder + QStringLiteral("/") + AutoSaveFolderName();
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/") + AutoSaveFileName();
        // mkpath's own answer is not used; this test covers a folder that was there before, one
        // just made, and a plain file standing in its place.
        if (!QFileInfo(folder).isDir())
            return abandon(QStringLiteral("自動保存用のフォルダを作成できませんでした。\n%1").arg(folder));
        // QFile::copy never overwrites, so an auto-save file from an earlier hand-over would make
        // the copy fail.
        QFile::remove(target);
        if (!QFile::copy(copy, target))
            return abandon(QStringLiteral("自動保存用のファイルを保存できませんでした。\n%1").arg(target));
        // Recorded only after the copy succeeded, so the setting does not come to name a file that
        // this step failed to write.
        RegistryKey(QString::fromLatin1(docs::LatestFileName.key))
            .writeString(QString::fromLatin1(docs::LatestFileName.name), target);
    }
    progress(70);
    // Reached only when each needed copy was written. The floor-plan program gets no arguments.
    m_s.host.quit(FollowOnProgram{exePath, {}});
}

} // namespace sora
