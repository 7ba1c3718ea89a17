#include "frame/session/draw_types_session.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "parts/parts_draw_type_dialog.h"

#include <QWidget>

namespace sora {

DrawTypesSession::DrawTypesSession(ProgramContext &context, QWidget &window, MainWindowHooks &services,
                                   MessagePresenter &messages)
    : m_c(context)
    , m_services(services)
    , m_messages(messages)
{
    // One key (Windows key code 192), which Qt names by what it carries.
    const Qt::Key keys[] = {Qt::Key_At, Qt::Key_QuoteLeft};
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | keys[i]), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [this] { openForSelectedPart(); });
        m_keys[i] = shortcut;
    }
}

DrawTypesSession::~DrawTypesSession()
{
    for (const QPointer<QShortcut> &key : m_keys)
        delete key.data();
}

void DrawTypesSession::openForSelectedPart()
{
    int part = m_c.state.g_SelectedParts;
    if (part < 1)
        return;
    if (!m_dialog)
        m_dialog = std::make_unique<PartsDrawTypeDialog>(m_messages);
    if (m_dialog->Execute(part) == 0)
        return;
    m_c.state.g_DocumentModified = 1;
    m_services.RefreshPanes();
}

} // namespace sora
