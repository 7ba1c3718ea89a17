#pragma once
// The wizards and plug-ins in the running program: the installed lists and
// their menu switches, the hand-over record with the companion programs, and
// the document's wizard data with its chooser. The start-up reads the switches
// and the record through the frame's subsystem hooks; the quit clears the
// record; the creation menu's plug-in entry follows the plug-in switch.

#include "output/exchange_info.h"
#include "output/wizard_data_list.h"
#include "output/wizard_registry.h"

#include <memory>

namespace sora {

class MainWindow;
class ProgramContext;
class ToolBarSync;
class WizListForm;

class WizardsSession {
public:
    /// Neither is owned; both must outlive the object.
    WizardsSession(ProgramContext &context, MainWindow &window);
    ~WizardsSession();

    /// The work-menu switch lives with the tool-bar sync (its menu command);
    /// the record reads it into and writes it from there.
    void setToolBarSync(ToolBarSync *sync) { m_sync = sync; }

    WizardRegistry &registry() { return m_registry; }
    ExchangeInfo &exchange() { return m_exchange; }
    WizardDataList &wizardData() { return m_wizardData; }
    /// "ウィザードデータ一覧", made on first use.
    WizListForm &wizListForm();

    /// The start-up's reading of the record; the work-menu switch follows it.
    CommandLine readExchangeInfo();
    /// WriteExchangeInfo in `mode` with the work-menu switch as it is now.
    void writeExchangeInfo(int mode);
    /// Whether the creation menu's plug-in entry may be used: the plug-in switch.
    int pluginMenuShow() const;

private:
    MainWindow &m_window;
    ToolBarSync *m_sync = nullptr;
    WizardRegistry m_registry;
    WizardDataList m_wizardData;
    ExchangeInfo m_exchange;
    std::unique_ptr<WizListForm> m_wizListForm;
};

} // namespace sora
