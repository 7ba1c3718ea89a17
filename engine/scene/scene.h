#pragma once
// The scene: the part hierarchy, instance groups and their shapes, and the
// tables of colours, textures, lights, registered views and walk paths. Edits go through
// the methods here so that the revision that drawing and picking caches key
// on always moves.

#include "action_player.h"
#include "attribute.h"
#include "deleted_objects.h"
#include "materials.h"
#include "model.h"
#include "part.h"
#include "revision.h"
#include "slot_store.h"
#include "walk_paths.h"

#include <QSize>
#include <cstdint>
#include <unordered_map>

namespace qv {

/// How the perspective pane's background picture is placed.
inline constexpr int kBackgroundAtOwnSize = 0; ///< at its pixel size, in the middle of the pane
inline constexpr int kBackgroundFilled = 2;    ///< covering the pane, its proportions kept

/// Where a part stands and whether it shows, worked out for every part at once.
struct PartPlacement {
    Mat4 world;             ///< as Scene::worldMatrix
    bool displayed = false; ///< as Scene::effectivelyDisplayed; false for a free slot
    int drawType = drawTypes::kNormal; ///< as Scene::effectiveDrawType
};

class Scene {
public:
    /// The name of a new scene's root part: the name the program gives the
    /// root of every document and part file it makes.
    static inline const QString RootPartName = QStringLiteral("ルート");
    /// The root name files written by earlier versions carry; read as RootPartName.
    static inline const QString OldRootPartName = QStringLiteral("root");

    Scene();

    /// Tells this scene from every other of the process (a copy of a scene
    /// is another scene): what is copied out of one can find its way back.
    std::uint64_t id() const { return m_id.value(); }

    // ---- parts
    const Part *part(int index) const { return m_parts.get(index); }
    /// Mutable access; counts as an edit.
    Part *editPart(int index);
    /// New empty child of `parent`, last among its children; -1 when the parent is bad.
    int createPart(int parent, const QString &name = {});
    /// Adds a whole part record as a child of its `parent` at `position`
    /// among the children (-1 or past the end: last); its children are
    /// dropped. Its index; -1 when the parent is bad or `model` is neither
    /// -1 nor a live group.
    int addPart(Part part, int position = -1);
    /// The part's place among its parent's children, -1 for part 0 or a bad index.
    int childPosition(int index) const;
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
    /// Transform from the part's space to the world, where the part is drawn
    /// and picked: with the poses of playing actions (shownOffset).
    Mat4 worldMatrix(int index) const;
    /// As worldMatrix from the parts' own offsets, every action left out.
    Mat4 restingWorldMatrix(int index) const;
    /// The offset the part is drawn at: its own, or with the key pose its
    /// action puts it in (composedOffset); the own offset for a bad index.
    Offset shownOffset(int index) const;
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
    /// World box of what the panes draw: the groups of the displayed parts
    /// (draw types that hide a part left out), as the renderer boxes them.
    Aabb drawnBounds() const;
    /// The part and everything below it, each parent before its children
    /// (depth first, children in order); empty for a bad index.
    std::vector<int> subtreeOrder(int index) const;

    // ---- per-part draw types (Part::drawType)
    /// The switch that lets the parts' draw types take effect; off in a new scene.
    bool partDrawTypesEnabled() const { return m_partDrawTypes; }
    /// Counts as an edit when it changes the switch.
    void setPartDrawTypesEnabled(bool on);
    /// True when a part may carry `code`: 0, -1 to -7, or the index (1 or
    /// more) of a live colour.
    bool isDrawTypeCode(int code) const;
    /// How the part is drawn: its own code, else the nearest ancestor's that
    /// is not 0, else kNormal; kNormal for every part while the switch is
    /// off and for a bad index.
    int effectiveDrawType(int index) const;

