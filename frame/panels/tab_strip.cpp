/*
 * Draws and runs a row of tabs. Three lists run in parallel by tab index (texts, colours, item
 * lists), and widths, heights and positions are computed from them whenever asked, so nothing laid
 * out is cached. Painting, hit testing and menu placement all go through tabRect, which starts at
 * the first shown tab and depends on the current one. Mouse, wheel and resize events change the
 * current, hovered and first shown tab and ask for a repaint. A left click on a tab reports to the
 * owner by signals, and a tab's items open in a pop-up menu built afresh each time.
 */
#include "frame/panels/tab_strip.h"

#include "core/services/asset_locator.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <QPointer>

#include <algorithm>

namespace sora {

namespace {

constexpr int kTextPadding = 4;   // between an edge picture and the text
constexpr int kMinimumTabWidth = 24;
// Used for the initial size and the size hint; painting follows the widget's real height.
constexpr int kDefaultHeight = 24;
constexpr int kOutlineWidth = 2;  // top rows of a tab's pictures kept over its own background
constexpr int kItemMarkWidth = 10; // the mark of a tab that has an item menu

// A null picture gives a null icon, which openItemMenu tests to choose between pictures and the
// menu's own check marks.
QIcon maskedIcon(const QImage &picture, const QColor &mask)
{
    if (picture.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(picture);
    // MaskInColor makes the pixels of exactly this colour transparent; an invalid colour leaves
    // the picture opaque.
    if (mask.isValid())
        pixmap.setMask(pixmap.createMaskFromColor(mask, Qt::MaskInColor));
    return QIcon(pixmap);
}

bool validLook(int look) { return look >= 0 && look < TabStrip::LookCount; }

} // namespace

TabStrip::TabStrip(QWidget *parent) : QWidget(parent)
{
    // Without tracking, move events would arrive only while a button is held, and the hover looks
    // would not appear.
    setMouseTracking(true);
    // Colours 1 and 3 stay invalid, which the painting code reads as "draw nothing".
    m_colours[2] = QColor(Qt::black);
    m_colours[4] = QColor(Qt::gray);
    m_cursors.fill(QCursor(Qt::ArrowCursor));
    resize(200, kDefaultHeight);
}

void TabStrip::setBasePicture(const QImage &picture)
{
    m_base = picture;
    update();
}

void TabStrip::setLeftEdgePicture(int look, const QImage &picture)
{
    if (!validLook(look))
        return;
    m_left[look] = picture;
    update();
}

void TabStrip::setRightEdgePicture(int look, const QImage &picture)
{
    if (!validLook(look))
        return;
    m_right[look] = picture;
    update();
}

QImage TabStrip::leftEdgePicture(int look) const { return validLook(look) ? m_left[look] : QImage(); }

QImage TabStrip::rightEdgePicture(int look) const { return validLook(look) ? m_right[look] : QImage(); }

void TabStrip::setCursorFile(int index, const QString &path)
{
    if (index < 0 || index >= CursorCount)
        return;
    // The path is kept even when the cursor cannot be read, so cursorFile answers what was asked
    // for, not what was loaded.
    m_cursorFiles[index] = path;
    // A locator without roots reads an absolute path on its own and logs a miss.
    m_cursors[index] = path.isEmpty() ? QCursor(Qt::ArrowCursor) : AssetLocator(QStringList()).cursor(path);
}

QString TabStrip::cursorFile(int index) const
{
    return index >= 0 && index < CursorCount ? m_cursorFiles[index] : QString();
}

QCursor TabStrip::dragCursor(int index) const
{
    return index >= 0 && index < CursorCount ? m_cursors[index] : QCursor(Qt::ArrowCursor);
}

void TabStrip::setSetting20(qint32 value)
{
    m_setting20 = value;
    update();
}

void TabStrip::setSetting21(qint32 value)
{
    m_setting21 = value;
    update();
}

void TabStrip::setSetting22(qint16 value)
{
    m_setting22 = value;
    // The margin is part of sizeHint, so the layout must be told; settings 20 and 21 change only
    // heights inside the strip and need just a repaint.
    updateGeometry();
    update();
}

void TabStrip::setColour(int index, const QColor &colour)
{
    if (index < FirstColour || index > LastColour)
        return;
    m_colours[index] = colour;
    update();
}

QColor TabStrip::colour(int index) const
{
    return index >= FirstColour && index <= LastColour ? m_colours[index] : QColor();
}

int TabStrip::addTab(const QString &text)
{
    // The three lists must grow and shrink together: count() looks at the texts alone, and the
    // other two are indexed on the strength of it.
    m_texts.append(text);
    m_tabColours.push_back({});
    m_items.emplace_back();
    // The first tab becomes current silently; currentChanged is left to clicks.
    if (m_current < 0)
        m_current = 0;
    updateGeometry();
    update();
    return count() - 1;
}

void TabStrip::clear()
{
    m_texts.clear();
    m_tabColours.clear();
    m_items.clear();
    m_current = -1;
    m_hover = -1;
    m_firstShown = 0;
    updateGeometry();
    update();
}

QString TabStrip::tabText(int index) const { return index >= 0 && index < count() ? m_texts[index] : QString(); }

void TabStrip::setTabBackground(int index, const QColor &colour)
{
    if (index < 0 || index >= count())
        return;
    m_tabColours[std::size_t(index)].background = colour;
    update();
}

QColor TabStrip::tabBackground(int index) const
{
    return index >= 0 && index < count() ? m_tabColours[std::size_t(index)].background : QColor();
}

void TabStrip::setTabTextColour(int index, const QColor &colour)
{
    if (index < 0 || index >= count())
        return;
    m_tabColours[std::size_t(index)].text = colour;
    update();
}

QColor TabStrip::tabTextColour(int index) const
{
    return index >= 0 && index < count() ? m_tabColours[std::size_t(index)].text : QColor();
}

void TabStrip::clearItems(int tab)
{
    if (tab < 0 || tab >= count())
        return;
    m_items[std::size_t(tab)].clear();
    updateGeometry();
    update();
}

int TabStrip::addItem(int tab, const QString &caption)
{
    if (tab < 0 || tab >= count())
        return -1;
    auto &items = m_items[std::size_t(tab)];
    items.push_back({caption, false});
    // Only the first item widens the tab, by the room for its mark; later ones change nothing on
    // the strip.
    if (items.size() == 1) {
        updateGeometry();
        update();
    }
    return int(items.size()) - 1;
}

int TabStrip::itemCount(int tab) const { return tab >= 0 && tab < count() ? int(m_items[std::size_t(tab)].size()) : 0; }

QString TabStrip::itemText(int tab, int item) const
{
    // itemCount answers 0 for an unknown tab, so this one test guards both indexes.
    return item >= 0 && item < itemCount(tab) ? m_items[std::size_t(tab)][std::size_t(item)].caption : QString();
}

void TabStrip::markItem(int tab, int item, bool on)
{
    if (item < 0 || item >= itemCount(tab))
        return;
    // No repaint is needed, as the state shows only in the menu. openItemMenu reads it while
    // building, so a menu already open keeps what it showed.
    m_items[std::size_t(tab)][std::size_t(item)].marked = on;
}

bool TabStrip::itemMarked(int tab, int item) const
{
    return item >= 0 && item < itemCount(tab) && m_items[std::size_t(tab)][std::size_t(item)].marked;
}

void TabStrip::setCheckPictures(const QImage &unmarked, const QImage &marked, const QColor &maskColour)
{
    m_checkMarked = marked;
    m_checkUnmarked = unmarked;
    m_checkMask = maskColour;
}

void TabStrip::setItemMarkColour(const QColor &colour)
{
    m_itemMarkColour = colour;
    update();
}

QRect TabStrip::itemMarkRect(int index) const
{
    if (itemCount(index) == 0)
        return {};
    const QRect r = tabRect(index);
    if (r.isEmpty())
        return {};
    // Placed by the right picture of look 0 whatever the tab's present look, so the mark does not
    // shift on hover. QRect::right() is the last column inside, hence the + 1: a tab at x 5, 60
    // wide, ends at 64, and with a 3 pixel edge the mark covers 52 to 61, leaving 62 to 64 for the
    // edge.
    return QRect(r.right() - kItemMarkWidth - std::min(m_right[0].width(), 4) + 1, r.top(), kItemMarkWidth, r.height());
}

QMenu *TabStrip::openItemMenu(int tab)
{
    if (itemCount(tab) == 0)
        return nullptr;
    // Closing also schedules the old menu's deletion through WA_DeleteOnClose, so one strip shows
    // one menu at a time.
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("%1.items(%2)").arg(objectName()).arg(tab));
    const QIcon marked = maskedIcon(m_checkMarked, m_checkMask);
    const QIcon unmarked = maskedIcon(m_checkUnmarked, m_checkMask);
    // One usable picture is enough to switch to icons; an item in the other state then has an
    // empty icon.
    const bool pictures = !marked.isNull() || !unmarked.isNull();
    const auto &items = m_items[std::size_t(tab)];
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction *action = menu->addAction(items[i].caption);
        if (pictures) {
            action->setIcon(items[i].marked ? marked : unmarked);
            action->setIconVisibleInMenu(true);
        } else {
            // Choosing an item toggles this action's own check, but the menu is thrown away on
            // closing. The lasting state is in m_items and changes through markItem.
            action->setCheckable(true);
            action->setChecked(items[i].marked);
        }
        const int item = int(i);
        connect(action, &QAction::triggered, this, [this, tab, item] { emit itemChosen(tab, item); });
    }
    m_menu = menu;
    const QRect r = tabRect(tab);
    // popup returns at once, and the choice arrives later through itemChosen. bottomLeft() is the
    // tab's last row, so one more pixel puts the menu just below it. A tab that is scrolled away
    // has no rectangle, and its menu opens at the strip's lower left corner.
    menu->popup(mapToGlobal(r.isEmpty() ? QPoint(0, height()) : r.bottomLeft() + QPoint(0, 1)));
    return menu;
}

