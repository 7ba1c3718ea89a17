/*
 * Keeps a tree of parts that draw shared groups of shapes, and the attribute records tied to those
 * groups. A part stores its parent and its children, and the two sides must agree, so moves and
 * removals change both. What is taken out is either freed or held as reserved, able to come back
 * under its old index; removing parts also settles what becomes of the groups they drew. Edits of
 * live objects take a new revision number, which makes cached answers stale. Questions about the
 * tree climb the parent links or walk the list from subtreeOrder.
 */
#include "scene.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace qv {

// The first number handed out is 2, so 0, which m_revision starts from, is not among them. The
// atomic counter keeps two threads from getting the same number.
std::uint64_t nextRevision()
{
    static std::atomic<std::uint64_t> counter{1};
    return ++counter;
}

Scene::Scene()
{
    // The root has to be added before any other part: the methods here take index 0 for the root
    // and refuse to delete, move or reserve it.
    Part root;
    root.name = RootPartName;
    m_parts.add(std::move(root));
    touch();
}

// The revision moves before the caller writes. A pointer that is kept and written to after a cache
// was made again goes unnoticed, so ask anew for each round of edits.
Part *Scene::editPart(int index)
{
    Part *p = m_parts.get(index);
    if (p)
        touch();
    return p;
}

int Scene::createPart(int parent, const QString &name)
{
    Part p;
    p.name = name;
    p.parent = parent;
    return addPart(std::move(p));
}

int Scene::addPart(Part part, int position)
{
    if (!m_parts.alive(part.parent) || (part.model != -1 && !m_models.alive(part.model)))
        return -1;
    // The list would name indexes that belong to wherever the record came from, not to children of
    // the new part.
    part.children.clear();
    // Read before the move below, which gives the record away.
    const int parent = part.parent;
    const int index = m_parts.add(std::move(part));
    insertChild(parent, index, position);
    touch();
    return index;
}

// The parent must be alive, as it is not checked here. With children {4, 7}, child 9 at position 1
// gives {4, 9, 7}; at -1, or at 2 and beyond, {4, 7, 9}. The child's own parent field is left to
// the caller.
void Scene::insertChild(int parent, int child, int position)
{
    std::vector<int> &c = m_parts.get(parent)->children;
    const bool last = position < 0 || position >= int(c.size());
    c.insert(last ? c.end() : c.begin() + position, child);
}

int Scene::childPosition(int index) const
{
    const Part *p = m_parts.get(index);
    const Part *parent = p ? m_parts.get(p->parent) : nullptr;
    if (!parent)
        return -1;
    const auto it = std::find(parent->children.begin(), parent->children.end(), index);
    return it == parent->children.end() ? -1 : int(it - parent->children.begin());
}

namespace {

/// The part `index` and everything below it, each parent before its
/// children, as `get` (index to part or null) finds them.
template <class Get>
std::vector<int> walkDown(int index, int capacity, Get &&get)
{
    std::vector<int> order;
    std::vector<int> todo{index};
    // One mark per slot: a child link that repeats or leads back up can neither list a part twice
    // nor keep the loop running.
    std::vector<char> seen(std::size_t(std::max(0, capacity)), 0);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const Part *p = get(i);
        if (!p || seen[std::size_t(i)])
            continue;
        seen[std::size_t(i)] = 1;
        order.push_back(i);
        // The stack gives back its last entry first, so children are pushed in reverse to come out
        // in order. If 1 has children 2 and 3, and 2 has child 4, the result is 1, 2, 4, 3.
        for (auto c = p->children.rbegin(); c != p->children.rend(); ++c)
            todo.push_back(*c);
    }
    return order;
}

} // namespace

std::vector<int> Scene::subtreeOrder(int index) const
{
    return walkDown(index, m_parts.capacity(), [this](int i) { return m_parts.get(i); });
}

// The values are masks: 1 for live users only, 2 for reserved ones only, 3 for both, 0 for none.
// One pass over the parts answers for every group at once.
std::vector<char> Scene::groupUsers() const
{
    std::vector<char> users(std::size_t(std::max(0, m_models.capacity())), 0);
    const auto mark = [&](char bit) {
        return [&users, bit](int, const Part &p) {
            if (p.model >= 0 && p.model < int(users.size()))
                users[std::size_t(p.model)] |= bit;
        };
    };
    m_parts.forEach(mark(1));
    m_parts.forEachReserved(mark(2));
    return users;
}

