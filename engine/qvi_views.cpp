// Views, pane geometry, grid and display switches.

#include "qvi.h"
#include "qvi_internal.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kCurrentViewName = QStringLiteral("現在の視点");

/// The view a kind and handle name: the current view, or a registered one.
qv::ViewRecord *viewAt(int kind, int handle)
{
    if (kind == 0)
        return handle == 0 ? &scn().currentView : nullptr;
    if (kind == 1)
        return scn().views().get(handle);
    qv::WalkPath *path = leadAt(kind);
    qv::PathKey *key = path ? path->editKey(handle) : nullptr;
    return key ? &key->view : nullptr;
}

/// The same for reading: a walk path's key times stay as worked out.
const qv::ViewRecord *constViewAt(int kind, int handle)
{
    if (kind <= 1)
        return viewAt(kind, handle);
    const qv::WalkPath *path = leadAt(kind);
    const qv::PathKey *key = path ? path->key(handle) : nullptr;
    return key ? &key->view : nullptr;
}

/// Box of what the editing level holds, in world space.
qv::Aabb levelBox()
{
    qv::Aabb box = scn().worldBounds(eng().currentLevel);
    if (box.empty())
        box = scn().worldBounds(0);
    return box;
}

} // namespace

/// A view record of the caller's numbers (eye and distance in the display
/// unit), or nothing when they do not make one that a document can carry:
/// NaN or infinite, also once in millimetres, or no direction.
std::optional<qv::ViewRecord> qv::api::viewRecordOf(const Vector3 &eye, const Vector3 &direction, float angle,
                                                    float tilt, float distance)
{
    qv::ViewRecord v;
    v.eye = eng().toMm(eye);
    v.direction = qv::normalized(direction);
    v.fieldOfView = std::clamp(angle, 1.0f, 170.0f);
    v.tilt = tilt;
    v.distance = eng().toMm(distance);
    // The caller's angle is checked itself: the clamp would make an infinity 170.
    if (!isFinite(direction) || qv::length(direction) == 0 || !std::isfinite(angle) || !qv::viewNumbersFinite(v))
        return std::nullopt;
    return v;
}

int Qvi_GetView(int kind, int handle, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                float &distance, QString &name)
{
    const qv::ViewRecord *v = constViewAt(kind, handle);
    QV_FAIL_IF(!v, -1);
    eye = eng().fromMm(v->eye);
    direction = v->direction;
    angle = v->fieldOfView;
    tilt = v->tilt;
    distance = eng().fromMm(v->distance);
    name = kind == 0 ? kCurrentViewName : v->name;
    return 0;
}

int Qvi_SetView(int kind, int handle, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                float &distance, QString &name)
{
    qv::ViewRecord *v = viewAt(kind, handle);
    QV_FAIL_IF(!v, -1);
    std::optional<qv::ViewRecord> record = viewRecordOf(eye, direction, angle, tilt, distance);
    QV_FAIL_IF(!record, -1);
    record->name = kind == 0 ? v->name : kind == 1 ? name : name.left(qv::kMaxPathNameLength);
    *v = *record;
    // A registered view is part of the document's content; the current view
    // only moves the camera (as walking does), which no cache keyed on the
    // revision depends on: the orthographic panes keep their pictures. Walk
    // path keys are neither drawn nor picked.
    if (kind == 1)
        scn().touch();
    return 0;
}

int Qvi_CreateView(Vector3 &eye, Vector3 &direction, float angle, float tilt, float distance, QString &name)
{
    std::optional<qv::ViewRecord> record = viewRecordOf(eye, direction, angle, tilt, distance);
    QV_FAIL_IF(!record, -1);
    record->name = name;
    return scn().views().add(*record);
}