// The visibility test matters because a closed menu may live on until its deferred deletion, while
// the pointer is still set.
QMenu *TabStrip::openMenu() const { return m_menu && m_menu->isVisible() ? m_menu.data() : nullptr; }

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    m_current = index;
    ensureShown(index);
    update();
}

int TabStrip::margin() const { return std::max<int>(0, m_setting22); }

// In a strip 26 high with settings 17 and 19, an unselected tab is 17 high and the selected one
// 19; a setting of 0 or 30 gives 26.
int TabStrip::tabHeight(bool selected) const
{
    const int wanted = selected ? m_setting21 : m_setting20;
    return wanted <= 0 || wanted > height() ? height() : wanted;
}

int TabStrip::tabWidth(int index) const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(m_texts[index]);
    // The widest edges of any look, so a tab keeps its width as its look changes.
    int edges = 0;
    for (int look = 0; look < LookCount; ++look)
        edges = std::max(edges, m_left[look].width() + m_right[look].width());
    const int mark = m_items[std::size_t(index)].empty() ? 0 : kItemMarkWidth;
    // With edges of 4 + 4 and a text of 30 the tab is 8 + 30 + 8 = 46 wide, or 56 with an item
    // mark.
    return std::max(kMinimumTabWidth, edges + textWidth + 2 * kTextPadding + mark);
}

