#pragma once
// The scene: the part hierarchy, instance groups and their shapes, and the
// tables of colours, textures, lights and registered views. Edits go through
// the methods here so that the revision that drawing and picking caches key
// on always moves.

#include "materials.h"
#include "model.h"
#include "part.h"
#include "revision.h"
#include "slot_store.h"

#include <cstdint>

namespace qv {

/// Where a part stands and whether it shows, worked out for every part at once.
struct PartPlacement {
    Mat4 world;             ///< as Scene::worldMatrix
    bool displayed = false; ///< as Scene::effectivelyDisplayed; false for a free slot
};

class Scene {
public:
    Scene();

    // ---- parts
    const Part *part(int index) const { return m_parts.get(index); }
    /// Mutable access; counts as an edit.
    Part *editPart(int index);
    /// New empty child of `parent`, last among its children; -1 when the parent is bad.
    int createPart(int parent, const QString &name = {});
    /// Deletes a part and its descendants (never part 0). Groups that no part
    /// uses any more are deleted with them.
    bool deletePart(int index);
    /// Moves a part under another parent; refuses cycles and part 0.
    bool setParent(int index, int newParent);
    /// True when `ancestor` is `index` or lies above it.
    bool isAncestorOrSelf(int ancestor, int index) const;
    int firstPart() const { return m_parts.first(); }
    int nextPart(int index) const { return m_parts.next(index); }
    int partCount() const { return m_parts.count(); }
    /// Transform from the part's space to the world.
    Mat4 worldMatrix(int index) const;
    /// True when the part and all its ancestors are displayed.
    bool effectivelyDisplayed(int index) const;
    /// World box of the part with everything below it; empty for a bad index.
    Aabb worldBounds(int index) const;
    /// Box of everything below the part in the part's own space (children
    /// under their offsets), before the part's own offset.
    Aabb localBounds(int index) const;
    /// The placement of every part, indexed by part index: one walk down the
    /// tree, where asking part by part would cost the depth each time.
    std::vector<PartPlacement> placements() const;
    /// The part and everything below it, each parent before its children
    /// (depth first, children in order); empty for a bad index.
    std::vector<int> subtreeOrder(int index) const;

    // ---- instance groups (models)
    const Model *model(int index) const { return m_models.get(index); }
    Model *editModel(int index);
    int createModel();
    /// Detaches the group from every part and deletes it.
    bool deleteModel(int index);
    /// Makes `model` (or -1) the part's group.
    bool attachModel(int part, int model);
    /// Parts that draw `model`, in index order.
    std::vector<int> partsUsingModel(int model) const;
    int firstModel() const { return m_models.first(); }
    int nextModel(int index) const { return m_models.next(index); }

    // ---- shapes, addressed by group and index within the group
    const Shape *shape(int model, int index) const;
    Shape *editShape(int model, int index);
    /// New shape of the engine's default size for its type; its index or -1.
    int addShape(int model, Shape shape);
    bool deleteShape(int model, int index);

    // ---- tables
    enum class MaterialKind { Colour, Texture };
    /// Whatever refers to colour or texture `index` (parts, shapes, faces)
    /// falls back to the default; used when the table entry goes.
    void dropMaterialReferences(MaterialKind kind, int index);

    SlotStore<Colour> &editColours() { touch(); return m_colours; }
    const SlotStore<Colour> &colours() const { return m_colours; }
    SlotStore<Texture> &editTextures() { touch(); return m_textures; }
    const SlotStore<Texture> &textures() const { return m_textures; }
    SlotStore<Light> &editLights() { touch(); return m_lights; }
    const SlotStore<Light> &lights() const { return m_lights; }
    SlotStore<ViewRecord> &views() { return m_views; }
    const SlotStore<ViewRecord> &views() const { return m_views; }

    /// The current perspective view, kept with the document.
    ViewRecord currentView;
    /// Background colour of the perspective pane.
    Rgb background{0.55f, 0.7f, 0.9f};

    /// Moves whenever anything that is drawn or picked changes.
    std::uint64_t revision() const { return m_revision; }
    void touch() { m_revision = nextRevision(); }

    /// Storage access for the document reader and writer.
    SlotStore<Part> &partStore() { touch(); return m_parts; }
    const SlotStore<Part> &partStore() const { return m_parts; }
    SlotStore<Model> &modelStore() { touch(); return m_models; }
    const SlotStore<Model> &modelStore() const { return m_models; }

private:
    void deleteSubtree(int index);

    SlotStore<Part> m_parts;
    SlotStore<Model> m_models;
    SlotStore<Colour> m_colours;
    SlotStore<Texture> m_textures;
    SlotStore<Light> m_lights;
    SlotStore<ViewRecord> m_views;
    std::uint64_t m_revision = 0;
};

} // namespace qv
