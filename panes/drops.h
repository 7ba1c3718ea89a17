#pragma once
// Drops on the four drawing panes. A part or DXF file is read into the scene
// and placed where the drop ray meets another object or the placement base
// plane, then selected; a colour goes to the part or shape under the pointer
// (or to the selection); a texture is handed to the texture drop; a style
// pack replaces the scene's exterior or interior materials. What a drag
// carries is described in drop_payload.h; what the drops ask of the window
// and the other subsystems in drop_hooks.h.
//
// The pane surfaces hand their drag events here: dragEnter / dragMove answer
// the action to accept (IgnoreAction refuses the drag), drop carries it out.

#include "drop_colour.h"
#include "drop_hooks.h"
#include "drop_part_file.h"
#include "drop_payload.h"

#include <QPointF>
#include <QString>

class QMimeData;

namespace sora {

class MessagePresenter;
class ProgramContext;
struct PaneDropEvent;

/// The drag cursor file (in the bitmap folder) that a drag source shows over
/// a pane for its item; "nodrop.cur" outside the panes.
QString DragCursorFile(const DroppedItem &item);
inline QString NoDropCursorFile() { return QStringLiteral("nodrop.cur"); }

/// The action a drop answers for the actions its source offers: a copy, or a
/// link when only that is offered; never a move, so that the file manager
/// never deletes a file that was dropped on a pane. IgnoreAction when neither
/// is offered.
Qt::DropAction DropActionFor(Qt::DropActions offered);

class PaneDrops {
public:
    /// `context` holds the working state, the temp folder and the start
    /// values; `messages` shows the two warnings. Both must outlive the object.
    PaneDrops(ProgramContext &context, MessagePresenter &messages, PaneDropHooks hooks);
    PaneDrops(const PaneDrops &) = delete;
    PaneDrops &operator=(const PaneDrops &) = delete;

    void setHooks(PaneDropHooks hooks) { m_hooks = std::move(hooks); }
    /// The hooks in place, for a subsystem that connects its own members later.
    PaneDropHooks &hooks() { return m_hooks; }

    /// A drag entered pane `pane`: the action to accept (IgnoreAction: the
    /// drop would do nothing, or a tree node is being dragged). A file-browser
    /// thumbnail lets the browser step aside.
    Qt::DropAction dragEnter(int pane, const QMimeData &data, Qt::DropActions offered);
    /// The drag moved over the pane: the same answer, nothing else changes.
    Qt::DropAction dragMove(int pane, const QMimeData &data, Qt::DropActions offered) const;

    /// The drop at `pos` (pane pixels): files from another program one after
    /// the other (DrawAreaPicture_OLEDragDrop), or a palette or browser item
    /// (DrawAreaPicture_DragDrop). True when something was read or applied.
    bool drop(int pane, QPointF pos, const QMimeData &data);

    /// The pane surface's drag signals: each answers the event (accepted and
    /// the action) as dragEnter, dragMove and drop decide.
    void dragEntered(PaneDropEvent &event);
    void dragMoved(PaneDropEvent &event) const;
    /// A drop of files or addresses from another program is answered at
    /// once and carried out through the hook afterDrop (at once when that is
    /// not connected); a drop whose data is gone by then uses what the drag
    /// offered on entering.
    void dropped(PaneDropEvent &event);
    /// The drag left the pane without a drop.
    void dragLeft();

    /// DropExplorerFileOnView: classifies a file from another program,
    /// switches the palette to its kind and, unless `pane` is -1, drops it.
    bool DropExplorerFileOnView(const QString &path, int pane, float x, float y);

    /// DrawAreaPicture_DragDrop: drops one described item. True when
    /// something was read or applied.
    bool DrawAreaPicture_DragDrop(int pane, DroppedItem item, float x, float y);

    /// The file last dropped from another program (ExplorerDropPath).
    const QString &ExplorerDropPath() const { return m_explorerDropPath; }

private:
    /// The files and addresses of another program dropped at `pos`.
    bool dropShellPayload(int pane, QPointF pos, const DropPayload &payload);
    bool textureSizeAccepted(const DroppedItem &item);
    bool dropMaterial(int pane, const DroppedItem &item, float x, float y);

    ProgramContext &m_c;
    MessagePresenter &m_messages;
    PaneDropHooks m_hooks;
    PartFileDrop m_partFiles{m_c, m_messages, m_hooks};
    ColourDrop m_colours{m_c, m_hooks};
    QString m_explorerDropPath;
    DropPayload m_entered; ///< what a drag from another program offered on entering
};

} // namespace sora
