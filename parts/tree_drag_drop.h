#pragma once
// What a drop on the hierarchy window's tree does. A node dragged within the
// tree is dropped on a part or group node: a part moves or is copied under
// another part, an instance group moves to another part or is shared with it,
// a shape moves or is copied into another group. Shift alone at the drop
// turns the move into a copy. Each operation is confirmed first; the
// combinations the scene cannot hold are refused with a message. A texture
// dragged from the palette goes to the part, shape or face of the node it is
// dropped on.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>

#include <functional>

class QTreeWidgetItem;

namespace sora {

class PartsTreeMaintenance;
struct PartsTreeContext;

/// How the drop of a dragged node on a target node is answered.
struct TreeDropDecision {
    enum Action {
        Refuse,
        MovePart,
        CopyPart,
        MoveGroup,
        ShareGroup,
        MoveShape,
        CopyShape,
        Nothing, ///< no combination the tree knows: the drop is ignored
    };
    Action action = Nothing;
    /// The refusal's message or the confirmation's question.
    QString text;
};

class TreeDragDrop {
public:
    using Question = std::function<bool(const QString &text)>;
    using Message = std::function<void(const QString &text)>;

    /// `ask` answers an OK/Cancel question (true for OK), `tell` shows a
    /// message with an OK button; `paste` is the window's Qvb_Paste.
    TreeDragDrop(const PartsTreeContext &context, PartsTreeMaintenance &maintenance, Question ask, Message tell,
                 std::function<void()> paste);

    /// True for the nodes a drag may carry: part nodes other than the scene,
    /// instance group nodes ("M") and shape nodes ("SH"); never a linked
    /// copy, an item, the lights, viewpoints or walk paths.
    static bool canDrag(QStringView key);
    /// True for the nodes a dragged node may be dropped on: parts and groups.
    static bool canTakeNode(QStringView key);
    /// True for the nodes a palette texture may be dropped on: parts, shapes
    /// and the texture items of shapes and faces.
    static bool canTakeTexture(QStringView key);
    /// Which way the tree scrolls by itself while a node is dragged at `pos`
    /// over a tree of `size`: x -1 left, 1 right, y -1 up, 1 down, 0 not.
    /// The edge zones are `zone` wide; a corner scrolls both ways, the
    /// middle not at all.
    static QPoint scrollDirections(const QPoint &pos, const QSize &size, int zone);
    /// The decision table of a node drop, by the first letters of the keys.
    static TreeDropDecision decide(QStringView dragged, QStringView target, bool copy);

    /// TV_DragDrop for a node: `dragged` dropped on `target` (null: no part
    /// or group node there), a copy when `copy`. Dropping a node on itself
    /// does nothing. True when the scene changed; then the icons and the
    /// shape nodes are brought up to date, the panes redrawn and the
    /// document marked modified. A refusal selects the dragged node again.
    bool dropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool copy);

    /// Qvb_DragCheck: false, after the message "自分の下に移動/コピーはできません",
    /// when the selected node (the target) is the dragged part or lies below it.
    bool Qvb_DragCheck(const QTreeWidgetItem *dragged);
    /// Qvb_DragModelCopy: gives `part` the group and adds the group's node under the part's node.
    void Qvb_DragModelCopy(int part, int group);
    /// Qvb_DragPartsCopy: copies the dragged part into the object buffer
    /// (`link` 1: a linked copy) and makes it the paste reference.
    void Qvb_DragPartsCopy(const QTreeWidgetItem *dragged, int link);

    /// The palette texture at `path` dropped on `target` at the texture
    /// palette's target `level` (0 whole part, 1 element, 2 shape, 3 face):
    /// a part node dresses that part (levels 0 and 1); a shape node its
    /// shape (level 2) or the part that holds it (0 and 1); a texture item of
    /// a face that face (level 3), of a shape or face its shape (level 2), or
    /// the part that holds it (0 and 1). Any other node or level applies
    /// nothing. True when applied; then the panes are redrawn, the program
    /// state follows the undo record and the document is marked modified.
    bool dropTexture(QTreeWidgetItem *target, const QString &path, int level);

private:
    void movePart(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
    void moveGroup(QTreeWidgetItem *dragged, int part);
    void moveShape(QTreeWidgetItem *dragged, int group, bool copy);
    void refuse(QTreeWidgetItem *dragged, const QString &text);

    const PartsTreeContext &c;
    PartsTreeMaintenance &m_maintenance;
    Question m_ask;
    Message m_tell;
    std::function<void()> m_paste;
};

} // namespace sora
