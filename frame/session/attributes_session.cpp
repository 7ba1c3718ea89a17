/*
 * Opens the attribute dialog and the parts list dialog as modal windows and supplies the hierarchy
 * window with attribute facts. The attribute menu command and the hierarchy window's hook share
 * Mdl_AttrSetLoad, which does the check for a usable part. Both dialogs run through belowTree,
 * which lowers a visible hierarchy window before the dialog and puts it back on top afterwards.
 * The dialogs live on the stack for one run, so nothing of them is kept between openings.
 */
#include "frame/session/attributes_session.h"

#include "core/documents/file_name_dialogs.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/tree_commands_session.h"
#include "core/start/program_requests.h"
#include "output/atr_set_form.h"
#include "output/atr_total.h"
#include "output/attribute_tree_facts.h"
#include "output/spreadsheet_desktop.h"
#include "parts/tree_service.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace sora {

AttributesSession::AttributesSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                     FileNameDialogs &fileDialogs, MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_fileDialogs(fileDialogs), m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("SetAttributeMenu"), [this] { SetAttributeMenu_Click(); });
    m_window.commands().setHandler(QStringLiteral("AttrSumMenu"), [this] { AttrSumMenu_Click(); });
    m_area.treeCommands().editorHooks().Mdl_AttrSetLoad = [this](int part) { Mdl_AttrSetLoad(part); };
    m_area.tree().setItemFacts(std::make_unique<AttributeTreeFacts>());
}

// The template can be defined in this source file because its callers are here as well. Visibility
// is asked for again after the dialog, so a hierarchy window hidden in the meantime is not raised.
template <class Open>
void AttributesSession::belowTree(Open open)
{
    PartsTreeService &tree = m_area.tree();
    // The hierarchy window stays above every window, so it steps back while a dialog is up.
    if (tree.shown())
        tree.SetWindowPos(-2);
    open();
    if (tree.shown())
        tree.SetWindowPos(-1);
}

void AttributesSession::SetAttributeMenu_Click()
{
    m_area.requests().ShowCommandHelp(QStringLiteral("SetAttribute"));
    Mdl_AttrSetLoad(m_c.state.g_SelectedParts);
}

void AttributesSession::Mdl_AttrSetLoad(int part)
{
    // The selection is -1 when no part is selected and 0 is the scene root, so parts from 1 up get
    // a dialog.
    if (part <= 0)
        return;
    // Capturing by reference is fine because exec returns before the dialog and the captured part
    // go out of scope.
    belowTree([&] {
        Atr_SetForm dialog({m_messages, m_area.requests(), m_c.start.g_ProductTitle}, &m_window);
        dialog.load(part);
        dialog.exec();
    });
}

void AttributesSession::AttrSumMenu_Click()
{
    belowTree([&] {
        // The values follow the field order of ATR_TOTAL::Services and the empty braces only hold
        // places, so adding or moving a field there shifts what lands here. The callbacks are
        // assigned by name below.
        ATR_TOTAL::Services services{m_messages, {}, m_c.tempFolder.path(), m_c.start.g_ProductTitle, {}, {}, {},
                                     m_c.g_RegistClass.InstallDir(), sheetFolder()};
        services.selectTextSaveFile = [this](QString &path) { return m_fileDialogs.Etc_SelectTextSaveFile(path); };
        services.selectSheetMasterFile = [this](QString &path) {
            return m_fileDialogs.Etc_SelectSheetMasterFile(path);
        };
        services.findSpreadsheetProgram = &SpreadsheetDesktop::defaultProgram;
        services.openSpreadsheet = &SpreadsheetDesktop::open;
        services.showStatus = [this](const QString &text) { m_area.requests().ShowStatusMessage(text); };
        ATR_TOTAL dialog(std::move(services), &m_window);
        // The dialog gets the editing level and the selected part as they are now; unlike the
        // attribute dialog, it also opens with nothing selected.
        dialog.load(m_c.state.g_CurrentLevel, m_c.state.g_SelectedParts);
        dialog.exec();
    });
}

QString AttributesSession::sheetFolder()
{
    // On Linux this is normally ~/.local/share, unless XDG_DATA_HOME says otherwise. The path is
    // only put together here; no folder is created.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("soraberuta/集計表"));
}

} // namespace sora