    // ---- instance groups (models)
    const Model *model(int index) const { return m_models.get(index); }
    Model *editModel(int index);
    int createModel();
    /// Adds a group; its index.
    int addModel(Model model);
    /// Detaches the group from every part and deletes it with its attribute record.
    bool deleteModel(int index);
    /// Makes `model` (or -1) the part's group.
    bool attachModel(int part, int model);
    /// The part draws no group any more. Its group stays while another part
    /// draws it, waits with deleted parts that may come back and draw it, and
    /// is deleted otherwise. False for a bad part or one without a group.
    bool divorceModel(int part);
    /// Parts that draw `model`, in index order. The answer comes from an
    /// index of all groups' parts, made again after any change of the scene,
    /// so that asking for every group costs one pass over the parts.
    std::vector<int> partsUsingModel(int model) const;
    int firstModel() const { return m_models.first(); }
    int nextModel(int index) const { return m_models.next(index); }

    // ---- attribute records of groups (attribute.h)
    // A record belongs to at most one group. It goes with its group when the
    // group is deleted for good, and waits with it while the group is a
    // deleted object that may come back. A record of no group is kept until
    // the scene goes, but no file holds it.
    const Attribute *attribute(int index) const { return m_attributes.get(index); }
    /// Mutable access; counts as an edit.
    Attribute *editAttribute(int index);
    /// A new record (texts cut to their bounds) of no group; its index.
    int createAttribute(const Attribute &attribute = {});
    /// The group's record, -1 when it has none or the group is bad.
    int attributeOf(int model) const;
    /// Makes `record` the group's record; true also when it already was.
    /// False for a bad group or record, or a record that another group
    /// (deleted ones that may come back included) holds. A record the group
    /// held before stays in the scene, of no group.
    bool attachAttribute(int model, int record);
    /// The group, alive or deleted but able to come back, that holds
    /// `record`; -1 none.
    int attributeOwner(int record) const;
    /// Takes `record` from the group that holds it and deletes it; false for
    /// a bad record.
    bool releaseAttribute(int record);
    int attributeCount() const { return m_attributes.count(); }

    // ---- shapes, addressed by group and index within the group
    const Shape *shape(int model, int index) const;
    Shape *editShape(int model, int index);
    /// New shape of the engine's default size for its type; its index or -1.
    int addShape(int model, Shape shape);
    /// Puts a shape at `index` of the group (at most its size), later shapes
    /// moving up; its index or -1 for a bad group.
    int insertShape(int model, int index, Shape shape);
    bool deleteShape(int model, int index);

    // ---- deleted objects that can come back (deleted_objects.h)
    bool hideParts(int index) { return m_deleted.hideParts(*this, index); }
    bool hideShape(int model, int index) { return m_deleted.hideShape(*this, model, index); }
    int showParts(int fallbackParent) { return m_deleted.showParts(*this, fallbackParent); }
    int showShape(int &model) { return m_deleted.showShape(*this, model); }
    int hiddenCount() const { return m_deleted.count(); }
    DeletedObjects::Kind lastHiddenKind() const { return m_deleted.lastKind(); }
    /// Forgets the deleted objects for good (the document was saved).
    void purgeHidden() { m_deleted.purge(*this); }

    // ---- tables
    using MaterialKind = qv::MaterialKind;
    /// Whatever refers to colour or texture `index` (parts, shapes, faces,
    /// deleted objects included) falls back to the default; used when the
    /// table entry goes.
    void dropMaterialReferences(MaterialKind kind, int index);
    /// Holders of the scene colours, as bits of a mask.
    enum ColourHolder { HolderScene = 1, HolderBuffer = 2, HolderDeleted = 4, HolderBackup = 8 };
    /// References to colour `index` held here: HolderScene counts live
    /// parts (colour and temporary colour) and the shapes and faces of live
    /// groups; HolderDeleted the deleted parts, their groups and the deleted
    /// shapes. The buffer and backups are the engine's (ObjectBuffer,
    /// ObjectBackups).
    int colourUses(int index, int holders) const;

    SlotStore<Colour> &editColours() { touch(); return m_colours; }
    const SlotStore<Colour> &colours() const { return m_colours; }
    SlotStore<Texture> &editTextures() { touch(); return m_textures; }
    const SlotStore<Texture> &textures() const { return m_textures; }
    SlotStore<Light> &editLights() { touch(); return m_lights; }
    const SlotStore<Light> &lights() const { return m_lights; }
    SlotStore<ViewRecord> &views() { return m_views; }
    const SlotStore<ViewRecord> &views() const { return m_views; }