// Counts from tab 0, not from the first shown one, so the arrows do not vanish as the user
// scrolls.
bool TabStrip::overflows() const
{
    int right = margin();
    for (int i = 0; i < count(); ++i)
        right += tabWidth(i);
    return right > width();
}

int TabStrip::tabAreaRight() const { return overflows() ? width() - 2 * ScrollArrowWidth : width(); }

QRect TabStrip::scrollArrowRect(int direction) const
{
    if (!overflows())
        return {};
    // In a strip 200 wide the left arrow starts at 176 and the right one at 188.
    const int left = width() - (direction < 0 ? 2 : 1) * ScrollArrowWidth;
    return QRect(left, 0, ScrollArrowWidth, height());
}

// An empty rectangle stands for an unknown tab, one scrolled off to the left, or one starting
// beyond the tab area; callers test for it. A tab that starts inside the area but runs past its
// end keeps its full width, and paintEvent clips it.
QRect TabStrip::tabRect(int index) const
{
    if (index < m_firstShown || index >= count())
        return {};
    int x = margin();
    for (int i = m_firstShown; i < index; ++i)
        x += tabWidth(i);
    if (x >= tabAreaRight())
        return {};
    const int h = tabHeight(index == m_current);
    return QRect(x, height() - h, tabWidth(index), h);
}

int TabStrip::tabAt(const QPoint &pos) const
{
    if (pos.x() >= tabAreaRight() || pos.y() < 0 || pos.y() >= height())
        return -1;
    for (int i = m_firstShown; i < count(); ++i) {
        const QRect r = tabRect(i);
        // Tabs run left to right, so once one starts beyond the area the rest do too.
        if (r.isEmpty())
            break;
        // The whole column above a tab counts, so a short tab is easy to hit.
        if (pos.x() >= r.left() && pos.x() <= r.right())
            return i;
    }
    return -1;
}

// Disabled outranks the other states, and selection combines with hover.
int TabStrip::look(int index) const
{
    if (!isEnabled())
        return 3;
    const bool selected = index == m_current;
    const bool hovered = index == m_hover;
    if (selected)
        return hovered ? 4 : 1;
    return hovered ? 2 : 0;
}

