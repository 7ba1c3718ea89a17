/*
 * Blocks the caller in a nested event loop while a modal box is open, then turns the button
 * pressed into an Answer.
 */
#include "message_presenter.h"

#include <QApplication>
#include <QMessageBox>

namespace sora {

MessagePresenter::Answer DialogMessagePresenter::show(const QString &title, const QString &text,
                                                      Icon icon, Buttons buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    // With a single button every way of closing the box, Escape included, comes out as Ok.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // Whatever is not Yes counts as No: Escape gives No, while Enter takes the default button,
    // Yes.
    return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace sora
