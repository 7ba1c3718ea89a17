/*
 * Answers ray, capsule and floor queries against a scene in two stages: a tree of world boxes
 * yields the candidate parts, then the triangle tree of each candidate's group yields the exact
 * hits. Rays are carried into group space, while triangles are carried into the world for a
 * capsule. A query calls update() before it touches the tree, because the ids the tree hands back
 * are indexes into m_instances and both must come from the same build. The part filter is worked
 * out once per query and looked up for each candidate.
 */
#include "scene_picker.h"

#include "scene.h"

#include <algorithm>
#include <cmath>

namespace qv {

void ScenePicker::update(const Scene &scene)
{
    if (m_scene == &scene && m_revision == scene.revision())
        return;
    m_scene = &scene;
    m_revision = scene.revision();
    m_instances.clear();
    std::vector<InstanceBox> boxes;
    const std::vector<PartPlacement> placements = scene.placements();
    for (int i = scene.firstPart(); i >= 0; i = scene.nextPart(i)) {
        const Part *p = scene.part(i);
        const Model *m = scene.model(p->model);
        // A part whose draw type hides it for now is not drawn, so not hit either.
        const PartPlacement &placement = placements[std::size_t(i)];
        if (!m || !placement.displayed || placement.drawType == drawTypes::kHidden)
            continue;
        // The group's box, not its triangle tree: a pick makes the trees of
        // the groups its ray comes near, and no others.
        Aabb box = m->bounds();
        if (box.empty())
            continue;
        // A flat group has a box without thickness, which rounding could let a ray miss. The
        // margin grows with the diagonal: 5000 gives 0.05, and anything up to 1 gives 0.00001.
        const float pad = 1e-5f * std::max({1.0f, length(box.max - box.min)});
        box.min = box.min - Vec3{pad, pad, pad};
        box.max = box.max + Vec3{pad, pad, pad};
        const Mat4 &world = placements[std::size_t(i)].world;
        // The id is the index the instance gets on the next line, so the two pushes must stay in
        // this order. Skipped parts leave no gap.
        boxes.push_back({std::uint32_t(m_instances.size()), transformed(box, world)});
        m_instances.push_back({i, p->model, world.inverted(), world});
    }
    // Built even when no box was collected, so that no id of the previous tree outlives the
    // cleared instances.
    m_tree.build(boxes);
}

std::vector<char> ScenePicker::acceptedParts(const Scene &scene, const PickFilter &f)
{
    // Marked once per pick from the subtrees, so that a deep hierarchy does
    // not cost its depth for every candidate.
    if (f.level == 0 && f.excludePart < 0)
        return {};
    std::vector<char> accepted(std::size_t(scene.partStore().capacity()), 0);
    for (int i : scene.subtreeOrder(f.level))
        accepted[std::size_t(i)] = 1;
    // Cleared after the level is marked, so exclusion wins where the two overlap: with level 3 and
    // excluded part 5 below it, part 5's subtree ends up at 0.
    if (f.excludePart >= 0)
        for (int i : scene.subtreeOrder(f.excludePart))
            accepted[std::size_t(i)] = 0;
    return accepted;
}

bool ScenePicker::accepted(const std::vector<char> &parts, const Instance &in)
{
    // No marks at all means every part passes; with marks, an index past their end is refused.
    return parts.empty() || (in.part < int(parts.size()) && parts[std::size_t(in.part)]);
}

std::vector<SceneHit> ScenePicker::pickAll(const Scene &scene, const Vec3 &origin,
                                           const Vec3 &direction, const PickFilter &filter)
{
    std::vector<SceneHit> hits;
    const Vec3 dir = normalized(direction);
    if (length(dir) == 0)
        return hits;
    update(scene);
    const std::vector<char> parts = acceptedParts(scene, filter);
    const Ray ray{origin, dir};
    for (const InstanceCandidate &c : m_tree.candidates(ray)) {
        const Instance &in = m_instances[c.id];
        if (!accepted(parts, in))
            continue;
        const ModelGeometry &g = scene.model(in.model)->geometry();
        // The local direction is not normalised again, so t means the same in both spaces. In a
        // group scaled by 2, a hit at world distance 10 lies 5 local units away along a direction
        // of length 0.5, which is again t = 10. Hits of differently scaled parts can therefore be
        // compared.
        const Ray local{in.toLocal.transformPoint(origin), in.toLocal.transformVector(dir)};
        for (const TriangleHit &h : g.bvh.raycastAll(local)) {
            const int shape = int(g.shapeOf(h.triangle));
            if (in.model == filter.excludeModel && shape == filter.excludeShape)
                continue;
            if (h.backFacing && g.shapeBackHidden[std::size_t(shape)])
                continue;
            hits.push_back({in.part, in.model, shape, int(h.face), h.t, origin + dir * h.t});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SceneHit &a, const SceneHit &b) { return a.distance < b.distance; });
    // A ray through an edge shared by two triangles of one face meets both:
    // that is one hit.
    const auto sameHit = [](const SceneHit &a, const SceneHit &b) {
        // The tolerance is relative above distance 1: at 5000, hits up to 0.5 apart merge. Only
        // neighbours in the sorted list are compared, so the sort has to come first, and the
        // nearer hit is kept.
        return a.part == b.part && a.shape == b.shape && a.face == b.face
               && std::abs(a.distance - b.distance) <= 1e-4f * std::max(1.0f, std::abs(a.distance));
    };
    hits.erase(std::unique(hits.begin(), hits.end(), sameHit), hits.end());
    return hits;
}

std::optional<SceneHit> ScenePicker::pickNearest(const Scene &scene, const Vec3 &origin,
                                                 const Vec3 &direction, const PickFilter &filter)
{
    const Vec3 dir = normalized(direction);
    if (length(dir) == 0)
        return std::nullopt;
    update(scene);
    const std::vector<char> parts = acceptedParts(scene, filter);
    std::optional<SceneHit> best;
    const Ray ray{origin, dir};
    // The callback returns the distance beyond which hits no longer matter; a refused part hands
    // back the limit unchanged.
    m_tree.raycast(ray, std::numeric_limits<float>::infinity(), [&](const InstanceCandidate &c) {
        const float limit = best ? best->distance : std::numeric_limits<float>::infinity();
        const Instance &in = m_instances[c.id];
        if (!accepted(parts, in))
            return limit;
        const ModelGeometry &g = scene.model(in.model)->geometry();
        const Ray local{in.toLocal.transformPoint(origin), in.toLocal.transformVector(dir)};
        // A shape left out, or faces turned away that do not count: every
        // hit is looked at.
        const bool skipShape = in.model == filter.excludeModel;
        // The nearest-hit query knows nothing of the filter: with an excluded shape at 10 and a
        // wall at 12 it would answer 10, and the wall would be lost.
        if (!skipShape && !g.anyBackHidden) {
            if (auto h = g.bvh.raycastNearest(local, limit))
                best = SceneHit{in.part, in.model, int(g.shapeOf(h->triangle)), int(h->face),
                                h->t, origin + dir * h->t};
        } else {
            g.bvh.raycastAll(local, limit, [&](const TriangleHit &h) {
                const int shape = int(g.shapeOf(h.triangle));
                const bool excluded = skipShape && shape == filter.excludeShape;
                const bool unseen = h.backFacing && g.shapeBackHidden[std::size_t(shape)];
                // The limit was fixed before this traversal began, so each hit is still compared
                // with the best so far.
                if (!excluded && !unseen && (!best || h.t < best->distance))
                    best = SceneHit{in.part, in.model, shape, int(h.face), h.t, origin + dir * h.t};
                return true;
            });
        }
        return best ? best->distance : limit;
    });
    return best;
}

std::optional<SweepHit> ScenePicker::sweepCapsule(const Scene &scene, const Capsule &capsule, const Vec3 &move,
                                                  const PickFilter &filter)
{
    update(scene);
    const std::vector<char> parts = acceptedParts(scene, filter);
    const Aabb swept = sweptBox(capsule, move);
    std::optional<SweepHit> best;
    m_tree.overlapping(swept, [&](std::uint32_t id) {
        const Instance &in = m_instances[id];
        if (!accepted(parts, in))
            return true;
        // Instances may be scaled: the triangles near the sweep are carried
        // into the world, where the body is round.
        const ModelGeometry &g = scene.model(in.model)->geometry();
        // The swept box only gathers candidates; the exact test below decides. Of the filter only
        // the part fields count here: excludeShape and hidden back faces are not consulted.
        g.bvh.overlapping(transformed(swept, in.toLocal),
                          [&](std::uint32_t, const Vec3 &a, const Vec3 &b, const Vec3 &c) {
                              const auto h = sweepCapsuleTriangle(capsule, move, in.toWorld.transformPoint(a),
                                                                  in.toWorld.transformPoint(b),
                                                                  in.toWorld.transformPoint(c));
                              if (h && (!best || h->time < best->time))
                                  best = h;
                              return true;
                          });
        return true;
    });
    return best;
}

std::optional<float> ScenePicker::floorBelow(const Scene &scene, const Vec3 &from, const PickFilter &filter)
{
    // The answer is the world height of the hit, not the drop: from z = 1700 above a floor at 200
    // it is 200.
    if (const auto hit = pickNearest(scene, from, Vec3{0, 0, -1}, filter))
        return hit->point.z;
    return std::nullopt;
}

} // namespace qv
