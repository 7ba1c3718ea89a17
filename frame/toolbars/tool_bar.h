#pragma once
// A tool bar of picture buttons, drawn by itself: the main bar along the top,
// the modelling bar at the left and the small view bars in the panes' corners.
//
// Every element appended (button, separator, pop-up, list, spin) takes the
// next item number, counting from 0; clicks, states and pictures address an
// item by that number, so callers append in a fixed order. A button has one
// picture per display state: 0 normal, 1 pressed, 2 disabled and 3, which the
// bar shows by itself while the pointer is over a normal button. A pop-up and
// a spin take an item number but no room of their own: the pop-up opens from
// the drop-down arrow of the button before it, the spin steps the list before
// it. Setting an item's state from the program never raises an event. A
// button's pictures may be read on first use (ToolBarPicture): the bar reads
// a state's picture when it first draws the button in that state.

#include "frame/toolbars/tool_bar_picture.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

namespace sora {

class ToolBar : public QWidget {
    Q_OBJECT
public:
    enum class ItemKind { Button, Separator, Popup, List, Spin };
    /// Display states of an item.
    enum DisplayState { Normal = 0, Pressed = 1, Disabled = 2, Hover = 3 };
    /// Room around the items, in pixels.
    static constexpr int Margin = 3;

    explicit ToolBar(QWidget *parent = nullptr);

    // ---- building (once, in this order of items)
    /// Background picture, repeated along the bar.
    void setBackground(const QImage &picture);
    /// The picture drawn for every separator.
    void setSeparatorPicture(const QImage &picture);
    /// Items are stacked top to bottom instead of left to right.
    void setVertical(bool vertical);
    bool isVertical() const { return m_vertical; }
    /// Appends a button with its pictures for the states 0..3; returns its item number.
    int appendButton(const std::array<ToolBarPicture, 4> &pictures);
    /// Appends a separator; returns its item number.
    int appendSeparator();
    /// Gives button `item` a drop-down arrow with pictures for the states 0, 1 and 3.
    void setDropDownArrow(int item, const QImage &normal, const QImage &pressed, const QImage &hover);
    /// Appends the pop-up of the drop-down button appended just before; returns its item number.
    int appendPopup();
    /// Adds entry number `entry` (1, 2, 3 ...) to pop-up `popupItem`, with its
    /// normal and highlighted pictures.
    void addPopupEntry(int popupItem, int entry, const QImage &normal, const QImage &highlighted);
    /// Appends a list with its pictures for the states 0, 1 and 2; returns its item number.
    int appendList(const QImage &normal, const QImage &pressed, const QImage &disabled);
    /// Appends the spin of the list appended just before: one arrow's states
    /// 0, 1, 2, then the other's; returns its item number.
    int appendSpin(const std::array<QImage, 6> &pictures);

    // ---- items
    int itemCount() const { return int(m_items.size()); }
    /// The kind of `item`; Separator for an item that does not exist.
    ItemKind itemKind(int item) const;
    void setItemToolTip(int item, const QString &text);
    QString itemToolTip(int item) const;
    /// Sets the display state of an item (0 normal, 1 pressed, 2 disabled);
    /// other values and items that do not exist are ignored.
    void setItemState(int item, int state);
    /// The display state set last (0 for an item that does not exist).
    int itemState(int item) const;
    /// Replaces the picture of one display state of a button.
    void setButtonPicture(int item, int state, const ToolBarPicture &picture);
    /// The picture a button shows in `state` (read now if it was not yet),
    /// null when there is none.
    QImage buttonPicture(int item, int state) const;
    /// Where `item` lies in the bar; empty for items without room of their own.
    QRect itemRect(int item) const;
    /// The drop-down arrow's rectangle of a button, empty when it has none.
    QRect dropDownRect(int item) const;

    // ---- lists
    void setListPicture(int item, int state, const QImage &picture);
    void setListTextColour(int item, int state, const QColor &colour);
    void addListEntry(int item, const QString &text);
    void clearList(int item);
    /// Selects an entry without raising listChanged; an index outside the list is ignored.
    void selectListEntry(int item, int index);
    /// The selected entry, -1 when none (or no such list).
    int listIndex(int item) const;
    int listCount(int item) const;
    QString listEntry(int item, int index) const;

    // ---- what a user does, for the code that drives the bar without a mouse
    /// Acts as a click on `item`: a normal or pressed button raises
    /// buttonClicked; a disabled one and other kinds do nothing.
    void clickItem(int item);
    /// Acts as choosing entry `index` of list `item` (ignored while the list is disabled).
    void chooseListEntry(int item, int index);
    /// Acts as a click on an arrow of spin `item`: -1 the previous entry, 1 the next.
    void clickSpin(int item, int direction);

    QSize sizeHint() const override;

signals:
    /// A button was clicked.
    void buttonClicked(int item);
    /// An entry of a pop-up was chosen (its entry number, 1 ...).
    void popupChosen(int entry);
    /// The user chose another entry of a list.
    void listChanged(int item, int index);
    /// The pointer left the bar.
    void pointerLeft();
    /// The pointer moved over the bar.
    void pointerMoved();
    /// A spin arrow was clicked: -1 towards the previous entry, 1 the next.
    void spinClicked(int item, int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Item {
        ItemKind kind = ItemKind::Separator;
        int state = Normal;
        QString toolTip;
        std::array<ToolBarPicture, 4> pictures; // button: states 0..3; list: states 0..2
        std::array<QImage, 3> arrow;    // drop-down arrow: states 0, 1, 3
        bool hasArrow = false;
        std::vector<std::pair<QImage, QImage>> popupEntries; // pop-up
        std::array<QImage, 6> spin;
        std::array<QColor, 3> textColours{QColor(Qt::black), QColor(Qt::black), QColor(Qt::gray)};
        QStringList entries;
        int selected = -1;
        QRect rect;
        QRect arrowRect;
    };

    Item *find(int item);
    const Item *find(int item) const;
    int append(Item item);
    void layOutItems();
    int itemAt(QPoint position) const;
    int listBefore(int spinItem) const;
    void openPopup(int buttonItem);
    void openList(int item);
    void paintButton(class QPainter &p, int index, const Item &item) const;
    void paintList(class QPainter &p, const Item &item) const;
    void paintSpin(class QPainter &p, int index, const Item &item) const;

    std::vector<Item> m_items;
    QImage m_background;
    QImage m_separator;
    bool m_vertical = false;
    int m_hover = -1;
    int m_pressed = -1;        // the item the mouse went down on
    bool m_pressedArrow = false;
    int m_pressedSpinDirection = 0;
};

} // namespace sora