void Scene::deleteSubtree(int index)
{
    // Without recursion, and the groups left unused found in one pass, so
    // that a deep or wide subtree costs no more than its size.
    std::vector<int> models;
    // The whole order is worked out before the first removal, since the walk needs the child lists
    // of parts that are about to go.
    for (int i : subtreeOrder(index)) {
        if (const int model = m_parts.get(i)->model; model >= 0)
            models.push_back(model);
        m_parts.remove(i);
    }
    if (models.empty())
        return;
    // Counted only now, when the deleted parts are gone and no longer count as users. If parts 4
    // and 5 went and both drew group 2, the group still stays when a live part 7 draws it.
    const std::vector<char> users = groupUsers();
    for (int model : models)
        releaseModelIfUnused(model, users);
}

void Scene::releaseModelIfUnused(int model, const std::vector<char> &users)
{
    // A group only deleted parts that may come back use waits with them.
    const char used = model < int(users.size()) ? users[std::size_t(model)] : 0;
    if (used & 1)
        return;
    if (used & 2)
        m_models.reserve(model);
    else
        removeModel(model);
}

bool Scene::reserveSubtree(int index)
{
    if (index == 0 || !m_parts.alive(index))
        return false;
    // Only the top part is unlinked. The links further down stay as they are, because
    // reviveSubtree walks them to find what to bring back.
    if (Part *parent = m_parts.get(m_parts.get(index)->parent)) {
        auto &c = parent->children;
        c.erase(std::remove(c.begin(), c.end(), index), c.end());
    }
    std::vector<int> models;
    for (int i : subtreeOrder(index)) {
        if (const int model = m_parts.get(i)->model; model >= 0)
            models.push_back(model);
        m_parts.reserve(i);
    }
    // The parts are reserved by now, so bit 1 is left only for groups that a live part outside the
    // subtree draws; those stay in use.
    const std::vector<char> users = groupUsers();
    for (int model : models)
        if (model < int(users.size()) && !(users[std::size_t(model)] & 1))
            m_models.reserve(model);
    touch();
    return true;
}

bool Scene::reviveSubtree(int index, int parent, int position)
{
    if (!m_parts.reserved(index) || !m_parts.alive(parent))
        return false;
    // Collected in full before anything is revived: the walk sees reserved parts only, and a
    // revived part would no longer be found.
    const std::vector<int> order
        = walkDown(index, m_parts.capacity(), [this](int i) { return m_parts.getReserved(i); });
    for (int i : order) {
        m_parts.revive(i);
        m_models.revive(m_parts.get(i)->model);
    }
    // The top part still names the parent it was taken from, which may be gone or differ from the
    // one asked for.
    m_parts.get(index)->parent = parent;
    insertChild(parent, index, position);
    touch();
    return true;
}

// No new revision is needed, as reserved parts and groups are not drawn.
void Scene::releaseReserved()
{
    m_parts.releaseReserved();
    // The records have to go first, since their indexes are read from the groups that the next
    // line frees.
    m_models.forEachReserved([this](int, const Model &m) { m_attributes.remove(m.attribute); });
    m_models.releaseReserved();
}

void Scene::removeModel(int index)
{
    if (const Model *m = m_models.get(index))
        m_attributes.remove(m->attribute);
    m_models.remove(index);
}

bool Scene::deletePart(int index)
{
    if (index == 0 || !m_parts.alive(index))
        return false;
    // The surviving parent must lose its link here, because deleteSubtree only works on the part
    // and what lies below it.
    if (Part *parent = m_parts.get(m_parts.get(index)->parent)) {
        auto &c = parent->children;
        c.erase(std::remove(c.begin(), c.end(), index), c.end());
    }
    deleteSubtree(index);
    touch();
    return true;
}

bool Scene::isAncestorOrSelf(int ancestor, int index) const
{
    // A negative parent ends the climb. The guard ends it too, after at most capacity + 1 steps,
    // should the parent links form a ring.
    for (int i = index, guard = 0; i >= 0 && guard <= m_parts.capacity(); ++guard) {
        if (i == ancestor)
            return true;
        const Part *p = m_parts.get(i);
        if (!p)
            return false;
        i = p->parent;
    }
    return false;
}

bool Scene::setParent(int index, int newParent)
{
    // The ancestor test refuses a move into the part's own subtree: with 5 below 2, moving 2 under
    // 5 climbs from 5 and meets 2. Such a move would cut both off from the root.
    if (index == 0 || !m_parts.alive(index) || !m_parts.alive(newParent)
        || isAncestorOrSelf(index, newParent))
        return false;
    Part *p = m_parts.get(index);
    if (Part *old = m_parts.get(p->parent)) {
        auto &c = old->children;
        c.erase(std::remove(c.begin(), c.end(), index), c.end());
    }
    p->parent = newParent;
    // The part becomes the last child, even when the new parent is the old one. Its offset is not
    // adjusted, so under another parent it may stand elsewhere in the world.
    m_parts.get(newParent)->children.push_back(index);
    touch();
    return true;
}

