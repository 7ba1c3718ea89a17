#pragma once
// The drop of a part file or a 3D DXF file onto a pane: the file is read
// under the current level (or the allocation layer in parts-layer mode),
// the new part is placed where the drop ray meets another object or the
// placement base plane, named after the file when its root is called
// "ルート", and selected; the tree, the layer lists and the panes follow.

#include "drop_hooks.h"
#include "drop_payload.h"

namespace sora {

class MessagePresenter;
class ProgramContext;

class PartFileDrop {
public:
    /// None is owned; all must outlive the object (`hooks` may be replaced in place).
    PartFileDrop(ProgramContext &context, MessagePresenter &messages, const PaneDropHooks &hooks);

    /// Reads `item` (a part file, or DXF when its format says so) and places
    /// it at pane pixel (x, y). False when nothing was read: the failure is
    /// in the status bar (or the layer's refusal was shown) and the scene is
    /// as it was.
    bool drop(int pane, const DroppedItem &item, float x, float y);

private:
    int readPartFile(const DroppedItem &item);
    int readDxfFile(const DroppedItem &item);
    void place(int part, int pane, float x, float y);
    void finish(int part, const DroppedItem &item);

    ProgramContext &m_c;
    MessagePresenter &m_messages;
    const PaneDropHooks &m_hooks;
};

} // namespace sora
