/*
 * Keeps a Qt tree widget in step with three indexes of its nodes: by key, by order of adding and
 * by group number. Nodes therefore have to be added, rekeyed and removed through the methods here,
 * since an item deleted directly would leave dead pointers in the indexes. User events run through
 * Qt's own handling first, while the nodes they touch are noted by key; the signals follow once
 * that handling is over. Drags and drops are decided by the window's DropHandlers.
 */
#include "parts/tree_view.h"

#include "parts/tree_icons.h"
#include "parts/tree_image_list.h"
#include "parts/tree_key.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace sora {

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int IconRole = Qt::UserRole + 1;
// The item's key in m_order, stored in the item so that it finds its own entry without a search.
constexpr int SerialRole = Qt::UserRole + 2;

qint64 serialOf(const QTreeWidgetItem *item) { return item->data(0, SerialRole).toLongLong(); }

} // namespace

PartsTreeView::PartsTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    // Drags are the window's own: nodes are dragged and dropped through DropHandlers.
    setAcceptDrops(true);
    // The pointer is over the viewport, a widget of its own; the scroll area passes the viewport's
    // drag events on to the handlers below.
    viewport()->setAcceptDrops(true);
    // Qt raises itemExpanded for openings by the program as well; m_userInput is above 0 just
    // while a user event is being handled, which tells the two apart.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (m_userInput > 0)
            m_openedByUser << keyOf(item);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (m_userInput > 0)
            m_clicked = keyOf(item);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (m_userInput > 0)
            m_doubleClicked = keyOf(item);
    });
}

template <class Handle>
void PartsTreeView::handleUserEvent(Handle handle)
{
    // Calls can nest: the outermost one starts with empty notes and sends the signals, an inner
    // one adds its notes and returns.
    if (m_userInput == 0) {
        m_openedByUser.clear();
        m_clicked.clear();
        m_doubleClicked.clear();
    }
    ++m_userInput;
    handle();
    if (--m_userInput > 0)
        return;
    // The notes move into locals before the first signal, because a handler that sets off another
    // user event would otherwise clear the list being walked.
    const QStringList opened = std::exchange(m_openedByUser, {});
    const QString clicked = std::exchange(m_clicked, {});
    const QString doubleClicked = std::exchange(m_doubleClicked, {});
    // A handler may remove nodes: each is looked up by its key when its turn comes.
    for (const QString &key : opened)
        if (QTreeWidgetItem *item = node(key))
            emit nodeExpandedByUser(item);
    if (QTreeWidgetItem *item = clicked.isEmpty() ? nullptr : node(clicked))
        emit nodeClicked(item);
    if (QTreeWidgetItem *item = doubleClicked.isEmpty() ? nullptr : node(doubleClicked))
        emit nodeDoubleClicked(item);
}

void PartsTreeView::mousePressEvent(QMouseEvent *event)
{
    handleUserEvent([&] { QTreeWidget::mousePressEvent(event); });
    // Sent after the tree has handled the press, so the receiver finds the current node already
    // updated.
    emit mousePressed(event->button(), event->position().toPoint());
}

void PartsTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt raises itemClicked on the release, so nodeClicked reaches the window before mouseReleased
    // does.
    handleUserEvent([&] { QTreeWidget::mouseReleaseEvent(event); });
    emit mouseReleased(event->button(), event->globalPosition().toPoint());
}

void PartsTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleUserEvent([&] { QTreeWidget::mouseDoubleClickEvent(event); });
}

void PartsTreeView::keyPressEvent(QKeyEvent *event)
{
    emit keyPressed(event->key());
    // Read after keyPressed, whose receiver may remove or select nodes, so that just the changes
    // from the tree's own key handling are reported. Keys are compared because the earlier item
    // may be gone by then.
    const QString before = keyOf(currentItem());
    handleUserEvent([&] { QTreeWidget::keyPressEvent(event); });
    if (QTreeWidgetItem *now = currentItem(); now && keyOf(now) != before)
        emit nodeSelectedByKey(now);
}

void PartsTreeView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->position().toPoint());
    // A press chose the node a drag would carry: moving with the left button
    // held does not carry the selection along.
    if (event->buttons() & Qt::LeftButton)
        return;
    QTreeWidget::mouseMoveEvent(event);
}

void PartsTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_drops.dragMove && m_drops.dragMove(*event->mimeData(), event->source(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PartsTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_drops.dragMove && m_drops.dragMove(*event->mimeData(), event->source(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PartsTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (m_drops.dragLeave)
        m_drops.dragLeave();
    event->accept();
}

void PartsTreeView::dropEvent(QDropEvent *event)
{
    if (m_drops.drop
        && m_drops.drop(*event->mimeData(), event->source(), event->position().toPoint(), event->modifiers()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PartsTreeView::setDropHighlight(QTreeWidgetItem *item)
{
    // The highlight is remembered by key, so after its node is removed dropHighlight() gives null
    // and not a dead pointer. The empty QVariant brings back the row's normal background.
    if (QTreeWidgetItem *old = dropHighlight(); old && old != item)
        old->setData(0, Qt::BackgroundRole, QVariant());
    m_dropHighlight = keyOf(item);
    if (item) {
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(110);
        item->setData(0, Qt::BackgroundRole, colour);
    }
}

void PartsTreeView::setImageList(const TreeImageList *images)
{
    m_images = images;
    // Each item stores its icon number, so the pictures can be made again from another list.
    for (const auto &[serial, item] : m_order)
        item->setIcon(0, m_images ? m_images->icon(iconOf(item)) : QIcon());
}

QTreeWidgetItem *PartsTreeView::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int icon)
{
    // An empty key is refused because keyOf returns the empty string for no node.
    if (key.isEmpty() || m_byKey.contains(key))
        return nullptr;
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setData(0, SerialRole, m_nextSerial);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_byKey.insert(key, item);
    // The same serial as in the item. It then moves on and is not reused, not even after
    // clearNodes, so a higher serial means added later.
    m_order.emplace(m_nextSerial++, item);
    indexGroup(item);
    setNodeIcon(item, icon);
    return item;
}

QTreeWidgetItem *PartsTreeView::addNodeUnder(const QString &parentKey, const QString &key, const QString &text,
                                             int icon)
{
    QTreeWidgetItem *parent = node(parentKey);
    return parent ? addNode(parent, key, text, icon) : nullptr;
}

QString PartsTreeView::keyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

int PartsTreeView::iconOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, IconRole).toInt() : TreeIcon::None;
}

QString PartsTreeView::parentKeyOf(const QTreeWidgetItem *item)
{
    return item ? keyOf(item->parent()) : QString();
}

void PartsTreeView::setNodeIcon(QTreeWidgetItem *item, int icon)
{
    if (!item)
        return;
    item->setData(0, IconRole, icon);
    item->setIcon(0, (m_images && icon != TreeIcon::None) ? m_images->icon(icon) : QIcon());
}

bool PartsTreeView::setNodeKey(QTreeWidgetItem *item, const QString &key)
{
    if (!item || key.isEmpty() || m_byKey.contains(key))
        return false;
    // The order matters: both indexes find their old entry through the key still stored in the
    // item, so they are cleared before setData and filled after it. The serial stays, and with it
    // the node's place in index order.
    unindexGroup(item);
    m_byKey.remove(keyOf(item));
    item->setData(0, KeyRole, key);
    m_byKey.insert(key, item);
    indexGroup(item);
    return true;
}

void PartsTreeView::forget(QTreeWidgetItem *item)
{
    // Takes the whole subtree out of the indexes but deletes nothing; it reads keys and children
    // from the items, so it has to run before they are deleted.
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    unindexGroup(item);
    m_byKey.remove(keyOf(item));
    m_order.erase(serialOf(item));
}

void PartsTreeView::removeNode(QTreeWidgetItem *item)
{
    if (!item)
        return;
    forget(item);
    delete item; // takes it out of its parent and deletes its children
}

void PartsTreeView::clearNodes()
{
    clear();
    m_byKey.clear();
    m_order.clear();
    m_groups.clear();
}

QTreeWidgetItem *PartsTreeView::firstNode() const
{
    return m_order.empty() ? nullptr : m_order.begin()->second;
}

std::vector<QTreeWidgetItem *> PartsTreeView::nodesInIndexOrder() const
{
    // A copy: nodes may be added or removed while a caller walks it, but the pointer of a removed
    // node is dead from then on.
    std::vector<QTreeWidgetItem *> nodes;
    nodes.reserve(m_order.size());
    for (const auto &[serial, item] : m_order)
        nodes.push_back(item);
    return nodes;
}

std::vector<QTreeWidgetItem *> PartsTreeView::groupNodes(int group) const
{
    std::vector<QTreeWidgetItem *> nodes;
    for (auto it = m_groups.constFind(group); it != m_groups.constEnd() && it.key() == group; ++it)
        nodes.push_back(it.value());
    // The hash does not keep index order: nodes with serials 5 and 9 may come out as 9, 5 and
    // leave here as 5, 9.
    std::sort(nodes.begin(), nodes.end(), addedBefore);
    return nodes;
}

bool PartsTreeView::addedBefore(const QTreeWidgetItem *a, const QTreeWidgetItem *b)
{
    return serialOf(a) < serialOf(b);
}

void PartsTreeView::selectNode(QTreeWidgetItem *item)
{
    // Qt tells the current item from the selected one; setting both makes the node that commands
    // act on the one drawn as selected. Null leaves no current node.
    setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void PartsTreeView::indexGroup(QTreeWidgetItem *item)
{
    // Keys of other kinds give no number and stay out of m_groups. One group number can hold
    // several nodes.
    if (const std::optional<int> group = PartsTreeKey::groupNumber(keyOf(item)))
        m_groups.insert(*group, item);
}

void PartsTreeView::unindexGroup(QTreeWidgetItem *item)
{
    // Removes this item's pair alone; other nodes of the group stay indexed.
    if (const std::optional<int> group = PartsTreeKey::groupNumber(keyOf(item)))
        m_groups.remove(*group, item);
}

} // namespace sora
