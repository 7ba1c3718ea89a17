// The drag mode: the program switches it on while the mouse drags in a pane
// (or a walk key is held) and off again at the release; the pane labels and
// the edits that behave differently during a drag read it back.

#include "qvi.h"
#include "qvi_internal.h"

int Qvi_SetDragMode(int mode)
{
    eng().dragMode = mode != 0 ? 1 : 0;
    if (mode == 0)
        eng().cameraTurnStart.reset();
    return 0;
}

int Qvi_GetDragMode() { return eng().dragMode; }
