/*
 * Makes one group's geometry a single time, on whichever thread claims it first: the claim is the
 * step from Waiting to Making under the mutex, and the long work runs unlocked.
 */
#include "pending_geometry.h"

namespace qv {

void PendingGeometry::make()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_state != State::Waiting)
            return;
        m_state = State::Making;
    }
    // Read without the lock: while the state is Making, no other thread touches m_shapes.
    auto geometry = makeModelGeometry(m_shapes);
    {
        std::lock_guard lock(m_mutex);
        m_geometry = std::move(geometry);
        m_state = State::Made;
        m_shapes.clear();
    }
    m_made.notify_all();
}

std::shared_ptr<const ModelGeometry> PendingGeometry::take()
{
    std::unique_lock lock(m_mutex);
    if (m_state == State::Waiting) {
        m_state = State::Making;
        lock.unlock();
        auto geometry = makeModelGeometry(m_shapes);
        lock.lock();
        m_geometry = std::move(geometry);
        m_state = State::Made;
        m_shapes.clear();
        m_made.notify_all();
    }
    m_made.wait(lock, [this] { return m_state == State::Made; });
    return m_geometry;
}

bool PendingGeometry::made()
{
    std::lock_guard lock(m_mutex);
    return m_state == State::Made;
}

} // namespace qv
