/*
 * Picks the window a message box belongs to, builds the box and runs it. newMessageBox takes its
 * owner from messageParentWidget; execMessageBox blocks until the box closes and then deletes it,
 * so the caller's pointer must not be used afterwards.
 */
#include "core/basics/message_box_owner.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace sora {

namespace {

bool keptAbove(const QWidget &window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

/// A shown top-level window kept above the others; menus and tool tips,
/// which close on their own, own nothing.
QWidget *shownWindowKeptAbove()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && keptAbove(*window) && type != Qt::Popup && type != Qt::ToolTip)
            return window;
    }
    return nullptr;
}

} // namespace

QWidget *messageParentWidget(QWidget *asking)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *above = shownWindowKeptAbove())
        return above;
    return asking;
}

QMessageBox *newMessageBox(QWidget *asking)
{
    QWidget *owner = messageParentWidget(asking);
    auto *box = new QMessageBox(owner);
    // The owner may be a child widget when it comes from `asking`; the stacking flag sits on its
    // top-level window, hence window().
    if (owner && keptAbove(*owner->window()))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

int execMessageBox(QMessageBox *box)
{
    // Becomes null when the owner destroys the box during exec(), so that the delete below does
    // nothing instead of freeing it twice.
    const QPointer<QMessageBox> guard(box);
    const int result = box->exec();
    delete guard.data();
    return result;
}

} // namespace sora
