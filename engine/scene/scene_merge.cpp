#include "scene_merge.h"

#include <unordered_map>

namespace qv {

namespace {

/// Copies entries of a table on first reference and remembers where they went.
template <class T>
class TableCopier {
public:
    TableCopier(const SlotStore<T> &src) : m_src(src) {}

    /// The destination index for a source reference, -1 for none or a dead one.
    int operator()(int srcIndex)
    {
        const T *value = m_src.get(srcIndex);
        if (!value)
            return -1;
        auto [it, inserted] = m_map.try_emplace(srcIndex, int(m_pending.size()));
        if (inserted)
            m_pending.push_back(*value);
        return it->second; // position in m_pending until commit() resolves it
    }
    /// Adds the collected entries to `dest`; gives their indexes by position.
    std::vector<int> commit(SlotStore<T> &dest)
    {
        std::vector<int> out;
        out.reserve(m_pending.size());
        for (T &v : m_pending)
            out.push_back(dest.add(std::move(v)));
        return out;
    }

private:
    const SlotStore<T> &m_src;
    std::unordered_map<int, int> m_map;
    std::vector<T> m_pending;
};

} // namespace

int mergeSubtree(Scene &dest, int destParent, const Scene &src, int srcRoot)
{
    if (!dest.part(destParent) || !src.part(srcRoot))
        return -1;

    // Gather everything from src first: src may be dest, which is about to change.
    std::vector<int> order; // parent before child
    std::vector<int> parentPos; // position of the parent in `order`, -1 for the root
    {
        std::vector<char> seen(std::size_t(src.partStore().capacity()), 0);
        std::vector<std::pair<int, int>> stack{{srcRoot, -1}};
        while (!stack.empty()) {
            const auto [index, parent] = stack.back();
            stack.pop_back();
            const Part *p = src.part(index);
            if (!p || seen[std::size_t(index)])
                continue;
            seen[std::size_t(index)] = 1;
            const int pos = int(order.size());
            order.push_back(index);
            parentPos.push_back(parent);
            for (auto it = p->children.rbegin(); it != p->children.rend(); ++it)
                stack.emplace_back(*it, pos);
        }
    }

    TableCopier<Colour> colours(src.colours());
    TableCopier<Texture> textures(src.textures());
    std::vector<Part> parts;
    parts.reserve(order.size());
    std::unordered_map<int, int> modelPos; // src model -> position in `models`
    std::vector<Model> models;
    for (int index : order) {
        Part p = *src.part(index);
        p.children.clear();
        p.colour = colours(p.colour);
        p.texture = textures(p.texture);
        if (const Model *m = src.model(p.model)) {
            auto [it, inserted] = modelPos.try_emplace(p.model, int(models.size()));
            if (inserted) {
                Model copy;
                copy.name = m->name;
                copy.shapes = m->shapes;
                for (Shape &s : copy.shapes) {
                    s.colour = colours(s.colour);
                    s.texture = textures(s.texture);
                    for (FaceMaterial &f : s.faces) {
                        f.colour = colours(f.colour);
                        f.texture = textures(f.texture);
                    }
                }
                models.push_back(std::move(copy));
            }
            p.model = it->second;
        } else {
            p.model = -1;
        }
        parts.push_back(std::move(p));
    }

    // Now resolve the positions to the indexes the copies get in dest.
    const std::vector<int> colourIndex = colours.commit(dest.editColours());
    const std::vector<int> textureIndex = textures.commit(dest.editTextures());
    auto resolve = [](const std::vector<int> &table, int pos) { return pos < 0 ? -1 : table[std::size_t(pos)]; };
    std::vector<int> modelIndex;
    modelIndex.reserve(models.size());
    for (Model &m : models) {
        for (Shape &s : m.shapes) {
            s.colour = resolve(colourIndex, s.colour);
            s.texture = resolve(textureIndex, s.texture);
            for (FaceMaterial &f : s.faces) {
                f.colour = resolve(colourIndex, f.colour);
                f.texture = resolve(textureIndex, f.texture);
            }
        }
        const int mi = dest.createModel();
        Model *dm = dest.editModel(mi);
        dm->name = std::move(m.name);
        dm->shapes = std::move(m.shapes);
        modelIndex.push_back(mi);
    }

    std::vector<int> created(parts.size(), -1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int parent = parentPos[i] < 0 ? destParent : created[std::size_t(parentPos[i])];
        const int index = dest.createPart(parent);
        Part *p = dest.editPart(index);
        Part &from = parts[i];
        p->name = std::move(from.name);
        p->model = from.model < 0 ? -1 : modelIndex[std::size_t(from.model)];
        p->offset = from.offset;
        p->displayed = from.displayed;
        p->dispMode = from.dispMode;
        p->wizardId = from.wizardId;
        p->colour = resolve(colourIndex, from.colour);
        p->texture = resolve(textureIndex, from.texture);
        p->handles = from.handles;
        created[i] = index;
    }
    return created.empty() ? -1 : created[0];
}

} // namespace qv
