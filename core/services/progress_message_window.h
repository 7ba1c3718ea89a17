#pragma once
// The small frameless window of the progress-message service: a text and,
// when asked for, a progress bar. It never takes the focus and stays above
// the program's windows while the start-up or a long load runs.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace sora {

class ProgressMessageWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressMessageWindow(QWidget *parent = nullptr);

    /// Shows `text` (line feeds break lines) and the bar or not; centres the
    /// window on the primary screen and paints it before returning.
    void showMessage(const QString &text, bool withBar);
    /// Moves the bar; paints at once while the window is shown.
    void setProgress(int minimum, int maximum, int value);

    QString text() const;
    bool barShown() const;
    int barValue() const;
    int barMinimum() const;
    int barMaximum() const;

private:
    QLabel *m_label;
    QProgressBar *m_bar;
};

} // namespace sora
