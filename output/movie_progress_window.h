#pragma once
// The small modal window a movie recording runs under: the frame in hand,
// a progress bar over the frames and 中断. 中断, Esc and the close box ask
// the recording to stop after the frame in progress; the window stays until
// the recording closes it.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sora {

class MovieProgressWindow : public QDialog {
    Q_OBJECT
public:
    /// Frames 0..`lastFrame` of the movie `fileName`.
    MovieProgressWindow(const QString &fileName, int lastFrame, QWidget *parent = nullptr);

    /// Frame k is being made; `picture` is the frame before it (null at the start).
    void showFrame(int frame, const QImage &picture);
    /// True once the user asked to stop.
    bool stopAsked() const { return m_stopAsked; }

    QPushButton *stopButton() const { return m_stop; }

    /// Esc and the close box ask to stop rather than close the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_fileName;
    int m_lastFrame = 0;
    QLabel *m_text = nullptr;
    QLabel *m_preview = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_stop = nullptr;
    bool m_stopAsked = false;
};

} // namespace sora
