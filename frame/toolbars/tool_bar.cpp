/*
 * Draws a tool bar from pictures: buttons, separators, lists and spin arrows are entries of
 * m_items, not child widgets. The index returned by the append methods names an item in the other
 * calls. layOutItems gives the items their rectangles, and painting, hit testing and sizeHint all
 * work from these. A press is remembered in m_pressed and its companions, and a release on the
 * same item turns it into a signal; lists and drop-down arrows open their menu on the press
 * already.
 */
#include "tool_bar.h"

#include <QFrame>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace sora {

namespace {

// These sizes apply only where an item's picture is null, so a bar without pictures still has
// places to click.
constexpr QSize DefaultButtonSize(24, 24);
constexpr int DefaultSeparatorWidth = 6;
constexpr int DefaultArrowWidth = 10;
constexpr QSize DefaultListSize(130, 22);
constexpr QSize DefaultSpinArrowSize(12, 11);

// Layout and pop-up rows share this rule: the picture's own size counts, and the fallback only for
// a null picture.
QSize sizeOr(const QImage &picture, QSize fallback) { return picture.isNull() ? fallback : picture.size(); }

// The entries of a drop-down button's pop-up, each drawn by its own pictures:
// the highlighted picture under the pointer, the normal one elsewhere.
class PicturePopup : public QFrame {
public:
    // Takes copies of the entries, so changing the tool bar's item later does not alter an open
    // pop-up. The widest row sets the width, the sum of the rows the height, and the added 2
    // leaves one pixel on each side: two rows without pictures give 152 by 50.
    PicturePopup(const std::vector<std::pair<QImage, QImage>> &entries, std::function<void(int)> chosen,
                 QWidget *parent)
        : QFrame(parent, Qt::Popup)
        , m_entries(entries)
        , m_chosen(std::move(chosen))
    {
        // The pop-up deletes itself on closing, which is why openPopup keeps no pointer to it.
        setAttribute(Qt::WA_DeleteOnClose);
        // Without tracking, move events would arrive only while a button is held, and the
        // highlight would not follow the pointer.
        setMouseTracking(true);
        setFrameShape(QFrame::Box);
        int width = 0;
        int height = 0;
        for (const auto &entry : m_entries) {
            const QSize s = sizeOr(entry.first, QSize(150, 24));
            width = std::max(width, s.width());
            height += s.height();
        }
        setFixedSize(width + 2, height + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        int y = 1;
        for (int i = 0; i < int(m_entries.size()); ++i) {
            const QImage &picture = i == m_hover ? m_entries[std::size_t(i)].second : m_entries[std::size_t(i)].first;
            // The row size comes from the normal picture even when the highlighted one is drawn,
            // so rows do not shift under the pointer. The constructor and entryAt measure rows the
            // same way, and the three must stay in step.
            const QSize s = sizeOr(m_entries[std::size_t(i)].first, QSize(150, 24));
            if (!picture.isNull())
                p.drawImage(QRect(QPoint(1, y), s), picture);
            y += s.height();
        }
        QFrame::paintEvent(nullptr);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int hover = entryAt(event->position().toPoint().y());
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int entry = entryAt(event->position().toPoint().y());
        // entryAt looks at y only, so the rectangle test rejects a release to the left or right of
        // the pop-up. A release outside the rows chooses nothing and does not close it.
        if (entry >= 0 && rect().contains(event->position().toPoint())) {
            // WA_DeleteOnClose deletes later, through the event loop, so m_chosen still exists on
            // the next line. Callers count entries from 1, hence the added 1.
            close();
            m_chosen(entry + 1);
        }
    }

private:
    // Rows start at y 1, below the border pixel. With two rows of 24, y 1 to 24 gives 0, 25 to 48
    // gives 1, and anything else -1.
    int entryAt(int y) const
    {
        int top = 1;
        for (int i = 0; i < int(m_entries.size()); ++i) {
            const int h = sizeOr(m_entries[std::size_t(i)].first, QSize(150, 24)).height();
            if (y >= top && y < top + h)
                return i;
            top += h;
        }
        return -1;
    }

    std::vector<std::pair<QImage, QImage>> m_entries;
    std::function<void(int)> m_chosen;
    int m_hover = -1;
};

} // namespace

ToolBar::ToolBar(QWidget *parent)
    : QWidget(parent)
{
    // Hover pictures and pointerMoved need move events without a held button.
    setMouseTracking(true);
    // Qt then does not erase the widget before painting, so paintEvent has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ToolBar::setBackground(const QImage &picture)
{
    m_background = picture;
    update();
}

void ToolBar::setSeparatorPicture(const QImage &picture)
{
    m_separator = picture;
    layOutItems();
}

void ToolBar::setVertical(bool vertical)
{
    m_vertical = vertical;
    layOutItems();
}

// The single way into m_items. The index it returns stays the item's number, while a pointer from
// find() must not be kept across this call, since push_back may move the items. updateGeometry
// makes a surrounding layout ask sizeHint again.
int ToolBar::append(Item item)
{
    m_items.push_back(std::move(item));
    layOutItems();
    updateGeometry();
    return int(m_items.size()) - 1;
}

int ToolBar::appendButton(const std::array<ToolBarPicture, 4> &pictures)
{
    Item item;
    item.kind = ItemKind::Button;
    item.pictures = pictures;
    return append(std::move(item));
}

int ToolBar::appendSeparator() { return append(Item{}); }

void ToolBar::setDropDownArrow(int index, const QImage &normal, const QImage &pressed, const QImage &hover)
{
    Item *item = find(index);
    if (!item || item->kind != ItemKind::Button)
        return;
    // The order normal, pressed, hover is the one paintButton indexes with 0, 1 and 2. The arrow
    // takes room of its own along the bar, so the items after it move.
    item->arrow = {normal, pressed, hover};
    item->hasArrow = true;
    layOutItems();
}

int ToolBar::appendPopup()
{
    Item item;
    item.kind = ItemKind::Popup;
    return append(std::move(item));
}

// Entries count from 1 and may arrive in any order. Setting entry 3 first grows the list to three,
// and entries 1 and 2 remain blank rows of the fallback size until they are set.
void ToolBar::addPopupEntry(int popupItem, int entry, const QImage &normal, const QImage &highlighted)
{
    Item *item = find(popupItem);
    if (!item || item->kind != ItemKind::Popup || entry < 1)
        return;
    if (std::size_t(entry) > item->popupEntries.size())
        item->popupEntries.resize(std::size_t(entry));
    item->popupEntries[std::size_t(entry - 1)] = {normal, highlighted};
}

int ToolBar::appendList(const QImage &normal, const QImage &pressed, const QImage &disabled)
{
    Item item;
    item.kind = ItemKind::List;
    // A list uses three pictures, in the order normal, pressed, disabled; the fourth place stays
    // null and paintList does not reach it.
    item.pictures = {normal, pressed, disabled, QImage()};
    return append(std::move(item));
}

// Pictures 0 to 2 belong to the upper arrow and 3 to 5 to the lower one, each in the order normal,
// pressed, disabled.
int ToolBar::appendSpin(const std::array<QImage, 6> &pictures)
{
    Item item;
    item.kind = ItemKind::Spin;
    item.spin = pictures;
    return append(std::move(item));
}

// Range check for the methods that take an item number. Null for a bad index lets setters do
// nothing and getters return a neutral value; it also accepts the -1 that itemAt gives for a miss.
ToolBar::Item *ToolBar::find(int item)
{
    return item >= 0 && item < itemCount() ? &m_items[std::size_t(item)] : nullptr;
}

const ToolBar::Item *ToolBar::find(int item) const
{
    return item >= 0 && item < itemCount() ? &m_items[std::size_t(item)] : nullptr;
}

ToolBar::ItemKind ToolBar::itemKind(int item) const
{
    const Item *i = find(item);
    return i ? i->kind : ItemKind::Separator;
}

void ToolBar::setItemToolTip(int item, const QString &text)
{
    if (Item *i = find(item))
        i->toolTip = text;
}

QString ToolBar::itemToolTip(int item) const
{
    const Item *i = find(item);
    return i ? i->toolTip : QString();
}

void ToolBar::setItemState(int item, int state)
{
    Item *i = find(item);
    // The range check matters because paintButton uses the state directly as a picture index. An
    // unchanged state returns early and causes no repaint.
    if (!i || state < Normal || state > Disabled || i->state == state)
        return;
    i->state = state;
    update();
}

int ToolBar::itemState(int item) const
{
    const Item *i = find(item);
    return i ? i->state : Normal;
}

void ToolBar::setButtonPicture(int item, int state, const ToolBarPicture &picture)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::Button || state < 0 || state > 3)
        return;
    // Only repaints: the button keeps its rectangle until the next layout, and the new picture is
    // drawn scaled into it.
    i->pictures[std::size_t(state)] = picture;
    update();
}

