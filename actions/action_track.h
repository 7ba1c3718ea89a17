#pragma once
// The action track of the schedule editor ("ActionPicture"): one row of frame
// columns along the time of a part's action, painted from what it is given
// (the keys' columns, the time cursor or the selected range, the play-back
// band), never by drawing over what is there. Presses, moves, releases,
// double-clicks and keys are handed on as window x in pixels.
//
// TimeRuler ("PagePicture"'s ruler) prints the whole seconds over the track.

#include <QWidget>

#include <vector>

namespace sora {

/// What the action track shows; x values are content pixels (from time 0)
/// unless said otherwise.
struct ActionTrackPicture {
    int cellWidth = 8;
    int rowHeight = 16;
    int scrollColumns = 0;    ///< first visible column
    std::vector<int> keyX;    ///< the column start of each key
    int cursorX = -10;        ///< the time cursor; negative none
    int rangeStart = -10;     ///< first column of the selected range
    int rangeEnd = -10;       ///< last column of the range; negative none
    int playBandX = -1;       ///< window x of the play-back band; negative none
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

    /// The track below it: its first visible column, frames per second,
    /// column width and the width of the track in pixels.
    void setScale(int firstColumn, int fps, int cellWidth, int trackWidth);

    /// The seconds printed and their window x, in order (what paint draws).
    struct Label {
        int x;
        int second;
    };
    std::vector<Label> labels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_first = 0;
    int m_fps = 4;
    int m_cellWidth = 8;
    int m_trackWidth = 0;
};

} // namespace sora
