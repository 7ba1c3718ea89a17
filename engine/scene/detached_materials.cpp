/*
 * Carries colours and textures between scenes by way of lists kept with a copy. On the way out,
 * MaterialGatherer swaps scene indexes for list positions; on the way in, MaterialPlacer swaps
 * positions for indexes of the destination's tables. Both remember what they have already
 * translated, so one instance must serve a whole copy for shared materials to stay shared. Since
 * the references are rewritten in place, each shape must go through a given step once only.
 */
#include "detached_materials.h"

#include "scene.h"

namespace qv {

namespace {

template <class T>
int gatherEntry(const SlotStore<T> &table, int index, std::unordered_map<int, int> &positions,
                std::vector<KeptMaterial<T>> &into)
{
    const T *value = table.get(index);
    if (!value)
        return -1;
    // The next free position is offered and kept only if the index is new: indexes 7, 3, 7 give
    // positions 0, 1, 0.
    const auto [it, added] = positions.try_emplace(index, int(into.size()));
    if (added)
        into.push_back({*value, index});
    return it->second;
}

/// The index a kept entry gets in `table`: an equal entry already there
/// when reuse is asked for (the one at the index it was copied from first),
/// else -1 (it is to be added).
template <class T>
int equalEntry(const SlotStore<T> &table, const KeptMaterial<T> &kept)
{
    // The source index is tried first so that a copy put back in its own scene keeps its entry
    // even when an equal one stands earlier. In another scene that index may hold something else,
    // hence the comparison.
    if (const T *same = table.get(kept.sourceIndex); same && sameMaterial(*same, kept.value))
        return kept.sourceIndex;
    for (int i = table.first(); i >= 0; i = table.next(i))
        if (sameMaterial(*table.get(i), kept.value))
            return i;
    return -1;
}

template <class T, class AddTo>
int placeEntry(int position, std::vector<int> &placed, const std::vector<KeptMaterial<T>> &kept,
               const SlotStore<T> &table, MaterialPlacement placement, AddTo &&addTo)
{
    if (position < 0 || position >= int(kept.size()))
        return -1;
    // A reference, so the result is remembered for later uses of this position, under AddEach too:
    // ten faces with one colour add one entry.
    int &index = placed[std::size_t(position)];
    if (index != -2)
        return index;
    const KeptMaterial<T> &entry = kept[std::size_t(position)];
    index = placement == MaterialPlacement::ReuseEqual ? equalEntry(table, entry) : -1;
    // The editable table is asked for only here, when an entry really has to be added.
    if (index < 0)
        index = addTo().add(entry.value);
    return index;
}

} // namespace

MaterialGatherer::MaterialGatherer(const Scene &source, DetachedMaterials &into)
    : m_source(source), m_into(into)
{
}

int MaterialGatherer::colour(int index)
{
    return gatherEntry(m_source.colours(), index, m_colours, m_into.colours);
}

int MaterialGatherer::texture(int index)
{
    return gatherEntry(m_source.textures(), index, m_textures, m_into.textures);
}

void MaterialGatherer::gather(Shape &shape)
{
    mapShapeMaterials(shape, [this](int i) { return colour(i); }, [this](int i) { return texture(i); });
}

bool sameMaterial(const Colour &a, const Colour &b) { return a.record == b.record && a.name == b.name; }

bool sameMaterial(const Texture &a, const Texture &b)
{
    return a.fileName == b.fileName && a.info == b.info;
}

MaterialPlacer::MaterialPlacer(Scene &dest, const DetachedMaterials &from, MaterialPlacement placement)
    : m_dest(dest), m_from(from), m_placement(placement), m_colours(from.colours.size(), -2),
      m_textures(from.textures.size(), -2)
{
}

int MaterialPlacer::colour(int position)
{
    return placeEntry(position, m_colours, m_from.colours, m_dest.colours(), m_placement,
                      [this]() -> SlotStore<Colour> & { return m_dest.editColours(); });
}

int MaterialPlacer::texture(int position)
{
    return placeEntry(position, m_textures, m_from.textures, m_dest.textures(), m_placement,
                      [this]() -> SlotStore<Texture> & { return m_dest.editTextures(); });
}

void MaterialPlacer::place(Shape &shape)
{
    mapShapeMaterials(shape, [this](int i) { return colour(i); }, [this](int i) { return texture(i); });
}

bool keptColourIs(const DetachedMaterials &kept, int position, const Scene &scene, int index)
{
    if (position < 0 || position >= int(kept.colours.size()))
        return false;
    const KeptMaterial<Colour> &c = kept.colours[size_t(position)];
    const Colour *own = scene.colours().get(index);
    // An equal colour at another index does not count, nor does the source index once its colour
    // has changed.
    return c.sourceIndex == index && own && sameMaterial(*own, c.value);
}

} // namespace qv
