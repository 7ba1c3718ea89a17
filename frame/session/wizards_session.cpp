#include "frame/session/wizards_session.h"

#include "core/start/program_context.h"
#include "frame/session/main_window.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "output/wiz_list_form.h"

namespace sora {

WizardsSession::WizardsSession(ProgramContext &context, MainWindow &window)
    : m_window(window)
    , m_registry(context.g_RegistClass)
    , m_exchange(context.state, m_wizardData)
{
}

WizardsSession::~WizardsSession() = default;

WizListForm &WizardsSession::wizListForm()
{
    if (!m_wizListForm)
        m_wizListForm = std::make_unique<WizListForm>(&m_window);
    return *m_wizListForm;
}

CommandLine WizardsSession::readExchangeInfo()
{
    const CommandLine line = m_exchange.ReadExchangeInfo();
    if (m_sync)
        m_sync->setHideWorkMenu(m_exchange.g_HideWorkMenu);
    return line;
}

void WizardsSession::writeExchangeInfo(int mode)
{
    if (m_sync)
        m_exchange.g_HideWorkMenu = m_sync->g_HideWorkMenu();
    m_exchange.WriteExchangeInfo(mode);
}

int WizardsSession::pluginMenuShow() const
{
    return m_registry.g_PluginMenuShow();
}

} // namespace sora
