#pragma once
// The tracks of the schedule editor's walk-path page, painted from what they
// are given: the key row ("RoutePicture(0)", one row) and the path-action
// rows ("RoutePicture(1)", one row per part, each path action's mark followed
// by the bar of the part's action), and the label column ("LabelPicture")
// naming each row's part. Presses, moves, releases, double-clicks and keys
// are handed on in window pixels; which cells hold what comes from the
// PathTrackEditor.

#include "actions/path_track_editor.h" // TrackCell

#include <QStringList>
#include <QWidget>

#include <vector>

namespace sora {

/// What a path track shows; x values are window pixels (scrolling taken
/// off) of a column's left edge, rows are visible rows from 0.
struct PathTrackPicture {
    int cellWidth = 8;
    int rowHeight = 16;
    std::vector<TrackCell> marks;  ///< keys or path actions
    std::vector<TrackCell> bars;   ///< the columns of the parts' action bars
    std::vector<TrackCell> cursor; ///< the time cursor, or every column of the range
    int playBandX = -1;            ///< the preview's band; negative none

    friend bool operator==(const PathTrackPicture &, const PathTrackPicture &) = default;
};

class PathTrack : public QWidget {
    Q_OBJECT
public:
    /// `area`: 0 the key row, 1 the path-action rows.
    explicit PathTrack(int area, QWidget *parent = nullptr);

    int area() const { return m_area; }
    void setPicture(PathTrackPicture picture);
    const PathTrackPicture &picture() const { return m_picture; }

    /// The marks' colours: a mark under the cursor shows green.
    static QColor markColour() { return QColor(0, 255, 255); }
    static QColor cursorColour() { return QColor(0, 0, 255); }
    static QColor overlapColour() { return QColor(0, 255, 0); }
    static QColor barColour() { return QColor(255, 0, 255); }
    static QColor bandColour() { return QColor(0, 0, 0); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pressed(int area, int x, int y, bool shift);
    void dragged(int x, bool shift);
    void released(int x, bool shift);
    void doubleClicked();
    void keyPressed(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_area;
    PathTrackPicture m_picture;
};

/// The label column: one line a row, the selected row highlighted.
class PathRowLabels : public QWidget {
    Q_OBJECT
public:
    explicit PathRowLabels(QWidget *parent = nullptr);
    void setLabels(const QStringList &labels, int selectedRow, int rowHeight);
    const QStringList &labels() const { return m_labels; }
    int selectedRow() const { return m_selected; }
    QSize sizeHint() const override;

signals:
    void pressed(int y);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QStringList m_labels;
    int m_selected = -1;
    int m_rowHeight = 16;
};

} // namespace sora
