#pragma once
// The download-page button "WebExecCmd(i)" of the palette panel: element 0
// on the parts palette's selection picture, element 1 on the texture
// palette's, left of the favourites button. At rest it shows no picture of
// its own (the selection picture shows through); its owner gives it the
// hover and pressed pictures and opens the download page on a click.

#include <QLabel>

namespace sora {

class DownloadPageButton : public QLabel {
    Q_OBJECT
public:
    static constexpr int Width = 38;
    static constexpr int Height = 34;

    /// Element `index` (0 or 1) on `parent`, at its usual place.
    DownloadPageButton(int index, QWidget *parent);
    int index() const { return m_index; }
    /// True while a picture shows (hover or pressed).
    bool hasPicture() const { return !pixmap().isNull(); }

signals:
    void pressed(int index);
    void released(int index);
    void moved(int index);
    /// Pressed and released over the button.
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_index;
};

} // namespace sora
