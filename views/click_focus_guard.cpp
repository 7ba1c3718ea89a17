#include "views/click_focus_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace sora {

ClickFocusGuard::ClickFocusGuard(QWidget &panel)
    : QObject(&panel)
{
    guard(panel);
}

bool ClickFocusGuard::isTextEntry(const QWidget &w)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(&w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(&w) || qobject_cast<const QAbstractSpinBox *>(&w)
           || qobject_cast<const QTextEdit *>(&w) || qobject_cast<const QPlainTextEdit *>(&w);
}

void ClickFocusGuard::guard(QWidget &w)
{
    w.installEventFilter(this);
    // A line edit inside an editable combo box is the combo's own entry.
    if (!isTextEntry(w) && !qobject_cast<QComboBox *>(w.parentWidget()))
        w.setFocusPolicy((w.focusPolicy() & Qt::TabFocus) != 0 ? Qt::TabFocus : Qt::NoFocus);
    for (QWidget *child : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        guard(*child);
}

bool ClickFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    // A control made later is fully built by its first polish, and has set
    // its own policy by then.
    if (event->type() == QEvent::ChildPolished) {
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child)
            guard(*child);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sora
