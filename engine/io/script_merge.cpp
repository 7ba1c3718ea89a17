#include "script_merge.h"

#include "scene/lights.h"
#include "scene/scene_merge.h"

#include <set>
#include <unordered_map>

namespace qv {

namespace {

/// Colours and textures that the script's parts, shapes and faces use.
struct UsedMaterials {
    std::set<int> colours, textures;

    explicit UsedMaterials(const Scene &scene)
    {
        scene.partStore().forEach([&](int, const Part &p) {
            colours.insert(p.colour);
            textures.insert(p.texture);
        });
        scene.modelStore().forEach([&](int, const Model &m) {
            for (const Shape &s : m.shapes) {
                colours.insert(s.colour);
                textures.insert(s.texture);
                for (const FaceMaterial &f : s.faces) {
                    colours.insert(f.colour);
                    textures.insert(f.texture);
                }
            }
        });
    }
};

} // namespace

bool mergeScript(Scene &dest, int parent, const LoadedScript &script)
{
    const Scene &src = *script.scene;
    if (!dest.part(parent))
        return false;

    // The script's part 0 comes over as a part of its own; its children then
    // move up to `parent` and it goes. The used colours and textures come
    // with the parts; the unused ones are added after them.
    // Path actions name the script's parts; the merged copy has the same
    // shape, so walking both in the same order pairs them.
    std::unordered_map<int, int> partOf{{0, parent}};
    if (!src.part(0)->children.empty()) {
        const int wrapper = mergeSubtree(dest, parent, src, 0);
        const std::vector<int> from = src.subtreeOrder(0), to = dest.subtreeOrder(wrapper);
        for (std::size_t i = 1; i < from.size() && i < to.size(); ++i)
            partOf[from[i]] = to[i];
        const std::vector<int> children = dest.part(wrapper)->children;
        for (int child : children)
            dest.setParent(child, parent);
        dest.deletePart(wrapper);
    }
    const UsedMaterials used(src);
    src.colours().forEach([&](int i, const Colour &c) {
        if (!used.colours.count(i))
            dest.editColours().add(c);
    });
    src.textures().forEach([&](int i, const Texture &t) {
        if (!used.textures.count(i))
            dest.editTextures().add(t);
    });
    src.lights().forEach([&](int, const Light &l) { dest.editLights().add(l); });
    keepLightsOnWithinLimit(dest.editLights());
    src.views().forEach([&](int, const ViewRecord &v) { dest.views().add(v); });
    if (script.viewpoint)
        dest.currentView = *script.viewpoint;
    for (int p = 0; p < src.walkPaths().count(); ++p) {
        WalkPath path = *src.walkPaths().get(p);
        std::vector<std::optional<PathAction>> actions = path.actions();
        for (std::optional<PathAction> &a : actions) {
            if (a && a->part >= 0) {
                const auto it = partOf.find(a->part);
                a->part = it == partOf.end() ? -1 : it->second;
            }
        }
        path.setActions(std::move(actions));
        if (dest.walkPaths().add(std::move(path)) < 0)
            break;
    }
    return true;
}

} // namespace qv
