#pragma once
// Tells when a window is minimised and when it comes back, so that the
// modeless dialogs that belong to it can hide and show with it.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace sora {

class MinimiseWatch : public QObject {
public:
    MinimiseWatch(QWidget &window, std::function<void(bool minimised)> changed)
        : m_window(window), m_changed(std::move(changed))
    {
        window.installEventFilter(this);
    }
    ~MinimiseWatch() override { m_window.removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowStateChange)
            m_changed(m_window.isMinimized());
        return false;
    }

private:
    QWidget &m_window;
    std::function<void(bool)> m_changed;
};

} // namespace sora
