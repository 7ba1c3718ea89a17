/*
 * Copies a part with everything below it out of a scene and rebuilds it under a parent in the same
 * or another scene. While copying, every index (parent, group, material, route entry, sensor
 * target) becomes a position in the copy's own lists, so nothing kept depends on the source's
 * numbering. Insertion creates the parts in list order, records the index each one gets, and
 * translates the positions back. Links between parts are handled in a second pass both ways,
 * because they may point to parts that come later in the list.
 */
#include "detached_subtree.h"

#include "scene.h"

#include <algorithm>
#include <utility>

namespace qv {

std::optional<DetachedSubtree> DetachedSubtree::copy(const Scene &source, int root)
{
    if (!source.part(root))
        return std::nullopt;
    DetachedSubtree out;
    out.m_sourceScene = source.id();
    MaterialGatherer materials(source, out.m_materials);
    // These three tables are indexed by the source's own group and part indexes: the list position
    // of each group, whether a part was visited, and its position.
    std::vector<int> keptGroups(std::size_t(std::max(0, source.modelStore().capacity())), -1);
    std::vector<char> seen(std::size_t(source.partStore().capacity()), 0);
    std::vector<int> positions(seen.size(), -1);
    // Depth first, children in order, each with the position of its parent.
    std::vector<std::pair<int, int>> todo{{root, -1}};
    while (!todo.empty()) {
        const auto [index, parent] = todo.back();
        todo.pop_back();
        const Part *from = source.part(index);
        // A part met twice is taken only the first time, so a damaged tree cannot make the walk
        // endless.
        if (!from || seen[std::size_t(index)])
            continue;
        seen[std::size_t(index)] = 1;
        const int position = int(out.m_parts.size());
        // Children are pushed in reverse because the stack hands back the last one first; this
        // keeps their order in m_parts.
        for (auto it = from->children.rbegin(); it != from->children.rend(); ++it)
            todo.emplace_back(*it, position);
        Part p = *from;
        p.parent = parent;
        p.children.clear();
        p.colour = materials.colour(from->colour);
        p.texture = materials.texture(from->texture);
        // A draw type above 0 names a colour, and is stored as its position plus 1 so that
        // position 0 stays apart from "follow the parent": draw type 5 whose colour lands at
        // position 0 is kept as 1.
        if (p.drawType > 0)
            p.drawType = materials.colour(p.drawType) + 1; // 0 (follow the parent) when the colour is gone
        p.model = out.keepGroup(source, from->model, keptGroups, materials);
        positions[std::size_t(index)] = position;
        out.m_parts.push_back(std::move(p));
    }
    // Has to wait until the walk is done, when every copied part has its position.
    out.keepLinksWithin(positions);
    return out;
}

void DetachedSubtree::keepLinksWithin(const std::vector<int> &positions)
{
    const auto position = [&](int index) {
        return index >= 0 && index < int(positions.size()) ? positions[std::size_t(index)] : -1;
    };
    for (Part &p : m_parts) {
        std::vector<int> route;
        // Entries that lead outside the copy are dropped; the rest keep their order.
        for (int entry : p.route)
            if (position(entry) >= 0)
                route.push_back(position(entry));
        p.route = std::move(route);
        std::vector<Sensor> sensors;
        for (Sensor sensor : p.sensors) {
            // The own-part marker is no index and passes unchanged. A sensor aimed at a part
            // outside the copy is dropped whole.
            if (sensor.target != kSensorOwnPart) {
                sensor.target = position(sensor.target);
                if (sensor.target < 0)
                    continue;
            }
            sensors.push_back(std::move(sensor));
        }
        p.sensors = std::move(sensors);
    }
}

int DetachedSubtree::keepGroup(const Scene &source, int index, std::vector<int> &kept, MaterialGatherer &materials)
{
    const Model *model = source.model(index);
    if (!model)
        return -1;
    // A reference into the caller's table, so parts that share a group in the source share one
    // kept group, and its materials are gathered just once.
    int &position = kept[std::size_t(index)];
    if (position >= 0)
        return position;
    position = int(m_groups.size());
    Group group{model->duplicate(), std::nullopt, index, model->id()};
    if (const Attribute *attribute = source.attribute(source.attributeOf(index)))
        group.attribute = *attribute;
    for (Shape &s : group.model.shapes)
        materials.gather(s);
    m_groups.push_back(std::move(group));
    return position;
}

int DetachedSubtree::placeGroup(Scene &dest, int position, const Placement &placement,
                                MaterialPlacer &materials) const
{
    const Group &group = m_groups[std::size_t(position)];
    // The source's group is reused only in the scene copied from and only while the same group is
    // still at that index; otherwise a new one is made.
    if (placement.shareSourceGroups && dest.id() == m_sourceScene) {
        const Model *source = dest.model(group.sourceIndex);
        if (source && source->id() == group.sourceId)
            return group.sourceIndex;
    }
    // Duplicated again so that the kept group retains its list positions for further insertions.
    Model copy = group.model.duplicate();
    for (Shape &s : copy.shapes)
        materials.place(s);
    const int index = dest.addModel(std::move(copy));
    if (group.attribute)
        dest.attachAttribute(index, dest.createAttribute(*group.attribute));
    return index;
}

int DetachedSubtree::insertInto(Scene &dest, int parent, const Placement &placement) const
{
    if (!dest.part(parent) || m_parts.empty())
        return -1;
    MaterialPlacer materials(dest, m_materials, placement.materials);
    std::vector<int> groups(m_groups.size(), -1);
    std::vector<int> created(m_parts.size(), -1);
    int colourZeroCopy = -1;
    for (std::size_t k = 0; k < m_parts.size(); ++k) {
        Part p = m_parts[k];
        const bool root = k == 0;
        // A parent precedes its children in m_parts, so its new index is already known here.
        p.parent = root ? parent : created[std::size_t(p.parent)];
        p.colour = materials.colour(p.colour);
        p.texture = materials.texture(p.texture);
        if (p.drawType > 0) {
            // Undoes the plus 1 of copy: a kept draw type of 1 asks for position 0.
            int colour = materials.colour(p.drawType - 1);
            if (colour == 0) {
                // No draw type can name colour 0: the parts drawn in it take one copy of it.
                if (colourZeroCopy < 0)
                    colourZeroCopy = dest.editColours().add(*dest.colours().get(0));
                colour = colourZeroCopy;
            }
            p.drawType = colour > 0 ? colour : drawTypes::kFollowParent;
        }
        if (p.model >= 0) {
            // Filled on first use, so parts that shared a group share the placed one as well.
            int &group = groups[std::size_t(p.model)];
            if (group < 0)
                group = placeGroup(dest, p.model, placement, materials);
            p.model = group;
        }
        // The requested position is for the root alone; the others are appended, and list order
        // keeps siblings in order.
        created[k] = dest.addPart(std::move(p), root ? placement.position : -1);
    }
    // Routes and sensor targets name positions in the copy (keepLinksWithin).
    for (std::size_t k = 0; k < m_parts.size(); ++k) {
        // The kept part tells whether there is anything to translate, so editPart is called only
        // for parts with links.
        const Part &kept = m_parts[k];
        if (kept.route.empty() && kept.sensors.empty())
            continue;
        Part *p = dest.editPart(created[k]);
        // The new part still holds positions here, and all of created is filled by now, so links
        // forwards and backwards both resolve.
        for (int &entry : p->route)
            entry = created[std::size_t(entry)];
        for (Sensor &sensor : p->sensors)
            if (sensor.target != kSensorOwnPart)
                sensor.target = created[std::size_t(sensor.target)];
    }
    return created[0];
}

int DetachedSubtree::colourUses(const Scene &scene, int index) const
{
    const auto is = [&](int position) { return int(keptColourIs(m_materials, position, scene, index)); };
    int uses = 0;
    // The draw type counts as a reference of its own, so a part with the same colour in both
    // places adds 2.
    for (const Part &p : m_parts)
        uses += is(p.colour) + (p.drawType >= 1 && is(p.drawType - 1));
    // Groups are counted once each, however many parts of the copy use them.
    for (const Group &g : m_groups)
        for (const Shape &s : g.model.shapes) {
            uses += is(s.colour);
            for (const FaceMaterial &f : s.faces)
                uses += is(f.colour);
        }
    return uses;
}

} // namespace qv