void TabStrip::scrollBy(int tabs)
{
    // The last tab can be scrolled to the left end but not past it: with 6 tabs, 4 plus 3 gives 5.
    // The inner max keeps the upper bound at 0 for an empty strip, since std::clamp needs its
    // bounds in order.
    const int first = std::clamp(m_firstShown + tabs, 0, std::max(0, count() - 1));
    if (first == m_firstShown)
        return;
    m_firstShown = first;
    update();
}

void TabStrip::ensureShown(int index)
{
    if (index < m_firstShown) {
        m_firstShown = index;
        return;
    }
    // Move the first shown tab on until the tab ends inside the tab area.
    while (m_firstShown < index) {
        // With a margin of 5, four tabs of 60 and a strip 150 wide, the area ends at 126. To show
        // tab 2, starting at tab 0 ends at 185, too far; starting at tab 1 ends at 125 and fits. A
        // tab wider than the area stops the loop as first shown, so its left part is visible.
        int right = margin();
        for (int i = m_firstShown; i <= index; ++i)
            right += tabWidth(i);
        if (right <= tabAreaRight())
            break;
        ++m_firstShown;
    }
}

QSize TabStrip::sizeHint() const
{
    int w = margin();
    for (int i = 0; i < count(); ++i)
        w += tabWidth(i);
    return QSize(std::max(w, 2 * ScrollArrowWidth), kDefaultHeight);
}

// Leaves room for both scroll arrows, so a squeezed strip can still be scrolled.
QSize TabStrip::minimumSizeHint() const { return QSize(2 * ScrollArrowWidth, 8); }

