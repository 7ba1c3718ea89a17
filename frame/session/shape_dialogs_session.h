#pragma once
// The shape property dialogs as the main window uses them: the property
// command and a double click open the dialog of the selected shape's type
// through Mai_AllocateObject, a drag of the shape in a pane refreshes the
// open dialog, and the dialogs lower the hierarchy window while they are
// open, tell its tree what OK changed and freeze the floor tabs meanwhile.

#include "shapes/shape_dialog_opener.h"

namespace sora {

class DrawingAreaSession;
class MessagePresenter;
class ProgramContext;

class ShapeDialogsSession {
public:
    /// None is owned; all must outlive the object. The part dialogs'
    /// openShapeDialog is connected here.
    ShapeDialogsSession(DrawingAreaSession &area, ProgramContext &context, MessagePresenter &messages);

    /// The dialogs and the open one.
    ShapeDialogOpener &opener() { return m_opener; }

private:
    ShapeDialogOpener m_opener;
};

} // namespace sora