QImage ToolBar::buttonPicture(int item, int state) const
{
    const Item *i = find(item);
    if (!i || i->kind != ItemKind::Button || state < 0 || state > 3)
        return {};
    return i->pictures[std::size_t(state)].image();
}

QRect ToolBar::itemRect(int item) const
{
    const Item *i = find(item);
    return i ? i->rect : QRect();
}

QRect ToolBar::dropDownRect(int item) const
{
    const Item *i = find(item);
    return i ? i->arrowRect : QRect();
}

void ToolBar::setListPicture(int item, int state, const QImage &picture)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::List || state < 0 || state > 2)
        return;
    i->pictures[std::size_t(state)] = picture;
    // Picture 0 sets the size of the list, so the items are laid out again; layOutItems also
    // repaints.
    layOutItems();
}

void ToolBar::setListTextColour(int item, int state, const QColor &colour)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::List || state < 0 || state > 2)
        return;
    i->textColours[std::size_t(state)] = colour;
    update();
}

void ToolBar::addListEntry(int item, const QString &text)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::List)
        return;
    i->entries << text;
    update();
}

void ToolBar::clearList(int item)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::List)
        return;
    i->entries.clear();
    // The old selection would point into an emptied list. With -1, paintList draws no text, and
    // the next choice counts as a change.
    i->selected = -1;
    update();
}