int Qvi_CreateView(int kind)
{
    if (qv::WalkPath *path = leadAt(kind)) {
        qv::PathKey key{scn().currentView, 0};
        key.view.name.clear();
        QV_FAIL_IF(!path->insertKey(path->keyCount(), std::move(key)), -1);
        return path->keyCount() - 1;
    }
    QV_FAIL_IF(kind != 1, -1);
    qv::ViewRecord v = scn().currentView;
    v.name.clear();
    const int handle = scn().views().add(v);
    scn().touch();
    return handle;
}

int Qvi_SetCameraMode(int on)
{
    eng().cameraMode = on != 0 ? 1 : 0;
    return 0;
}

int Qvi_GetCameraMode() { return eng().cameraMode; }

int Qvi_SetPanning(float tilt, float turn)
{
    QV_FAIL_IF(!std::isfinite(tilt) || !std::isfinite(turn), -1);
    eng().panTilt = std::clamp(tilt, -89.0f, 89.0f);
    eng().panTurn = std::clamp(turn, -180.0f, 180.0f);
    return 0;
}

int Qvi_CheckProfile(int, int) { return 0; }

int Qvi_DeleteView(int kind, int handle)
{
    if (qv::WalkPath *path = leadAt(kind)) {
        QV_FAIL_IF(!path->removeKey(handle), -1);
        return 0;
    }
    QV_FAIL_IF(kind != 1 || !scn().views().alive(handle), -1);
    scn().views().remove(handle);
    return 0;
}

int Qvi_GetViewNameTop(int kind, QString &name)
{
    if (kind == 0) {
        name = kCurrentViewName;
        return 0;
    }
    if (kind == 2) {
        const qv::WalkPath *path = scn().walkPaths().get(0);
        eng().cursors.walkPath = path ? 2 : -1;
        if (path)
            name = path->name();
        return eng().cursors.walkPath;
    }
    QV_FAIL_IF(kind != 1, -1);
    const int i = scn().views().first();
    eng().cursors.view = i;
    if (i >= 0)
        name = scn().views().get(i)->name;
    return i;
}

int Qvi_GetViewNameNext(int kind, QString &name)
{
    if (kind == 2) {
        int &lead = eng().cursors.walkPath;
        if (lead < 0)
            return -1;
        const qv::WalkPath *path = leadAt(++lead);
        if (!path)
            return lead = -1;
        name = path->name();
        return lead;
    }
    int &cursor = eng().cursors.view;
    if (kind != 1 || cursor < 0)
        return -1;
    cursor = scn().views().next(cursor);
    if (cursor >= 0)
        name = scn().views().get(cursor)->name;
    return cursor;
}

int Qvi_ViewInitialize()
{
    qv::ViewRecord v;
    v.direction = qv::normalized(v.direction); // a unit direction, as every view set through the API
    scn().currentView = v;
    eng().orthoCentre = {};
    eng().orthoScale = 20;
    return 0;
}

int Qvi_ViewWholePerspective(int, int, float factor)
{
    qv::ViewRecord &v = scn().currentView;
    const qv::Aabb box = levelBox();
    if (!std::isfinite(factor) || factor <= 0)
        factor = 1;
    const qv::Vec3 centre = box.empty() ? qv::Vec3{} : box.center();
    // Back off along the view direction until every corner of the box lies
    // inside both the vertical and the horizontal field of view.
    const qv::PaneView pv = eng().paneView(qv::kPerspectivePane);
    const float aspect = (pv.width > 0 && pv.height > 0) ? float(pv.width) / float(pv.height) : 4.0f / 3.0f;
    const float tanV = std::tan(qv::degToRad(std::clamp(v.fieldOfView, 1.0f, 170.0f)) * 0.5f);
    const float tanH = tanV * aspect;
    const qv::PaneAxes ax = qv::paneAxes(qv::kPerspectivePane, v);
    float distance = 0;
    if (box.empty()) {
        distance = 5000.0f / tanV * factor;
    } else {
        // The whole fit shows the box's sphere with room around it; the
        // factor scales that distance, but never so far down that a corner
        // of the box leaves the pane.
        float tight = 0;
        for (int i = 0; i < 8; ++i) {
            const qv::Vec3 c{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                             (i & 4) ? box.max.z : box.min.z};
            const qv::Vec3 d = c - centre;
            const float depth = qv::dot(d, ax.forward);
            tight = std::max({tight, std::abs(qv::dot(d, ax.right)) / tanH - depth,
                              std::abs(qv::dot(d, ax.up)) / tanV - depth});
        }
        const float radius = qv::length(box.extent()) * 0.5f;
        const float sphere = radius / std::sin(std::atan(std::min(tanV, tanH)));
        distance = std::max({sphere * factor, tight, 100.0f});
    }
    // A scene too large for float arithmetic keeps the current view: a
    // non-finite eye could be neither drawn nor saved.
    const qv::Vec3 eye = centre - v.direction * distance;
    QV_FAIL_IF(!std::isfinite(distance) || !isFinite(eye), -1);
    v.eye = eye;
    v.distance = distance;
    scn().touch();
    return 0;
}

