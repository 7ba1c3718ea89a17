#pragma once
// Runs a drag that the program starts and answers what the drop did: the
// desktop's own drag loop (QDrag::exec) with the actions the owner offers,
// unless a test has put a drop of its own in its place.

#include <QDrag>

#include <functional>
#include <utility>

namespace sora {

class DragRunner {
public:
    using Run = std::function<Qt::DropAction(QDrag &drag)>;

    /// A drag that offers `actions`, `defaultAction` preferred.
    explicit DragRunner(Qt::DropActions actions, Qt::DropAction defaultAction = Qt::IgnoreAction)
        : m_actions(actions), m_defaultAction(defaultAction)
    {
    }

    /// From now on `run` stands for the desktop's drag loop; an empty one
    /// brings the loop back.
    DragRunner &operator=(Run run)
    {
        m_run = std::move(run);
        return *this;
    }

    Qt::DropAction operator()(QDrag &drag) const
    {
        return m_run ? m_run(drag) : drag.exec(m_actions, m_defaultAction);
    }

private:
    Qt::DropActions m_actions;
    Qt::DropAction m_defaultAction;
    Run m_run;
};

} // namespace sora
