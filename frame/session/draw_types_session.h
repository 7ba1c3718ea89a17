#pragma once
// The parts' draw types as the main window reaches them: Ctrl and the key
// with Windows key code 192 (@ on a Japanese keyboard, ` on a US one) opens
// the draw-type dialog for the selected part; after OK the panes are drawn
// anew.

#include <QPointer>
#include <QShortcut>

#include <array>
#include <memory>

class QWidget;

namespace sora {

class MainWindowHooks;
class MessagePresenter;
class PartsDrawTypeDialog;
class ProgramContext;

class DrawTypesSession {
public:
    /// None is owned; `context`, `services` and `messages` must outlive the
    /// object. The keys are installed on `window` (the main window) at once
    /// and go with the object.
    DrawTypesSession(ProgramContext &context, QWidget &window, MainWindowHooks &services,
                     MessagePresenter &messages);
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
    std::array<QPointer<QShortcut>, 2> m_keys;
};

} // namespace sora
