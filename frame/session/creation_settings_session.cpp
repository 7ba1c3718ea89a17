/*
 * Loads the settings for new shapes from their store and lets a menu command edit them. One dialog
 * object is built at the first command and used again by later ones. A run lowers the tree window,
 * loads the dialog, shows it modally, redraws the panes and raises the tree window.
 */
#include "creation_settings_session.h"

#include "core/basics/display_units.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/origin_session.h"
#include "panes/redraw.h"
#include "parts/tree_service.h"
#include "shapes/creation_defaults_dialog.h"

#include "qvi.h"

namespace sora {

CreationSettingsSession::CreationSettingsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                                 MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("ModelCreateDefaultMenu"), [this] { ModelCreateDefaultMenu_Click(); });
}

CreationSettingsSession::~CreationSettingsSession() = default;

void CreationSettingsSession::Mdl_InitCreate()
{
    // The placement base was read when the drawing area was made, and only its dialog changes it.
    m_settings = Mdl_LoadCreateSettings();
    m_c.state.g_SizeTiltDrag = 0;
    // 7 = 1 + 2 + 4 takes in the three axes for moving and again for turning; 0 leaves none for
    // resizing.
    Qvi_SetHandleControlSW(7, 7, 0);
}

void CreationSettingsSession::lowerTree(bool lowered)
{
    // In the Windows numbering, -1 puts a window among the topmost ones and -2 takes it out.
    PartsTreeService &tree = m_area.tree();
    if (tree.shown())
        tree.SetWindowPos(lowered ? -2 : -1);
}

void CreationSettingsSession::ModelCreateDefaultMenu_Click()
{
    if (!m_dialog) {
        ModelCreateDefaultForm::Services services{m_settings, m_c.environment, m_messages,
                                                  [this](QWidget *parent) {
                                                      m_area.origin().AllocateBaseSet_Click(parent);
                                                      // That dialog puts the hierarchy window back on top.
                                                      lowerTree(true);
                                                  }};
        m_dialog = std::make_unique<ModelCreateDefaultForm>(std::move(services), &m_window);
    }
    // A second command during the modal run ends here; going on would raise the tree window while
    // the first run is still open.
    if (m_dialog->isVisible())
        return;
    lowerTree(true);
    m_dialog->Form_Load(CurrentDisplayUnit());
    m_dialog->exec();
    m_area.redraw().RefreshAllPanes();
    lowerTree(false);
}

} // namespace sora
