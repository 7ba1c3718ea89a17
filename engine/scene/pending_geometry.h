#pragma once
// A group's picking geometry handed to the engine's geometry worker.

#include "model.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace qv {

/// Made once, by whichever comes first: the worker (make) or the main
/// thread that needs it (take). It holds a copy of the group's shapes, whose
/// meshes are shared and never changed, so an edit of the group meanwhile
/// changes nothing here (the group drops this and makes its geometry anew).
class PendingGeometry {
public:
    explicit PendingGeometry(std::vector<Shape> shapes) : m_shapes(std::move(shapes)) {}

    /// Worker: makes the geometry unless it is made, being made or taken.
    void make();
    /// The geometry: at once when made, after the worker when it is making
    /// it, else made here (the worker then passes it by).
    std::shared_ptr<const ModelGeometry> take();
    /// The worker has made it (take() then waits for nothing).
    bool made();

private:
    enum class State { Waiting, Making, Made };
    std::mutex m_mutex;
    std::condition_variable m_made;
    State m_state = State::Waiting;
    std::vector<Shape> m_shapes;
    std::shared_ptr<const ModelGeometry> m_geometry;
};

} // namespace qv