// For setting the selection from code: it sends no signal and works on a disabled list too, unlike
// chooseListEntry.
void ToolBar::selectListEntry(int item, int index)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::List || index < 0 || index >= i->entries.size())
        return;
    i->selected = index;
    update();
}

int ToolBar::listIndex(int item) const
{
    const Item *i = find(item);
    return i && i->kind == ItemKind::List ? i->selected : -1;
}

int ToolBar::listCount(int item) const
{
    const Item *i = find(item);
    return i && i->kind == ItemKind::List ? int(i->entries.size()) : 0;
}

QString ToolBar::listEntry(int item, int index) const
{
    const Item *i = find(item);
    return i && i->kind == ItemKind::List ? i->entries.value(index) : QString();
}

void ToolBar::clickItem(int item)
{
    const Item *i = find(item);
    if (i && i->kind == ItemKind::Button && i->state != Disabled)
        emit buttonClicked(item);
}

// The path for a user's choice. listChanged goes out only if the index differs: choosing entry 2
// while 2 is selected repaints but stays silent. The new index is stored before the signal, so a
// receiver that calls listIndex already sees it.
void ToolBar::chooseListEntry(int item, int index)
{
    Item *i = find(item);
    if (!i || i->kind != ItemKind::List || i->state == Disabled || index < 0 || index >= i->entries.size())
        return;
    const bool changed = i->selected != index;
    i->selected = index;
    update();
    if (changed)
        emit listChanged(item, index);
}

