#pragma once
// The parts' draw types as the main window reaches them: the draw-type
// dialog for the selected part, which the main window's Ctrl and the key with
// Windows key code 192 (@ on a Japanese keyboard, ` on a US one) open (see
// frame/keys/main_window_keys.h); after OK the panes are drawn anew.

#include <memory>

namespace sora {

class MainWindowHooks;
class MessagePresenter;
class PartsDrawTypeDialog;
class ProgramContext;

class DrawTypesSession {
public:
    /// None is owned; all must outlive the object.
    DrawTypesSession(ProgramContext &context, MainWindowHooks &services, MessagePresenter &messages);
    ~DrawTypesSession();

    /// The dialog for the selected part (g_SelectedParts, 1 or more), modal;
    /// nothing without one. After OK the document counts as changed (it
    /// keeps the draw types) and the panes are drawn anew.
    void openForSelectedPart();

    /// The dialog of the last use (one serves every use); null before the first.
    PartsDrawTypeDialog *dialog() const { return m_dialog.get(); }

private:
    ProgramContext &m_c;
    MainWindowHooks &m_services;
    MessagePresenter &m_messages;
    std::unique_ptr<PartsDrawTypeDialog> m_dialog;
};

} // namespace sora