Offset Scene::shownOffset(int index) const
{
    const Part *p = m_parts.get(index);
    if (!p)
        return {};
    // The id goes along with the index, because an index alone does not tell a part from another
    // that later took its slot.
    const Offset *pose = m_actions.empty() ? nullptr : m_actions.pose(index, p->id.value());
    return pose ? composedOffset(p->offset, *pose) : p->offset;
}

Mat4 Scene::worldMatrix(int index) const
{
    Mat4 m;
    for (int i = index, guard = 0; i >= 0 && guard <= m_parts.capacity(); ++guard) {
        const Part *p = m_parts.get(i);
        if (!p)
            break;
        // Each ancestor is multiplied on the left, so a point passes through the part's own offset
        // first. For part 3 under 1 under 0 the result is M0 * M1 * M3.
        m = shownOffset(i).matrix() * m;
        i = p->parent;
    }
    return m;
}

Mat4 Scene::restingWorldMatrix(int index) const
{
    Mat4 m;
    for (int i = index, guard = 0; i >= 0 && guard <= m_parts.capacity(); ++guard) {
        const Part *p = m_parts.get(i);
        if (!p)
            break;
        m = p->offset.matrix() * m;
        i = p->parent;
    }
    return m;
}

bool Scene::effectivelyDisplayed(int index) const
{
    for (int i = index, guard = 0; i >= 0 && guard <= m_parts.capacity(); ++guard) {
        const Part *p = m_parts.get(i);
        if (!p)
            return false;
        if (!p->displayed)
            return false;
        i = p->parent;
    }
    return true;
}

Aabb Scene::localBounds(int index) const
{
    // Parents come before their children in the order, so walking it
    // backwards finishes every child's box before its parent needs it.
    const std::vector<int> order = subtreeOrder(index);
    std::vector<Aabb> boxes(order.size());
    // Maps a part index to its place in the order, so that a child finds its parent's box without
    // a search.
    std::vector<int> position(std::size_t(std::max(0, m_parts.capacity())), -1);
    for (std::size_t k = 0; k < order.size(); ++k)
        position[std::size_t(order[k])] = int(k);
    for (std::size_t k = order.size(); k-- > 0;) {
        const Part *p = m_parts.get(order[k]);
        if (const Model *m = m_models.get(p->model))
            boxes[k].add(m->bounds());
        // The part asked about comes last in this backward walk. Its box stays in its own space,
        // and its parent lies outside the order.
        if (k == 0)
            break;
        const int parent = position[std::size_t(p->parent)];
        if (parent >= 0)
            boxes[std::size_t(parent)].add(transformed(boxes[k], p->offset.matrix()));
    }
    return boxes.empty() ? Aabb{} : boxes[0];
}

std::vector<PartPlacement> Scene::placements() const
{
    std::vector<PartPlacement> out(std::size_t(std::max(0, m_parts.capacity())));
    // The order puts a parent's entry before those of its children, so each part needs just one
    // multiplication. Slots the walk does not reach keep the defaults and count as not displayed.
    for (int i : subtreeOrder(0)) {
        const Part *p = m_parts.get(i);
        const PartPlacement *parent = i == 0 ? nullptr : &out[std::size_t(p->parent)];
        PartPlacement &pl = out[std::size_t(i)];
        const Mat4 local = shownOffset(i).matrix();
        pl.world = parent ? parent->world * local : local;
        pl.displayed = p->displayed && (!parent || parent->displayed);
        // While the switch is off, each part takes the parent's value, and the root's kNormal
        // reaches them all.
        if (m_partDrawTypes && p->drawType != drawTypes::kFollowParent)
            pl.drawType = p->drawType;
        else if (parent)
            pl.drawType = parent->drawType;
    }
    return out;
}

void Scene::setPartDrawTypesEnabled(bool on)
{
    if (on == m_partDrawTypes)
        return;
    m_partDrawTypes = on;
    touch();
}

bool Scene::isDrawTypeCode(int code) const
{
    // Colour 0 cannot be named this way, because code 0 already means following the parent.
    return drawTypes::isMode(code) || (code > 0 && m_colours.alive(code));
}