void TabStrip::drawTab(QPainter &painter, int index) const
{
    const QRect r = tabRect(index);
    if (r.isEmpty())
        return;
    int lk = look(index);
    // A look without pictures first borrows that of the plain state, so a selected tab under the
    // mouse without look 4 is drawn as look 1. Only then does look 0 serve.
    if (m_left[lk].isNull() && m_right[lk].isNull())
        lk = index == m_current ? 1 : 0;
    if (m_left[lk].isNull() && m_right[lk].isNull())
        lk = 0;
    const QImage &left = m_left[lk];
    const QImage &right = m_right[lk];
    const QColor &background = m_tabColours[std::size_t(index)].background;

    if (left.isNull() && right.isNull()) {
        // No pictures at all: a plain tab with rounded top corners.
        QPainterPath path;
        // The bottom is pushed 4 pixels below the strip, more than the corner radius of 3, so the
        // lower round corners are cut off and the tab seems to stand on the edge.
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, 4), 3, 3);
        painter.setPen(palette().color(QPalette::Mid));
        const QColor face = index == m_current ? palette().color(QPalette::Base) : palette().color(QPalette::Button);
        painter.setBrush(background.isValid() ? background : face);
        painter.drawPath(path);
    } else {
        const int lw = std::min(left.width(), r.width());
        // The right edge gets what the left one leaves, so the body's width cannot go negative:
        // two 20 pixel edges in a 30 pixel tab become 20 and 10.
        const int rw = std::min(right.width(), r.width() - lw);
        if (!left.isNull()) {
            painter.drawImage(QRect(r.left(), r.top(), lw, r.height()), left);
            // The body repeats the left picture's last column.
            const QRect body(r.left() + lw, r.top(), r.width() - lw - rw, r.height());
            if (body.width() > 0)
                painter.drawImage(body, left, QRect(left.width() - 1, 0, 1, left.height()));
        }
        if (!right.isNull())
            painter.drawImage(QRect(r.right() - rw + 1, r.top(), rw, r.height()), right);
        // The tab's own background over the body, below the edge pictures' outline.
        if (background.isValid()) {
            const QRect body(r.left() + lw, r.top() + kOutlineWidth, r.width() - lw - rw, r.height() - kOutlineWidth);
            if (body.width() > 0 && body.height() > 0)
                painter.fillRect(body, background);
        }
    }

    const bool hasItems = !m_items[std::size_t(index)].empty();
    const QRect textRect =
        r.adjusted(left.width() + kTextPadding, 0, -(right.width() + kTextPadding + (hasItems ? kItemMarkWidth : 0)), 0);
    if (hasItems) {
        // A small triangle pointing down: this tab opens a menu of items.
        const QRectF mark = itemMarkRect(index);
        const QPointF c = mark.center() + QPointF(0, 1);
        const qreal s = 3;
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? m_itemMarkColour : m_colours[4]);
        painter.drawPolygon(QPolygonF({QPointF(c.x() - s, c.y() - s / 2), QPointF(c.x() + s, c.y() - s / 2),
                                       QPointF(c.x(), c.y() + s / 2)}));
        painter.restore();
    }
    const QString text = QFontMetrics(font()).elidedText(m_texts[index], Qt::ElideRight, std::max(0, textRect.width()));
    // Drawn before the real text, which then covers it except for the offset rim.
    if (m_colours[3].isValid()) {
        painter.setPen(m_colours[3]);
        painter.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    const QColor &ownText = m_tabColours[std::size_t(index)].text;
    // A tab's own colour wins even while the strip is disabled.
    painter.setPen(ownText.isValid() ? ownText : m_colours[isEnabled() ? 2 : 4]);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_colours[1].isValid())
        painter.fillRect(rect(), m_colours[1]);
    if (!m_base.isNull()) {
        // Repeat the base picture across the strip at the strip's height.
        const int tileWidth = m_base.height() > 0
                                  ? std::max(1, m_base.width() * height() / m_base.height())
                                  : m_base.width();
        for (int x = 0; x < width(); x += tileWidth)
            painter.drawImage(QRect(x, 0, tileWidth, height()), m_base);
    }

    painter.save();
    // Keeps the last, partly visible tab from painting over the arrows; the clip is lifted again
    // before those are drawn.
    painter.setClipRect(QRect(0, 0, tabAreaRight(), height()));
    // Unselected tabs first, so the selected one lies over its neighbours.
    for (int i = m_firstShown; i < count(); ++i) {
        if (i != m_current)
            drawTab(painter, i);
    }
    // Also false when there is no current tab, because -1 is below any first shown index.
    if (m_current >= m_firstShown)
        drawTab(painter, m_current);
    painter.restore();

    if (overflows()) {
        for (int direction : {-1, 1}) {
            const QRect a = scrollArrowRect(direction);
            painter.fillRect(a, palette().color(QPalette::Button));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(a.adjusted(0, 0, -1, -1));
            const QPointF c = QRectF(a).center();
            const qreal s = 3.5;
            const QPolygonF arrow = direction < 0
                ? QPolygonF({QPointF(c.x() - s / 2, c.y()), QPointF(c.x() + s / 2, c.y() - s), QPointF(c.x() + s / 2, c.y() + s)})
                : QPolygonF({QPointF(c.x() + s / 2, c.y()), QPointF(c.x() - s / 2, c.y() - s), QPointF(c.x() - s / 2, c.y() + s)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            painter.drawPolygon(arrow);
        }
    }
}

void TabStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        const int index = tabAt(event->position().toPoint());
        // Off the tabs the index is -1 and the count 0, so the click goes on to the base class.
        // Opening the menu this way neither selects the tab nor emits tabClicked.
        if (itemCount(index) > 0) {
            openItemMenu(index);
            return;
        }
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // The arrow rectangles are empty while all tabs fit, so no separate overflow test is needed.
    if (scrollArrowRect(-1).contains(pos)) {
        scrollBy(-1);
        return;
    }
    if (scrollArrowRect(1).contains(pos)) {
        scrollBy(1);
        return;
    }
    const int index = tabAt(pos);
    if (index < 0)
        return;
    const bool changed = index != m_current;
    m_current = index;
    ensureShown(index);
    update();
    // Worked out before the signals, because a handler may scroll, refill or delete the strip.
    const bool onMark = itemMarkRect(index).contains(pos);
    // A handler may destroy this widget, so the guard is checked before each later use of it. The
    // order is fixed: tabClicked, then currentChanged if the tab is a new one, then the menu.
    const QPointer<TabStrip> alive(this);
    emit tabClicked(index);
    if (changed && alive)
        emit currentChanged(index);
    if (onMark && alive)
        openItemMenu(index);
}

void TabStrip::mouseMoveEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (index != m_hover) {
        m_hover = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TabStrip::leaveEvent(QEvent *event)
{
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TabStrip::wheelEvent(QWheelEvent *event)
{
    // One ordinary wheel notch is 120, and smaller deltas divide to 0 and are passed on to the
    // parent. Turning the wheel up gives positive steps, which scroll back towards the first tab.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0 || !overflows()) {
        event->ignore();
        return;
    }
    scrollBy(-steps);
    event->accept();
}

void TabStrip::resizeEvent(QResizeEvent *event)
{
    if (m_current >= 0)
        ensureShown(m_current);
    // ensureShown does not bring hidden tabs back just because there is room, so once all fit the
    // strip must return to its first tab.
    if (!overflows())
        m_firstShown = 0;
    QWidget::resizeEvent(event);
}

} // namespace sora
