#pragma once
// A row of tabs that paints itself from pictures: the floor tabs above the
// panes ("FloorTab") and the palette's sub-tabs ("TabStrip2(0..4)").
//
// Looks. Each tab is drawn from a left-edge and a right-edge picture of its
// look, scaled to the tab's height at their own width; the tab's body between
// them repeats the left picture's rightmost column. The looks (edge-picture
// indexes) are:
//   0 normal, 1 selected, 2 under the mouse, 3 strip disabled,
//   4 selected and under the mouse.
// A look without pictures falls back to look 0, then to a plain frame.
// The base picture is repeated across the whole strip behind the tabs, scaled
// to the strip's height.
//
// Numeric settings (all in pixels):
//   setting20  height of a tab that is not selected (the floor tabs use 17);
//   setting21  height of the selected tab, which stands taller (19);
//   setting22  margin before the first tab (5).
// Tabs stand on the strip's bottom edge. A height of 0 or less, or one taller
// than the strip, means the strip's own height.
//
// Colours (indexes 1..4):
//   1 ground filled behind the base picture (none by default),
//   2 text of the tabs (black by default),
//   3 light edge drawn one pixel below and right of the text, for an engraved
//     look (none by default),
//   4 text of the tabs while the strip is disabled (grey by default).
//
// Per-tab colours: a tab may have its own background, which fills its body
// between the edge pictures (or the plain frame), and its own text colour,
// which takes the place of colours 2 and 4. Tabs start without either.
//
// Item menus: a tab may carry a pop-up list of items (the palette's sub-folder
// items). A tab with items shows a small mark at its right end; a click on the
// mark, or a right click on the tab, opens the tab's menu below it. Items are
// addressed by their tab and their number within it (0, 1, ...), so ids never
// collide however many items a tab holds. The marked item shows the second
// check picture, the others the first (black is transparent in both); without
// pictures the menu's own check marks show the state.
//
// Cursor files (indexes 0..3): the cursors shown while something is dragged
// over the strip: 0 a part may be dropped, 1 it may not; 2 and 3 the same for
// a drag that copies.
//
// Out-of-range indexes are ignored everywhere.

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QMenu;

namespace sora {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int LookCount = 5;
    static constexpr int CursorCount = 4;
    static constexpr int FirstColour = 1;
    static constexpr int LastColour = 4;
    /// Width of each of the two scroll arrows shown when the tabs overflow.
    static constexpr int ScrollArrowWidth = 12;

    explicit TabStrip(QWidget *parent = nullptr);

    /// The picture repeated behind the tabs.
    void setBasePicture(const QImage &picture);
    QImage basePicture() const { return m_base; }
    /// The left-edge picture of look `look` (0..4).
    void setLeftEdgePicture(int look, const QImage &picture);
    /// The right-edge picture of look `look` (0..4).
    void setRightEdgePicture(int look, const QImage &picture);
    /// The edge pictures of a look; a null picture for an unknown look.
    QImage leftEdgePicture(int look) const;
    QImage rightEdgePicture(int look) const;

    /// Reads the cursor of index `index` (0..3) from the cursor file `path`
    /// (with its click point). An empty or unreadable path gives the arrow
    /// cursor; an unreadable one is also logged once.
    void setCursorFile(int index, const QString &path);
    /// The path given for cursor `index`; empty when none or unknown.
    QString cursorFile(int index) const;
    /// The cursor of index `index`; the arrow cursor for an unknown index.
    QCursor dragCursor(int index) const;

    void setSetting20(qint32 value);
    void setSetting21(qint32 value);
    void setSetting22(qint16 value);
    qint32 setting20() const { return m_setting20; }
    qint32 setting21() const { return m_setting21; }
    qint16 setting22() const { return m_setting22; }

    /// Colour `index` (1..4, see above); an invalid colour draws nothing.
    void setColour(int index, const QColor &colour);
    /// The colour of `index`; invalid for an unknown index.
    QColor colour(int index) const;

