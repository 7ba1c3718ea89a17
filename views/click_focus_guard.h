#pragma once
// Keeps the controls of a panel from taking the keyboard focus by a click, so
// that keys held for the panes (the walk keys) go on reaching them. Text
// entries keep their own policy: the user types there. The controls the panel
// has now and those added later (run-time controls) are covered alike.

#include <QObject>

class QWidget;

namespace sora {

class ClickFocusGuard : public QObject {
public:
    /// Watches `panel` (not owned; the guard is its child and goes with it).
    explicit ClickFocusGuard(QWidget &panel);

    /// True for a control that keeps its focus policy: a text entry.
    static bool isTextEntry(const QWidget &w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// `w` and everything below it: the click no longer gives a control the focus.
    void guard(QWidget &w);
};

} // namespace sora