int Scene::effectiveDrawType(int index) const
{
    if (!m_partDrawTypes)
        return drawTypes::kNormal;
    // The walk up is bounded by the part count, whatever the links say.
    for (int steps = m_parts.count(); steps >= 0; --steps) {
        const Part *p = m_parts.get(index);
        if (!p)
            break;
        if (p->drawType != drawTypes::kFollowParent)
            return p->drawType;
        index = p->parent;
    }
    return drawTypes::kNormal;
}

Aabb Scene::worldBounds(int index) const
{
    const Part *p = m_parts.get(index);
    if (!p)
        return {};
    // localBounds leaves out the part's own offset and worldMatrix includes it, so it is applied
    // once.
    return transformed(localBounds(index), worldMatrix(index));
}

Aabb Scene::drawnBounds() const
{
    Aabb box;
    const std::vector<PartPlacement> all = placements();
    // Each part adds only its own group's box, since its children get their own turn. A hidden
    // part thus does not take down a child whose draw type shows it again.
    for (int p = firstPart(); p >= 0; p = nextPart(p)) {
        const PartPlacement &placement = all[std::size_t(p)];
        const Model *m = model(part(p)->model);
        if (!m || !placement.displayed || placement.drawType == drawTypes::kHidden)
            continue;
        const Aabb own = m->bounds();
        if (!own.empty())
            box.add(transformed(own, placement.world));
    }
    return box;
}

Model *Scene::editModel(int index)
{
    Model *m = m_models.get(index);
    if (m) {
        // Done before the caller writes, with the same rule as for editPart: fetch the group again
        // for each round of edits.
        m->invalidate();
        touch();
    }
    return m;
}

int Scene::createModel() { return addModel(Model{}); }

int Scene::addModel(Model model)
{
    touch();
    return m_models.add(std::move(model));
}

bool Scene::deleteModel(int index)
{
    if (!m_models.alive(index))
        return false;
    const auto detach = [index](int, Part &p) {
        if (p.model == index)
            p.model = -1;
    };
    // Reserved parts are detached too; otherwise one that comes back could point at a freed index
    // or at another group that took it.
    m_parts.forEach(detach);
    m_parts.forEachReserved(detach);
    removeModel(index);
    touch();
    return true;
}

Attribute *Scene::editAttribute(int index)
{
    Attribute *a = m_attributes.get(index);
    if (a)
        touch();
    return a;
}

int Scene::createAttribute(const Attribute &attribute)
{
    touch();
    return m_attributes.add(attribute.normalised());
}

int Scene::attributeOf(int model) const
{
    const Model *m = m_models.get(model);
    return m && m_attributes.alive(m->attribute) ? m->attribute : -1;
}

int Scene::attributeOwner(int record) const
{
    if (!m_attributes.alive(record))
        return -1;
    int owner = -1;
    const auto find = [&](int i, const Model &m) {
        // The first match is kept, and live groups are searched before reserved ones.
        if (m.attribute == record && owner < 0)
            owner = i;
    };
    m_models.forEach(find);
    m_models.forEachReserved(find);
    return owner;
}

bool Scene::attachAttribute(int model, int record)
{
    if (!m_models.alive(model) || !m_attributes.alive(record))
        return false;
    const int owner = attributeOwner(record);
    // Already attached: nothing changes, so the revision stays as it is.
    if (owner == model)
        return true;
    if (owner >= 0)
        return false;
    m_models.get(model)->attribute = record;
    touch();
    return true;
}

bool Scene::releaseAttribute(int record)
{
    if (!m_attributes.alive(record))
        return false;
    // The owner must be looked up while the record is alive, as attributeOwner answers -1 for a
    // dead one. It may be a reserved group, hence the two ways to reach it.
    const int owner = attributeOwner(record);
    if (Model *m = m_models.alive(owner) ? m_models.get(owner) : m_models.getReserved(owner))
        m->attribute = -1;
    m_attributes.remove(record);
    touch();
    return true;
}

bool Scene::attachModel(int part, int model)
{
    Part *p = m_parts.get(part);
    if (!p || (model != -1 && !m_models.alive(model)))
        return false;
    // The group drawn before is left in the scene even if no part uses it now, unlike in
    // divorceModel.
    p->model = model;
    touch();
    return true;
}

bool Scene::divorceModel(int part)
{
    Part *p = m_parts.get(part);
    if (!p || p->model < 0)
        return false;
    // Cleared before groupUsers runs, so that this part does not count as a user of the group it
    // gives up.
    const int model = std::exchange(p->model, -1);
    touch();
    releaseModelIfUnused(model, groupUsers());
    return true;
}