int Qvi_ViewWholeOrthogonalEx(int, float factor)
{
    const qv::Aabb box = levelBox();
    if (!std::isfinite(factor) || factor <= 0)
        factor = 1;
    if (box.empty()) {
        eng().orthoCentre = {};
        return 0;
    }
    const qv::Vec3 centre = box.center();
    const qv::Vec3 e = box.extent();
    // Panes without a size (hidden ones) do not count; with none shown a
    // pane of 400 x 300 pixels is assumed.
    float scale = 0;
    bool anyShown = false;
    for (int pane = 0; pane < 3; ++pane)
        anyShown = anyShown || (eng().paneView(pane).width > 0 && eng().paneView(pane).height > 0);
    for (int pane = 0; pane < 3; ++pane) {
        const qv::PaneView pv = eng().paneView(pane);
        if (anyShown && (pv.width <= 0 || pv.height <= 0))
            continue;
        const qv::PaneAxes ax = qv::paneAxes(pane, scn().currentView);
        const float w = std::abs(qv::dot(e, ax.right)), h = std::abs(qv::dot(e, ax.up));
        const int pw = pv.width > 0 ? pv.width : 400, ph = pv.height > 0 ? pv.height : 300;
        scale = std::max({scale, w / pw, h / ph});
    }
    // Leave a margin around the scene; a scene too large for float
    // arithmetic keeps the current centre and scale.
    const float fitted = std::max(scale * 1.2f / factor, 0.01f);
    QV_FAIL_IF(!isFinite(centre) || !isFinite(e) || !std::isfinite(fitted), -1);
    eng().orthoCentre = centre;
    eng().orthoScale = fitted;
    scn().touch();
    return 0;
}

int Qvi_ViewWholeOrthogonal(int mode) { return Qvi_ViewWholeOrthogonalEx(mode, 1.0f); }

int Qvi_GetTheCenter(Vector3 &centre)
{
    centre = eng().fromMm(eng().orthoCentre);
    return 0;
}

int Qvi_SetTheCenter(Vector3 &centre)
{
    QV_FAIL_IF(!isFinite(centre), -1);
    eng().orthoCentre = eng().toMm(centre);
    return 0;
}

int Qvi_GetUnitFactor(float &factor)
{
    factor = eng().fromMm(eng().orthoScale);
    return 0;
}

int Qvi_SetUnitFactor(float factor)
{
    QV_FAIL_IF(!std::isfinite(factor) || factor <= 0, -1);
    eng().orthoScale = eng().toMm(factor);
    return 0;
}

