/*
 * Runs the modeless light dialog and the dragging of lights in the panes. Opening sets program
 * state 6, loads the dialog on first use, fills its rows for a parts level and shows it; closing
 * goes back to state 0 and lets the dialog go. The rows belong to the session, not to the dialog,
 * so they outlast it. A drag moves the light in the engine first, and the working row catches up
 * when Lit_ApplyMovedLight reads the light back.
 */
#include "light_session.h"

#include "core/basics/path_helpers.h"
#include "core/documents/document_commands.h"
#include "core/documents/file_dialogs.h"
#include "core/documents/file_name_dialogs.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/minimise_watch.h"
#include "library/obj_form.h"
#include "materials/light_dialog.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"

#include "qvi.h"

#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QWindowStateChangeEvent>

namespace sora {

LightSession::LightSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                           MainWindowServices &services, MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_services(services), m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("LightMenu"), [this] { LightMenu_Click(); });
    // The dialog comes back on restore just when m_open is -1, so a dialog that is loaded but not
    // yet marked open stays hidden.
    m_minimiseWatch = std::make_unique<MinimiseWatch>(m_window, [this](bool minimised) {
        if (!m_dialog)
            return;
        if (minimised)
            m_dialog->hide();
        else if (m_open == -1)
            m_dialog->show();
    });
}

LightSession::~LightSession()
{
    // The dialog is a child of the main window and would otherwise outlive this object, with
    // callbacks that capture `this`. Deleting it here, in the destructor body, also takes it away
    // while m_rows still exists. The QPointer is null if the window has already deleted it, and
    // deleting null does nothing.
    delete m_dialog.data();
}

Lit_MainForm *LightSession::dialog() const { return m_dialog.data(); }

QString LightSession::userLightFolder()
{
    return SpecialFolderPath(SpecialFolderUserData) + QStringLiteral("/soraberuta/wizard/vuzire/light");
}

QString LightSession::shippedLightFolder() const
{
    // The presets shipped in the first share folder that has them (read only).
    for (const QString &root : m_area.assets().roots()) {
        // Root order decides: with roots A and B, where B alone has the folder, the result is
        // B/wizard/vuzire/light; if both have it, A's is taken.
        const QString folder = QDir(root).filePath(QStringLiteral("wizard/vuzire/light"));
        if (QDir(folder).exists())
            return folder;
    }
    return {};
}

void LightSession::LightMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("Light"));
    Lit_OpenLightDialog(m_c.state.g_CurrentLevel);
}

// The services are put together just when a dialog is created, so the length format and the
// folders are those of that moment. A dialog that is still open is reused, and its list is filled
// again for the new level.
Lit_MainForm &LightSession::load(int level)
{
    if (!m_dialog) {
        LightDialogServices s;
        s.Lev_RemoveLightNode = [this](int light) { m_area.tree().Lev_RemoveLightNode(light); };
        s.Lit_CloseLightDialog = [this] { Lit_CloseLightDialog(); };
        // Resolved at each use, not at load. With no document commands the two callbacks below
        // return nullopt, which reaches the dialog as no file chosen.
        const auto dialogs = [this]() -> FileDialogs * {
            DocumentCommands *documents = m_services.documents();
            return documents ? &documents->fileNameDialogs().dialogs() : nullptr;
        };
        s.openFile = [dialogs](const FileDialogRequest &request) -> std::optional<QString> {
            FileDialogs *d = dialogs();
            return d ? d->openFile(request) : std::nullopt;
        };
        s.saveFile = [dialogs](const FileDialogRequest &request) -> std::optional<QString> {
            FileDialogs *d = dialogs();
            return d ? d->saveFile(request) : std::nullopt;
        };
        s.lengthFormat = m_c.environment.g_LengthFormat;
        s.lightFolder = userLightFolder();
        s.shippedLightFolder = shippedLightFolder();
        s.restoreCopyPath = m_c.state.g_TempFolder + QStringLiteral("/復元.ml0");
        m_dialog = new Lit_MainForm(std::move(s), m_area.requests(), m_rows, m_area.library().objForm().commonDialog(),
                                    m_messages, &m_window);
    }
    m_dialog->fillLightList(level);
    return *m_dialog;
}

void LightSession::showDialog()
{
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    m_area.redraw().RefreshByChange(5);
    // Done last, after the list is filled, a row selected and the panes refreshed, so the button
    // starts disabled whatever those steps did to it.
    m_dialog->RestoreCmd()->setEnabled(false);
}

void LightSession::Lit_OpenLightDialog(int level)
{
    m_services.SetProgramState(6);
    load(level);
    m_open = -1;
    showDialog();
}

void LightSession::Lit_OpenLightDialogAt(int level, int light)
{
    m_services.SetProgramState(6);
    Lit_MainForm &dialog = load(level);
    m_open = -1;
    // Falls back to row 0. With lights 4, 7 and 9 in the rows, light 7 gives row 1 and light 12
    // gives row 0; the first match ends the search.
    int row = 0;
    for (int i = 0; i < m_rows.count(); ++i)
        if (m_rows.row(i).light == light) {
            row = i;
            break;
        }
    dialog.selectRow(row);
    showDialog();
}

void LightSession::Lit_CloseLightDialog()
{
    m_services.SetProgramState(0);
    Qvi_SetCurrentLight(-1);
    if (m_dialog) {
        m_dialog->hide();
        // The dialog itself calls this function through its close callback, so it may still be
        // running one of its own methods. deleteLater puts the deletion off to the event loop, and
        // clearing the pointer at once makes the next opening build a new dialog.
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    m_open = 0;
}

void LightSession::Lit_MoveCurrentLight(int pane, float x, float y, float lastX, float lastY)
{
    if (m_rows.count() == 0)
        return;
    // Both ends of the drag step are turned into model coordinates of the same pane, so the engine
    // receives a pair of points it can compare directly.
    Vector3 point{}, previous{};
    Qvi_GetVirtualCoordinates(pane, x, y, point);
    Qvi_GetVirtualCoordinates(pane, lastX, lastY, previous);
    Qvi_MoveLight(pane, m_rows.current().light, point, previous);
    m_area.redraw().RefreshByChange(pane);
}

void LightSession::Lit_ApplyMovedLight()
{
    if (m_rows.count() == 0)
        return;
    m_rows.g_LightsApplied = 1;
    // A reference, so the engine's values land in the working row itself; the dialog and
    // pushSwitch below then see the moved light.
    LightRow &row = m_rows.current();
    Qvi_GetLight(row.light, row.record, row.name);
    // The row is read back and its switch pushed even with no dialog loaded; just the display
    // steps are skipped.
    if (m_dialog) {
        m_dialog->Lit_ShowLight(m_rows.currentRow());
        m_dialog->Lit_Redraw();
    }
    PaneRedraw &redraw = m_area.redraw();
    redraw.RefreshByChange(3);
    m_rows.pushSwitch(m_rows.currentRow());
    if (m_dialog)
        m_dialog->Lit_SetView();
    redraw.RefreshByChange(5);
}

} // namespace sora