std::vector<int> Scene::partsUsingModel(int model) const
{
    // This const method rewrites the shared cache when the revision has moved, so calls on one
    // scene must not overlap between threads.
    if (!m_groupUsers.made || m_groupUsers.revision != m_revision) {
        m_groupUsers.parts.clear();
        m_parts.forEach([this](int i, const Part &p) {
            if (p.model >= 0)
                m_groupUsers.parts[p.model].push_back(i);
        });
        m_groupUsers.made = true;
        m_groupUsers.revision = m_revision;
    }
    const auto users = m_groupUsers.parts.find(model);
    return users == m_groupUsers.parts.end() ? std::vector<int>{} : users->second;
}

const Shape *Scene::shape(int model, int index) const
{
    const Model *m = m_models.get(model);
    if (!m || index < 0 || index >= int(m->shapes.size()))
        return nullptr;
    return &m->shapes[index];
}

// The pointer leads into the group's vector, so adding, inserting or deleting a shape there can
// make it invalid. A bad index leaves the revision alone.
Shape *Scene::editShape(int model, int index)
{
    Model *m = m_models.get(model);
    if (!m || index < 0 || index >= int(m->shapes.size()))
        return nullptr;
    m->invalidate();
    touch();
    return &m->shapes[index];
}

int Scene::addShape(int model, Shape shape)
{
    Model *m = editModel(model);
    if (!m)
        return -1;
    m->shapes.push_back(std::move(shape));
    return int(m->shapes.size()) - 1;
}

int Scene::insertShape(int model, int index, Shape shape)
{
    Model *m = editModel(model);
    if (!m)
        return -1;
    // With 3 shapes, index 9 becomes 3 and appends, while -1 becomes 0 and puts the shape first.
    index = std::clamp(index, 0, int(m->shapes.size()));
    m->shapes.insert(m->shapes.begin() + index, std::move(shape));
    return index;
}

bool Scene::deleteShape(int model, int index)
{
    // Checked before editModel, so that a bad index neither invalidates the group nor moves the
    // revision.
    if (!shape(model, index))
        return false;
    Model *m = editModel(model);
    m->shapes.erase(m->shapes.begin() + index);
    return true;
}

void Scene::dropMaterialReferences(MaterialKind kind, int index)
{
    const auto drop = [&](int &colour, int &texture) {
        return dropMaterialReference(kind, index, colour, texture);
    };
    const auto dropInPart = [&](int, Part &p) {
        drop(p.colour, p.texture);
        // A temporary colour that goes leaves the part following its parent.
        if (kind == MaterialKind::Colour && p.drawType == index)
            p.drawType = drawTypes::kFollowParent;
    };
    const auto dropInModel = [&](int, Model &m) {
        bool changed = false;
        for (Shape &s : m.shapes) {
            // The |= form runs drop every time. A short-circuiting || would skip the remaining
            // shapes and faces after the first change.
            changed |= drop(s.colour, s.texture);
            for (FaceMaterial &f : s.faces)
                changed |= drop(f.colour, f.texture);
        }
        if (changed)
            m.invalidate();
    };
    // Reserved parts and groups and the separately kept deleted objects are covered too, or they
    // would come back naming a table entry that is gone.
    m_parts.forEach(dropInPart);
    m_parts.forEachReserved(dropInPart);
    m_models.forEach(dropInModel);
    m_models.forEachReserved(dropInModel);
    m_deleted.dropMaterialReferences(kind, index);
    touch();
}

int Scene::colourUses(int index, int holders) const
{
    if (index < 0)
        return 0;
    int uses = 0;
    const auto inPart = [&](int, const Part &p) {
        // A part can count twice: with colour 3 and temporary colour 3 it adds 2. Index 0 is left
        // out of the second test, because draw type 0 is not a colour.
        uses += (p.colour == index) + (index >= 1 && p.drawType == index);
    };
    const auto inModel = [&](int, const Model &m) {
        for (const Shape &s : m.shapes)
            uses += shapeColourUses(s, index);
    };
    // The bits add up: HolderScene | HolderDeleted sums both blocks, and the other two bits add
    // nothing here.
    if (holders & HolderScene) {
        m_parts.forEach(inPart);
        m_models.forEach(inModel);
    }
    if (holders & HolderDeleted) {
        m_parts.forEachReserved(inPart);
        m_models.forEachReserved(inModel);
        uses += m_deleted.colourUses(index);
    }
    return uses;
}

} // namespace qv
