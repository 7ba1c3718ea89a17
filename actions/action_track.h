#pragma once
// The action track of the schedule editor ("ActionPicture"): one row of frame
// columns along the time of a part's action, painted from what it is given
// (the keys' columns, the time cursor or the selected range, the play-back
// band), never by drawing over what is there. Presses, moves, releases,
// double-clicks and keys are handed on as window x in pixels.
//
// TimeRuler ("PagePicture"'s ruler) prints the whole seconds over the track.
// Which columns hold what comes from the editor (PartActionEditor and the
// timeline's grid); these widgets only draw it.

#include "actions/action_timeline.h"

#include <QWidget>

#include <vector>

namespace sora {

/// What the action track shows; x values are window pixels (scrolling
/// already taken off), each the left edge of a column.
struct ActionTrackPicture {
    int cellWidth = 8;
    int rowHeight = 16;
    std::vector<int> keyX;    ///< the visible columns holding keys
    std::vector<int> markedX; ///< the time cursor's column, or every column of the selected range
    int playBandX = -1;       ///< the play-back band; negative none
    bool draggingKey = false; ///< the cursor marks a key being dragged

    friend bool operator==(const ActionTrackPicture &, const ActionTrackPicture &) = default;
};

/// The cell of a column whose window x is `x`: from (x, 0) to
/// (x + cellWidth - 2, rowHeight - 2), the last pixel a gap.
QRect trackCell(int x, int cellWidth, int rowHeight);

class ActionTrack : public QWidget {
    Q_OBJECT
public:
    explicit ActionTrack(QWidget *parent = nullptr);

    void setPicture(const ActionTrackPicture &picture);
    const ActionTrackPicture &picture() const { return m_picture; }

    /// The colours of the marks.
    static QColor keyColour() { return QColor(0, 0, 255); }
    static QColor cursorColour() { return QColor(255, 255, 0); }
    static QColor dragColour() { return QColor(0, 255, 0); }
    static QColor bandColour() { return QColor(0, 0, 0); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// A press at window x `x` (any button); `shift` when Shift was held.
    void pressed(int x, bool shift);
    /// A move with a button held.
    void dragged(int x, bool shift);
    void released(int x, bool shift);
    void doubleClicked();
    /// Left, Right and Delete while the track has the focus.
    void keyPressed(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ActionTrackPicture m_picture;
};

class TimeRuler : public QWidget {
    Q_OBJECT
public:
    explicit TimeRuler(QWidget *parent = nullptr);

    /// The seconds to print and the x of their columns (RulerMarks of the
    /// track below); each number stands 4 pixels right of its column's edge.
    void setMarks(std::vector<RulerMark> marks);
    const std::vector<RulerMark> &marks() const { return m_marks; }
    /// Where a number is printed: 4 pixels right of its column's left edge.
    static int textX(const RulerMark &mark) { return mark.x + 4; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<RulerMark> m_marks;
};

} // namespace sora