    /// The walk paths (walk_paths.h). Neither drawn nor picked: editing
    /// them moves no revision.
    WalkPaths &walkPaths() { return m_walkPaths; }
    const WalkPaths &walkPaths() const { return m_walkPaths; }

    /// The current perspective view, kept with the document.
    ViewRecord currentView;
    /// Background colour of the perspective pane.
    Rgb background{0.55f, 0.7f, 0.9f};
    /// The perspective pane's background picture settings.
    struct BackgroundImage {
        int useImage = 0;  ///< 0 the plain colour, otherwise the picture
        int fitMode = 0;   ///< kBackgroundAtOwnSize or kBackgroundFilled
        QString imageName; ///< the picture's file name
        QSize imageSize{0, 0}; ///< pixel size of the picture Qvi_SetBackImage loaded last
    } backgroundImage;

    // ---- play-back of the groups' actions (action_player.h)
    const ActionPlayer &actions() const { return m_actions; }
    /// Mutable access; counts as an edit.
    ActionPlayer &editActions() { touch(); return m_actions; }
    /// Brings every playing action to clock time `time`; counts as an edit
    /// only when a pose or status changed.
    void settleActions(double time)
    {
        if (m_actions.settle(*this, time))
            touch();
    }

    /// Moves whenever anything that is drawn or picked changes.
    std::uint64_t revision() const { return m_revision; }
    void touch() { m_revision = nextRevision(); }
    /// Moves whenever a part or shape leaves the scene (delete, cut, hide),
    /// and differs from scene to scene: an index kept across a change of it
    /// may name another object.
    std::uint64_t removalStamp() const { return m_removalStamp; }
    void markRemoval() { m_removalStamp = nextRevision(); }

    /// Storage access for the document reader and writer.
    SlotStore<Part> &partStore() { touch(); return m_parts; }
    const SlotStore<Part> &partStore() const { return m_parts; }
    SlotStore<Model> &modelStore() { touch(); return m_models; }
    const SlotStore<Model> &modelStore() const { return m_models; }

private:
    friend class DeletedObjects;

    void deleteSubtree(int index);
    void insertChild(int parent, int child, int position);
    /// Per group index: bit 1 a live part uses it, bit 2 a reserved one does.
    std::vector<char> groupUsers() const;
    /// Group `model` deleted when no part uses it, reserved when only
    /// reserved parts do, kept while a live part does (`users` from groupUsers).
    void releaseModelIfUnused(int model, const std::vector<char> &users);
    /// Takes a live part (not 0) and everything below it out of use, their
    /// indexes reserved, with the groups no live part uses any more.
    bool reserveSubtree(int index);
    /// Brings a reserved part and everything below it (and their reserved
    /// groups) back under the live `parent` at `position` among its children.
    bool reviveSubtree(int index, int parent, int position);
    /// Frees every reserved part and group (and the groups' records).
    void releaseReserved();
    /// Deletes a live group for good, with its attribute record.
    void removeModel(int index);

    UniqueId m_id;

    SlotStore<Part> m_parts;
    SlotStore<Model> m_models;
    SlotStore<Attribute> m_attributes;
    SlotStore<Colour> m_colours;
    SlotStore<Texture> m_textures;
    SlotStore<Light> m_lights;
    SlotStore<ViewRecord> m_views;
    WalkPaths m_walkPaths;
    DeletedObjects m_deleted;
    ActionPlayer m_actions;
    bool m_partDrawTypes = false;
    std::uint64_t m_revision = 0;
    std::uint64_t m_removalStamp = nextRevision();

    /// The parts of each group, as they were at `revision`.
    struct GroupUsers {
        bool made = false;
        std::uint64_t revision = 0;
        std::unordered_map<int, std::vector<int>> parts;
    };
    mutable GroupUsers m_groupUsers;
};

} // namespace qv
