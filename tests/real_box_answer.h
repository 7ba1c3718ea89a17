#pragma once
// Answers real message boxes as a user does: with a mouse click delivered
// through the box's window, as the window system delivers it, so that a box
// lying under another modal window (a long work's progress window) does not
// get it. Tests of questions asked during long work use it: a recording
// stand-in cannot see such a box freeze the program.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace soratest {

/// Answers each real message box as a user does, with a mouse click on a
/// button, once nothing more can come above the box: no long-work window is
/// pending, or its window is already up. A click the box does not take (it
/// lies under another modal window) is recorded, and the box is then closed
/// from here, so that the test ends to tell it.
class RealBoxAnswer : public QObject {
public:
    /// Presses `button` on every box (Ok on a box without it).
    explicit RealBoxAnswer(QMessageBox::StandardButton button) : RealBoxAnswer(QList{button}) {}
    /// Presses the buttons in turn, one a box, the last one on every further box.
    explicit RealBoxAnswer(QList<QMessageBox::StandardButton> buttons) : m_buttons(std::move(buttons))
    {
        startTimer(5);
    }
    QStringList texts;       ///< each box's text, in order
    int longWorkAround = 0;  ///< boxes asked while a long work was running
    int unanswerable = 0;    ///< boxes a click did not answer

protected:
    void timerEvent(QTimerEvent *) override
    {
        QMessageBox *box = nullptr;
        QWidget *longWork = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("LongWorkWindow"))
                longWork = top;
            if (auto *shown = qobject_cast<QMessageBox *>(top); shown && shown->isVisible())
                box = shown;
        }
        if (!box || m_seen.contains(box))
            return;
        if (longWork && !longWork->isVisible())
            return; // its window is about to show: the user sees the box only then
        m_seen << box;
        texts << box->text();
        longWorkAround += longWork ? 1 : 0;
        const QMessageBox::StandardButton wanted = m_buttons.value(std::min(texts.size(), m_buttons.size()) - 1);
        QAbstractButton *button = box->button(box->standardButtons() & wanted ? wanted : QMessageBox::Ok);
        // Through the box's window, as the window system delivers a click:
        // a window under another modal one does not get it.
        const QPoint at = button->mapTo(box, button->rect().center());
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, at);
        if (box->isVisible()) {
            ++unanswerable;
            box->done(QMessageBox::Cancel);
        }
    }

private:
    QList<QMessageBox::StandardButton> m_buttons;
    QList<QPointer<QMessageBox>> m_seen;
};

} // namespace soratest