int Qvi_GetVirtualWindowSize(int pane, float &width, float &height)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), -1);
    const qv::PaneView pv = eng().paneView(pane);
    if (pane == qv::kPerspectivePane) {
        const qv::ViewRecord &v = scn().currentView;
        const float h = 2 * v.distance * std::tan(qv::degToRad(v.fieldOfView) * 0.5f);
        const float aspect = pv.height > 0 ? float(pv.width) / float(pv.height) : 1.0f;
        width = eng().fromMm(h * aspect);
        height = eng().fromMm(h);
        return 0;
    }
    width = eng().fromMm(pv.width * pv.scale);
    height = eng().fromMm(pv.height * pv.scale);
    return 0;
}

int Qvi_GetVirtualCoordinates(int pane, float &x, float &y, Vector3 &point)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), -1);
    QV_FAIL_IF(!std::isfinite(x) || !std::isfinite(y), -1);
    const qv::PaneView pv = eng().paneView(pane);
    if (pane == qv::kPerspectivePane) {
        point = eng().fromMm(qv::paneVirtualPoint(pane, pv, scn().currentView, x, y));
        return 0;
    }
    const qv::PaneRay r = qv::paneRay(pane, pv, scn().currentView, scn().worldBounds(0), x, y);
    point = eng().fromMm(r.origin);
    return 0;
}

int Qvi_GetPosInWindow(int pane, Vector3 &point, int &x, int &y)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), -1);
    QV_FAIL_IF(!isFinite(point), -1);
    float fx = 0, fy = 0;
    if (!qv::paneProject(pane, eng().paneView(pane), scn().currentView, eng().toMm(point), fx, fy))
        return 1;
    x = int(std::lround(std::clamp(fx, -1.0e9f, 1.0e9f)));
    y = int(std::lround(std::clamp(fy, -1.0e9f, 1.0e9f)));
    return 0;
}

int Qvi_SetClippingVolume(int w0, int h0, int w1, int h1, int w2, int h2, int w3, int h3)
{
    const int sizes[8] = {w0, h0, w1, h1, w2, h2, w3, h3};
    for (int i = 0; i < 4; ++i)
        eng().setPaneSize(i, sizes[2 * i], sizes[2 * i + 1]);
    return 0;
}

int Qvi_SetShadingMode(int mode)
{
    eng().shadingMode = mode;
    return 0;
}

int Qvi_GetShadingMode(int &mode)
{
    mode = eng().shadingMode;
    return 0;
}

int Qvi_SetTextureMode(int mode)
{
    eng().textureMode = mode;
    return 0;
}

int Qvi_GetTextureMode(int &mode)
{
    mode = eng().textureMode;
    return 0;
}

namespace {

int toBgr(const qv::Rgb &c)
{
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16);
}

qv::Rgb fromBgr(int c)
{
    return {float(c & 0xff) / 255, float((c >> 8) & 0xff) / 255, float((c >> 16) & 0xff) / 255};
}

} // namespace

/// The selector of the three orthographic panes together.
constexpr int kOrthoPanes = 4;

int Qvi_GetBackColor(int pane, int &colour)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane) && pane != kOrthoPanes, -1);
    colour = pane == qv::kPerspectivePane ? toBgr(scn().background) : eng().orthoBackColour;
    return 0;
}

int Qvi_SetBackColor(int pane, int colour)
{
    QV_FAIL_IF(pane != qv::kPerspectivePane && pane != kOrthoPanes, -1);
    if (pane == kOrthoPanes) {
        eng().orthoBackColour = colour & 0xffffff;
        return 0;
    }
    scn().background = fromBgr(colour);
    scn().touch();
    return 0;
}

int Qvi_SetGridMode(int mode)
{
    eng().gridMode = mode;
    return 0;
}

int Qvi_GetGridMode() { return eng().gridMode; }

int Qvi_SetGridInterval(float &interval)
{
    QV_FAIL_IF(!std::isfinite(interval) || interval <= 0, -1);
    eng().gridInterval = eng().toMm(interval);
    return 0;
}

int Qvi_GetGridInterval(float &interval)
{
    interval = eng().fromMm(eng().gridInterval);
    return 0;
}
