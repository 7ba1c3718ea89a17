#pragma once
// The shape property dialogs as the main window uses them: the property
// command and a double click open the dialog of the selected shape's type
// through Mai_AllocateObject, a drag of the shape in a pane refreshes the
// open dialog, and the dialogs lower the hierarchy window while they are
// open, tell its tree what OK changed and freeze the floor tabs meanwhile.
// The profile shapes' dialogs are registered with the opener here, with the
// one set of profile arrays they share.

#include "profiles/profile_arrays.h"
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
    /// The profile (and a sweep's route) of the open profile shape's dialog.
    ProfileArrays &profileArrays() { return m_profileArrays; }

private:
    /// Outlives the opener, whose open dialog works on it.
    ProfileArrays m_profileArrays;
    ShapeDialogOpener m_opener;
};

} // namespace sora
