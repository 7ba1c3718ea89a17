#include "geometry_worker.h"

#include "pending_geometry.h"
#include "scene.h"

#include <algorithm>

namespace qv {

void GeometryWorker::start(const Scene &scene)
{
    stop();
    std::vector<std::shared_ptr<PendingGeometry>> queue;
    for (int i = 0; i < scene.modelStore().capacity(); ++i)
        if (const Model *m = scene.model(i))
            if (auto pending = m->prepareGeometry())
                queue.push_back(std::move(pending));
    if (queue.empty())
        return;
    m_queue = std::move(queue);
    m_next = 0;
    // Leaves one core to the drawing the user waits for.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({cores - 1, 4, m_queue.size()});
    for (std::size_t t = 0; t < threads; ++t)
        m_threads.emplace_back([this] { run(); });
}

void GeometryWorker::run()
{
    for (;;) {
        std::shared_ptr<PendingGeometry> next;
        {
            std::lock_guard lock(m_mutex);
            if (m_next >= m_queue.size())
                return;
            next = std::move(m_queue[m_next++]);
        }
        // A group edited or deleted meanwhile has let go of it.
        if (next.use_count() > 1)
            next->make();
    }
}

void GeometryWorker::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_next = m_queue.size();
    }
    finish();
}

void GeometryWorker::finish()
{
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_next = 0;
}

} // namespace qv
