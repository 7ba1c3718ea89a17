#pragma once
// What the running instance does with a document path handed over by a
// second start: it comes to the front and opens the document, unless it is
// busy with another program, in the walk-through or inside a modal dialog;
// a path that is no document is refused with a message. "InstanceCount" is
// reset at the end of each hand-over (not when a modal dialog was open).

#include <QString>

#include <functional>

class QWidget;

namespace sora {

class MainWindowHooks;
class MessagePresenter;
class ProgramContext;

class DocumentHandover {
public:
    /// Opens an ordinary document (Mai_OpenFileByPath with kind 0).
    using OpenDocument = std::function<void(const QString &path)>;

    enum class Outcome {
        Opened,          ///< handed to the document opener
        Refused,         ///< not a ".qrm" or ".v3i" path: the refusal message
        NoPath,          ///< nothing to open: the window only came to the front
        Busy,            ///< a wizard or work program runs: its message
        WalkThrough,     ///< the walk-through runs: its message
        ModalDialogOpen, ///< a modal dialog is open: nothing happened
    };

    /// None is owned. `window` (may be null) is restored, shown and raised.
    DocumentHandover(ProgramContext &context, MainWindowHooks &hooks, MessagePresenter &messages,
                     OpenDocument open, QWidget *window);

    /// Runs the hand-over for `path` (the link-close handler).
    Outcome receive(const QString &path);

    static QString busyMessage();
    static QString walkThroughMessage();
    static QString refusalTitle();
    static QString refusalMessage(const QString &path);

private:
    void resetInstanceCount();

    ProgramContext &m_c;
    MainWindowHooks &m_hooks;
    MessagePresenter &m_messages;
    OpenDocument m_open;
    QWidget *m_window;
};

} // namespace sora
