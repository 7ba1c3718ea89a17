#pragma once
// PartsTreeView: the tree control of the hierarchy window. Its nodes are
// known by their keys (tree_key.h) and carry an icon number of the image list
// (tree_icons.h). The nodes also keep the order in which they were added
// ("index order"), which the tree's procedures walk when they look for the
// first node of a kind; removing a node takes it out of that order.
//
// The user's clicks, keys and openings of nodes are passed on as signals
// once the tree has handled them itself, so that what the handlers do to the
// tree does not run inside the tree's own event handling. Opening a node by
// the program (making a node visible, building the tree) raises no signal.

#include <QHash>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <vector>

class QMimeData;

namespace sora {

class TreeImageList;

class PartsTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit PartsTreeView(QWidget *parent = nullptr);

    /// The pictures of the icon numbers; none (nullptr) shows no pictures.
    /// The list must outlive the view.
    void setImageList(const TreeImageList *images);

    /// Adds a node as the last child of `parent` (a top-level node when
    /// `parent` is null). Null when the key is empty or already taken: keys
    /// are unique in the tree.
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int icon);
    /// The same under the node with key `parentKey`; null when there is none.
    QTreeWidgetItem *addNodeUnder(const QString &parentKey, const QString &key, const QString &text, int icon);

    /// The node with `key`, null when there is none.
    QTreeWidgetItem *node(const QString &key) const { return m_byKey.value(key); }
    static QString keyOf(const QTreeWidgetItem *item);
    static int iconOf(const QTreeWidgetItem *item);
    /// The key of the node's parent; empty for a top-level node or null.
    static QString parentKeyOf(const QTreeWidgetItem *item);

    void setNodeIcon(QTreeWidgetItem *item, int icon);
    /// Gives the node another key; false (nothing changes) when the key is taken or empty.
    bool setNodeKey(QTreeWidgetItem *item, const QString &key);
    /// Removes the node with everything under it.
    void removeNode(QTreeWidgetItem *item);
    /// Removes every node.
    void clearNodes();

    int nodeCount() const { return int(m_byKey.size()); }
    /// The first node in index order (the scene's root after a full build), null when empty.
    QTreeWidgetItem *firstNode() const;
    /// Every node in index order.
    std::vector<QTreeWidgetItem *> nodesInIndexOrder() const;
    /// The group nodes ("M" keys) of `group`, in index order.
    std::vector<QTreeWidgetItem *> groupNodes(int group) const;
    /// True when `a` was added before `b`.
    static bool addedBefore(const QTreeWidgetItem *a, const QTreeWidgetItem *b);

    /// The selected node (the one the window's commands act on), null when none.
    QTreeWidgetItem *selectedNode() const { return currentItem(); }
    /// Makes `item` the selected node and the drop-highlighted node.
    void selectNode(QTreeWidgetItem *item);

    /// What the window makes of drags over the tree; an empty member refuses.
    struct DropHandlers {
        /// A drag entered or moved to `pos` (in the viewport): true accepts it there.
        std::function<bool(const QMimeData &data, QObject *source, const QPoint &pos)> dragMove;
        /// The drag left the tree.
        std::function<void()> dragLeave;
        /// The drop at `pos` with the keys held then: true when it was taken.
        std::function<bool(const QMimeData &data, QObject *source, const QPoint &pos,
                           Qt::KeyboardModifiers modifiers)>
            drop;
    };
    void setDropHandlers(DropHandlers handlers) { m_drops = std::move(handlers); }
    /// The node drawn as the drop target while something is dragged over the
    /// tree; null draws none.
    void setDropHighlight(QTreeWidgetItem *item);
    QTreeWidgetItem *dropHighlight() const { return node(m_dropHighlight); }

signals:
    /// The pointer moved over the tree with `buttons` held (`pos` in the viewport).
    void mouseMoved(Qt::MouseButtons buttons, const QPoint &pos);
    /// The user clicked a node with the left button.
    void nodeClicked(QTreeWidgetItem *node);
    /// The user double-clicked a node.
    void nodeDoubleClicked(QTreeWidgetItem *node);
    /// The user opened a node: its expand button, a double-click or a key.
    void nodeExpandedByUser(QTreeWidgetItem *node);
    /// The user moved the selection to `node` with the keyboard.
    void nodeSelectedByKey(QTreeWidgetItem *node);
    /// A mouse button went down over the tree (`pos` in the viewport).
    void mousePressed(Qt::MouseButton button, const QPoint &pos);
    /// A mouse button came up over the tree (`globalPos` on the screen).
    void mouseReleased(Qt::MouseButton button, const QPoint &globalPos);
    /// A key went down, before the tree moves its selection for it.
    void keyPressed(int key);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    /// Runs the tree's own handling of a user event, then signals the nodes
    /// the user opened, clicked or double-clicked on the way.
    template <class Handle>
    void handleUserEvent(Handle handle);

    void forget(QTreeWidgetItem *item);
    void indexGroup(QTreeWidgetItem *item);
    void unindexGroup(QTreeWidgetItem *item);

    const TreeImageList *m_images = nullptr;
    QHash<QString, QTreeWidgetItem *> m_byKey;
    std::map<qint64, QTreeWidgetItem *> m_order;
    QMultiHash<int, QTreeWidgetItem *> m_groups;
    qint64 m_nextSerial = 1;
    int m_userInput = 0;
    QStringList m_openedByUser;
    QString m_clicked;
    QString m_doubleClicked;
    DropHandlers m_drops;
    QString m_dropHighlight;
};

} // namespace sora