    /// Appends a tab; returns its index. The first tab becomes current.
    int addTab(const QString &text);
    /// Removes every tab; the current index becomes -1.
    void clear();
    int count() const { return int(m_texts.size()); }
    /// The text of tab `index`; empty for an unknown index.
    QString tabText(int index) const;
    /// Background of tab `index`; an invalid colour removes it. Unknown indexes are ignored.
    void setTabBackground(int index, const QColor &colour);
    /// The background of tab `index`; invalid when it has none or is unknown.
    QColor tabBackground(int index) const;
    /// Text colour of tab `index`; an invalid colour gives back the strip's.
    void setTabTextColour(int index, const QColor &colour);
    /// The text colour of tab `index`; invalid when it has none or is unknown.
    QColor tabTextColour(int index) const;
    /// The current tab; -1 when there are no tabs.
    int currentIndex() const { return m_current; }
    /// Makes tab `index` current and scrolls it into view; emits nothing.
    /// An unknown index is ignored.
    void setCurrentIndex(int index);

    // ---- item menus
    /// Removes the items of tab `tab`.
    void clearItems(int tab);
    /// Appends an item to tab `tab`'s menu; its number, -1 for an unknown tab.
    int addItem(int tab, const QString &caption);
    /// Number of items of tab `tab`; 0 for an unknown tab.
    int itemCount(int tab) const;
    /// Caption of item `item` of tab `tab`; empty when unknown.
    QString itemText(int tab, int item) const;
    /// Shows or removes the check mark of an item; unknown ones are ignored.
    void markItem(int tab, int item, bool on);
    bool itemMarked(int tab, int item) const;
    /// The check pictures: 1 of an item without its mark, 2 of the marked
    /// item; pixels of `maskColour` are transparent. Null pictures leave the
    /// menu's own check marks.
    void setCheckPictures(const QImage &unmarked, const QImage &marked, const QColor &maskColour = Qt::black);
    QImage checkPicture(int which) const { return which == 1 ? m_checkUnmarked : which == 2 ? m_checkMarked : QImage(); }
    /// Colour of the item mark of a tab that has items.
    void setItemMarkColour(const QColor &colour);
    /// Where the item mark of tab `index` is drawn (empty when it has no items or is not shown).
    QRect itemMarkRect(int index) const;
    /// Opens the item menu of tab `tab` below it (not waiting for a choice)
    /// and answers it; null when the tab has no items. Choosing an item emits
    /// itemChosen.
    QMenu *openItemMenu(int tab);
    /// The menu last opened, while it is open; null otherwise.
    QMenu *openMenu() const;

    /// Where tab `index` is drawn now (empty when unknown or scrolled away).
    QRect tabRect(int index) const;
    /// The first tab shown at the left (tabs before it are scrolled away).
    int firstShownTab() const { return m_firstShown; }
    /// The tab under `pos`; -1 when none.
    int tabAt(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// A click of the user made tab `index` current.
    void currentChanged(int index);
    /// The user clicked tab `index`, current or not.
    void tabClicked(int index);
    /// The user chose item `item` of tab `tab`'s menu.
    void itemChosen(int tab, int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int tabWidth(int index) const;
    int tabHeight(bool selected) const;
    int margin() const;
    bool overflows() const;
    int tabAreaRight() const;
    QRect scrollArrowRect(int direction) const; // -1 left, +1 right
    int look(int index) const;
    void scrollBy(int tabs);
    void ensureShown(int index);
    void drawTab(class QPainter &painter, int index) const;

    QImage m_base;
    std::array<QImage, LookCount> m_left;
    std::array<QImage, LookCount> m_right;
    std::array<QString, CursorCount> m_cursorFiles;
    std::array<QCursor, CursorCount> m_cursors;
    qint32 m_setting20 = 0;
    qint32 m_setting21 = 0;
    qint16 m_setting22 = 0;
    std::array<QColor, LastColour + 1> m_colours; // [0] unused
    QStringList m_texts;
    struct TabColours {
        QColor background;
        QColor text;
    };
    std::vector<TabColours> m_tabColours; // one per tab
    struct Item {
        QString caption;
        bool marked = false;
    };
    std::vector<std::vector<Item>> m_items; // one list per tab
    QImage m_checkMarked;
    QImage m_checkUnmarked;
    QColor m_checkMask = QColor(Qt::black);
    QColor m_itemMarkColour = QColor(Qt::black);
    QPointer<QMenu> m_menu;
    int m_current = -1;
    int m_hover = -1;
    int m_firstShown = 0;
};

} // namespace sora
