#pragma once
// The Edit menu's "壁や他の物に沿わせる(&O)" as the main window uses it: the
// six entries of its sub-menu (AlignModelToMenu) move the selection of the
// panes, with the clipboard's paste shift, the redraw and the program-state
// refresh that commits the undo record.

#include <memory>

namespace sora {

class Alignment;
class DrawingAreaSession;
class MainWindow;
class MessagePresenter;
class ProgramContext;

class AlignmentSession {
public:
    /// None is owned; all must outlive the object. The sub-menu's entries
    /// are connected here.
    AlignmentSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                     MessagePresenter &messages);
    ~AlignmentSession();

    Alignment &alignment() { return *m_alignment; }

private:
    std::unique_ptr<Alignment> m_alignment;
};

} // namespace sora
