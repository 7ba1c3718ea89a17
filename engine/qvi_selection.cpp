// The selection's handles: the live switches, the handle under a pick ray,
// and the end of a shape's editing.

#include "qvi.h"
#include "qvi_internal.h"

#include "render/selection_handles.h"

#include <algorithm>

namespace {

/// The pane a pick ray comes from: the perspective pane when it starts at the
/// current view's eye, else the orthographic pane that looks along it; -1 none.
int paneOfRay(const qv::Vec3 &originMm, const qv::Vec3 &direction)
{
    const qv::ViewRecord &view = scn().currentView;
    const float tolerance = 1e-3f * std::max(1.0f, qv::length(view.eye));
    if (qv::length(originMm - view.eye) <= tolerance)
        return qv::kPerspectivePane;
    const qv::Vec3 d = qv::normalized(direction);
    for (int pane = 0; pane < qv::kPerspectivePane; ++pane)
        if (qv::dot(d, qv::paneAxes(pane, view).forward) > 0.9999f)
            return pane;
    return -1;
}

} // namespace

int Qvi_GetHandleControlSW(int &move, int &rotate, int &size)
{
    const qv::HandleSwitches &h = eng().selection.handles;
    move = h.move;
    rotate = h.rotate;
    size = h.size;
    return 0;
}

int Qvi_GetSelection(int &part, int &model, int &shape)
{
    const qv::EngineSelection &s = eng().selection;
    part = s.part;
    model = s.model;
    shape = s.shape;
    return 0;
}

int Qvi_SelectHandle(Vector3 &origin, Vector3 &direction, int, int &kind, int &index)
{
    kind = index = -1;
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction) || qv::length(direction) == 0, -1);
    const qv::Engine &e = eng();
    if (!e.selection.handlesShown)
        return -1;
    const qv::Vec3 originMm = e.toMm(origin);
    const int pane = paneOfRay(originMm, direction);
    if (pane < 0)
        return -1;
    const qv::PaneView pv = e.paneView(pane);
    const qv::ViewRecord &view = scn().currentView;
    const auto project = [&](const qv::Vec3 &p, float &x, float &y) {
        return qv::paneProject(pane, pv, view, p, x, y);
    };
    // Where the ray meets the pane: its start in an orthographic pane, a point
    // ahead of the eye in the perspective one.
    float x = 0, y = 0;
    const qv::Vec3 aim = pane == qv::kPerspectivePane ? originMm + qv::normalized(direction) * 1000.0f : originMm;
    if (!project(aim, x, y))
        return -1;
    const qv::Vec3 sight = qv::normalized(direction);
    for (const qv::Aabb &box : qv::selectionBoxes(scn(), e.selection.part, e.selection.model, e.selection.shape)) {
        const std::vector<qv::HandleMark> marks = qv::handleMarks(box, project, sight, e.selection.handles);
        if (const qv::HandleMark *m = qv::markAt(marks, x, y)) {
            kind = int(m->kind);
            index = m->index;
            return 0;
        }
    }
    return -1;
}

int Qvi_FixShape(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    qv::EngineSelection &s = eng().selection;
    if (s.model == model && s.shape == shape)
        s.model = s.shape = -1;
    return 0;
}