void ToolBar::clickSpin(int item, int direction)
{
    const Item *i = find(item);
    if (i && i->kind == ItemKind::Spin && i->state != Disabled)
        emit spinClicked(item, direction);
}

// Searches backwards for the nearest list, passing over items of other kinds; -1 if there is none.
int ToolBar::listBefore(int spinItem) const
{
    for (int i = spinItem - 1; i >= 0; --i)
        if (m_items[std::size_t(i)].kind == ItemKind::List)
            return i;
    return -1;
}

// Places the items one after another along the bar and centres each across it. In a horizontal bar
// 30 high, a 24 by 24 button lies 3 below the top and the next item starts 24 further right. It
// must run after any change to the items, a size-giving picture, the direction or the bar's size.
void ToolBar::layOutItems()
{
    const int cross = m_vertical ? width() : height();
    int along = Margin;
    const auto place = [&](QSize size) {
        // An item deeper than the bar starts at the edge instead of at a negative offset.
        const int offset = std::max(0, (cross - (m_vertical ? size.width() : size.height())) / 2);
        const QRect r = m_vertical ? QRect(QPoint(offset, along), size) : QRect(QPoint(along, offset), size);
        along += m_vertical ? size.height() : size.width();
        return r;
    };
    for (Item &item : m_items) {
        // A Popup item keeps these empty rectangles, so it takes no room, itemAt cannot hit it,
        // and it adds nothing to sizeHint.
        item.rect = QRect();
        item.arrowRect = QRect();
        switch (item.kind) {
        case ItemKind::Button:
            item.rect = place(sizeOr(item.pictures[0].image(), DefaultButtonSize));
            if (item.hasArrow)
                item.arrowRect = place(sizeOr(item.arrow[0], QSize(DefaultArrowWidth, item.rect.height())));
            break;
        case ItemKind::Separator:
            item.rect = place(m_separator.isNull() ? QSize(DefaultSeparatorWidth, DefaultButtonSize.height())
                                                   : m_separator.size());
            break;
        case ItemKind::Popup:
            break;
        case ItemKind::List:
            item.rect = place(sizeOr(item.pictures[0].image(), DefaultListSize));
            break;
        case ItemKind::Spin: {
            // The upper arrow's normal picture sets the size for both halves; without it the item
            // is 12 by 22.
            const QSize arrow = sizeOr(item.spin[0], DefaultSpinArrowSize);
            item.rect = place(QSize(arrow.width(), arrow.height() * 2));
            break;
        }
        }
    }
    update();
}

// Along the bar the hint reaches to the end of the last item plus the margin; right() and bottom()
// name the last pixel inside, hence the added 1. Across the bar it is the default button size with
// margins, whatever the pictures measure. An empty bar gives just one margin of length.
QSize ToolBar::sizeHint() const
{
    QRect bounds;
    for (const Item &item : m_items)
        bounds |= item.rect | item.arrowRect;
    return m_vertical ? QSize(DefaultButtonSize.width() + 2 * Margin, bounds.bottom() + 1 + Margin)
                      : QSize(bounds.right() + 1 + Margin, DefaultButtonSize.height() + 2 * Margin);
}

// A button and its arrow count as one item; mousePressEvent tells them apart. Separators are hit
// as well, and a gap or margin gives -1.
int ToolBar::itemAt(QPoint position) const
{
    for (int i = 0; i < itemCount(); ++i) {
        const Item &item = m_items[std::size_t(i)];
        if (item.rect.contains(position) || item.arrowRect.contains(position))
            return i;
    }
    return -1;
}

void ToolBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The null check also guards the loop below, which would not advance with a tile of length 0.
    if (m_background.isNull()) {
        p.fillRect(rect(), palette().window());
    } else {
        // Stretched across the bar's depth, repeated along it.
        const QSize tile = m_vertical ? QSize(width(), m_background.height()) : QSize(m_background.width(), height());
        for (int a = 0; a < (m_vertical ? height() : width()); a += m_vertical ? tile.height() : tile.width())
            p.drawImage(m_vertical ? QRect(QPoint(0, a), tile) : QRect(QPoint(a, 0), tile), m_background);
    }
    for (int i = 0; i < itemCount(); ++i) {
        const Item &item = m_items[std::size_t(i)];
        switch (item.kind) {
        case ItemKind::Button:
            paintButton(p, i, item);
            break;
        case ItemKind::Separator:
            if (!m_separator.isNull())
                p.drawImage(item.rect, m_separator);
            break;
        case ItemKind::List:
            paintList(p, item);
            break;
        case ItemKind::Spin:
            paintSpin(p, i, item);
            break;
        case ItemKind::Popup:
            break;
        }
    }
}

// A state set by setItemState wins: only a Normal button reacts to the pointer. While its arrow is
// held, the button part shows Hover rather than Pressed. A missing picture falls back to the
// normal one.
void ToolBar::paintButton(QPainter &p, int index, const Item &item) const
{
    int shown = item.state;
    if (shown == Normal && m_pressed == index && !m_pressedArrow)
        shown = Pressed;
    else if (shown == Normal && m_hover == index)
        shown = Hover;
    QImage picture = item.pictures[std::size_t(shown)].image();
    if (picture.isNull())
        picture = item.pictures[0].image();
    if (!picture.isNull())
        p.drawImage(item.rect, picture);
    if (item.hasArrow) {
        // The arrow has no disabled picture: a disabled button shows its normal arrow.
        int arrow = 0;
        if (item.state == Pressed || (m_pressed == index && m_pressedArrow))
            arrow = 1;
        else if (item.state == Normal && m_hover == index)
            arrow = 2;
        const QImage &arrowPicture = item.arrow[std::size_t(arrow)].isNull() ? item.arrow[0] : item.arrow[std::size_t(arrow)];
        if (!arrowPicture.isNull())
            p.drawImage(item.arrowRect, arrowPicture);
    }
}

void ToolBar::paintList(QPainter &p, const Item &item) const
{
    // A list has pictures and text colours for 0 to 2 only, so a higher state uses the last of
    // them, the disabled one.
    const int state = std::clamp(item.state, 0, 2);
    const QImage picture = item.pictures[std::size_t(state)].image();
    if (!picture.isNull())
        p.drawImage(item.rect, picture);
    if (item.selected < 0)
        return;
    p.setPen(item.textColours[std::size_t(state)]);
    // Leaves 6 pixels on the left and a square as wide as the list is high on the right. A default
    // list of 130 by 22 has 102 pixels for its text, and longer text ends in an ellipsis.
    const QRect text = item.rect.adjusted(6, 0, -item.rect.height(), 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(item.entries.value(item.selected), Qt::ElideRight, text.width()));
}

void ToolBar::paintSpin(QPainter &p, int index, const Item &item) const
{
    const QRect up(item.rect.topLeft(), QSize(item.rect.width(), item.rect.height() / 2));
    const QRect down(QPoint(item.rect.left(), up.bottom() + 1), up.size());
    // `first` is 0 for the upper arrow and 3 for the lower, and the state is added to it: the
    // lower arrow held down shows picture 3 + 1 = 4. Disabled wins over a press.
    const auto pictureOf = [&](int first, int direction) {
        int state = item.state == Disabled ? 2 : 0;
        if (state == 0 && m_pressed == index && m_pressedSpinDirection == direction)
            state = 1;
        return item.spin[std::size_t(first + state)];
    };
    if (const QImage a = pictureOf(0, -1); !a.isNull())
        p.drawImage(up, a);
    if (const QImage b = pictureOf(3, 1); !b.isNull())
        p.drawImage(down, b);
}

void ToolBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int index = itemAt(pos);
    // A press beside the items makes itemAt return -1 and find return null, so it ends here.
    const Item *item = find(index);
    if (!item || item->state == Disabled)
        return;
    m_pressed = index;
    m_pressedArrow = item->arrowRect.contains(pos);
    m_pressedSpinDirection = 0;
    // Above the centre counts as up, -1, the rest as down, 1. paintSpin compares with the same
    // values, and spinClicked passes them on.
    if (item->kind == ItemKind::Spin)
        m_pressedSpinDirection = pos.y() < item->rect.center().y() ? -1 : 1;
    update();
    // The press is recorded before a menu opens, so the item can be drawn pressed while the menu
    // is up.
    if (item->kind == ItemKind::List)
        openList(index);
    else if (m_pressedArrow)
        openPopup(index);
}

void ToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is copied and cleared before any signal goes out, so a receiver finds the bar
    // already released. This happens for every mouse button, but only a left release can click.
    const int pressed = m_pressed;
    const bool arrow = m_pressedArrow;
    const int direction = m_pressedSpinDirection;
    m_pressed = -1;
    m_pressedArrow = false;
    m_pressedSpinDirection = 0;
    update();
    // Sliding off the item before the release cancels the click, and a press that began on the
    // arrow has done its work by opening the pop-up. Since itemAt has just returned the same
    // index, it is in range below.
    if (event->button() != Qt::LeftButton || pressed < 0 || arrow || itemAt(event->position().toPoint()) != pressed)
        return;
    const Item &item = m_items[std::size_t(pressed)];
    if (item.kind == ItemKind::Button)
        clickItem(pressed);
    else if (item.kind == ItemKind::Spin)
        clickSpin(pressed, direction);
}

void ToolBar::mouseMoveEvent(QMouseEvent *event)
{
    const int hover = itemAt(event->position().toPoint());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    // Sent for every move, not only when the item under the pointer changes.
    emit pointerMoved();
}

void ToolBar::leaveEvent(QEvent *event)
{
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

void ToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutItems();
}

bool ToolBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = itemToolTip(itemAt(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Counts as handled even without a text, after hiding a tip that may still show for
        // another item.
        return true;
    }
    return QWidget::event(event);
}

void ToolBar::openPopup(int buttonItem)
{
    // The pop-up is the item right after its drop-down button.
    const Item *popup = find(buttonItem + 1);
    if (!popup || popup->kind != ItemKind::Popup || popup->popupEntries.empty())
        return;
    // popupChosen carries only the entry number, counted from 1, and not which button opened the
    // pop-up.
    auto *menu = new PicturePopup(popup->popupEntries, [this](int entry) { emit popupChosen(entry); }, this);
    const QRect button = m_items[std::size_t(buttonItem)].rect;
    // Opens beside the button in a vertical bar and below it in a horizontal one.
    menu->move(mapToGlobal(m_vertical ? button.topRight() : button.bottomLeft()));
    menu->show();
}

void ToolBar::openList(int item)
{
    const Item &list = m_items[std::size_t(item)];
    if (list.entries.isEmpty())
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < list.entries.size(); ++i) {
        QAction *action = menu->addAction(list.entries[i]);
        action->setCheckable(true);
        action->setChecked(i == list.selected);
        // The action keeps the indexes, not the text. chooseListEntry checks them again, so a list
        // cleared while its menu is open leads to no selection.
        connect(action, &QAction::triggered, this, [this, item, i] { chooseListEntry(item, i); });
    }
    // The release may go to the menu instead of the bar, so the pressed mark is also cleared when
    // the menu closes, with or without a choice.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_pressed = -1;
        update();
    });
    menu->popup(mapToGlobal(list.rect.bottomLeft()));
}

} // namespace sora
