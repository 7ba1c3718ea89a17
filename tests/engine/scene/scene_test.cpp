/*
 * Exercises a tree of parts, the groups of shapes those parts draw, and the bounds, picking and
 * identity worked out from both. Parts and groups are addressed by index: a group is made on its
 * own, attached to one or more parts, and placed by the offsets of the part and its parents, so a
 * test edits one side and reads the outcome through the other. Several tests ask a question,
 * change the scene and ask again, because users, boxes and meshes have to follow edits. The tests
 * on Shape and Model alone need no Scene.
 */
#include "scene/scene.h"
#include "scene/scene_picker.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

void expectNear(const Vec3 &a, const Vec3 &b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Makes a part below `parent` with a group of its own holding one cuboid, which is therefore shape
// 0 of s.part(p)->model. The box is centred on the shape's origin, so the default size spans -500
// to 500 on each axis.
int cuboidPart(Scene &s, int parent, const Offset &partOffset, const Vec3 &shapeSize = {1000, 1000, 1000})
{
    const int p = s.createPart(parent);
    s.editPart(p)->offset = partOffset;
    const int m = s.createModel();
    s.attachModel(p, m);
    Shape shape(ShapeType::Cuboid);
    shape.offset.size = shapeSize;
    s.addShape(m, shape);
    return p;
}

} // namespace

TEST(Scene, StartsWithTheWholeScenePartOnly)
{
    // Part 0 is the root: it has no parent and no group, both written as -1, and deletePart()
    // refuses it. The other tests rely on it as the parent to build under.
    Scene s;
    EXPECT_EQ(s.partCount(), 1);
    ASSERT_NE(s.part(0), nullptr);
    EXPECT_EQ(s.part(0)->parent, -1);
    EXPECT_EQ(s.part(0)->model, -1);
    EXPECT_FALSE(s.deletePart(0));
}

TEST(Scene, DeletingAPartDeletesItsSubtreeAndGroupsNoOneElseUses)
{
    // The tree is 0 > a > b > c, with `other` beside a. Group `shared` is drawn by b and by
    // `other`, group `own` by c alone, so deleting a removes both users of interest but leaves
    // `shared` one.
    Scene s;
    const int a = s.createPart(0);
    const int b = s.createPart(a);
    const int c = s.createPart(b);
    const int shared = s.createModel();
    const int own = s.createModel();
    s.attachModel(b, shared);
    s.attachModel(c, own);
    const int other = s.createPart(0);
    s.attachModel(other, shared);

    EXPECT_TRUE(s.deletePart(a));
    EXPECT_EQ(s.part(a), nullptr);
    EXPECT_EQ(s.part(b), nullptr);
    EXPECT_EQ(s.part(c), nullptr);
    EXPECT_EQ(s.model(own), nullptr) << "a group no part uses any more goes with its part";
    EXPECT_NE(s.model(shared), nullptr) << "a group another part still draws stays";
    // Comparing the whole list shows that a was taken out of its parent's children and that its
    // sibling was left in.
    EXPECT_EQ(s.part(0)->children, std::vector<int>{other});
}

TEST(Scene, SharedGroupEditShowsInEveryPartThatDrawsIt)
{
    Scene s;
    const int a = cuboidPart(s, 0, {{0, 0, 0}, {}, {1, 1, 1}});
    const int b = s.createPart(0);
    // Only the location is written, so b keeps the default rotation and scale and its box is a
    // plain shift of the group's.
    s.editPart(b)->offset.location = {5000, 0, 0};
    s.attachModel(b, s.part(a)->model);
    EXPECT_EQ(s.partsUsingModel(s.part(a)->model), (std::vector<int>{a, b}));

    // The edit goes through a's group index, yet b must grow too. A 2000 cube reaches 1000 from
    // its centre: a ends at 1000, and b, shifted by 5000, ends at 6000.
    s.editShape(s.part(a)->model, 0)->offset.size = {2000, 2000, 2000};
    expectNear(s.worldBounds(a).max, {1000, 1000, 1000});
    expectNear(s.worldBounds(b).max, {6000, 1000, 1000});
}

TEST(Scene, ThePartsOfAGroupFollowEveryChangeAfterTheyWereAsked)
{
    Scene s;
    const int a = cuboidPart(s, 0, {});
    const int group = s.part(a)->model;
    const int b = s.createPart(0);
    // Asking before the changes matters: a list of users kept from this call would be stale after
    // the attach, the plain edit and the delete below.
    ASSERT_EQ(s.partsUsingModel(group), std::vector<int>{a});

    s.attachModel(b, group);
    EXPECT_EQ(s.partsUsingModel(group), (std::vector<int>{a, b}));
    s.editPart(a)->model = -1; // a plain edit of the record
    EXPECT_EQ(s.partsUsingModel(group), std::vector<int>{b});
    // b is the last user, so the group goes with it; the query with its old index must still
    // answer with an empty list.
    s.deletePart(b);
    EXPECT_TRUE(s.partsUsingModel(group).empty());
    EXPECT_TRUE(s.partsUsingModel(-1).empty()) << "parts without a group are no group's users";
    EXPECT_TRUE(s.partsUsingModel(12345).empty());
}

TEST(Scene, AGroupsKeptBoxIsThePickingTreesBoxAndFollowsItsShapes)
{
    Scene s;
    const int a = cuboidPart(s, 0, {}, {1000, 2000, 3000});
    const int group = s.part(a)->model;
    // The turn of 30 degrees makes the box depend on rotated geometry, so a box taken from the
    // shape's size alone would differ from the picking tree's.
    Shape turned(ShapeType::Cylinder);
    turned.offset.location = {4000, 0, 0};
    turned.offset.rotation = {0, 0, 30};
    turned.offset.size = {500, 500, 800};
    s.addShape(group, turned);
    Shape hidden(ShapeType::Cuboid);
    hidden.offset.location = {-9000, 0, 0};
    hidden.displayed = false;
    s.addShape(group, hidden);

    const Aabb kept = s.model(group)->bounds();
    // bounds() and the tree inside geometry() are two ways to the same box. The comparison is ten
    // times tighter than the default because both should come from the same triangles.
    const Aabb picked = s.model(group)->geometry().bvh.bounds();
    expectNear(kept.min, picked.min, 1e-4f);
    expectNear(kept.max, picked.max, 1e-4f);
    // The visible cuboid begins at x -500. Had the hidden one at -9000 been counted, the minimum
    // would lie below -1000.
    EXPECT_GT(kept.min.x, -1000) << "a hidden shape is no part of the box";

    // The box has been asked for already, so the edit has to renew it. The shape's centre is now
    // at x 8000, which puts its far side beyond that.
    s.editShape(group, 1)->offset.location = {8000, 0, 0};
    EXPECT_GT(s.model(group)->bounds().max.x, 8000) << "an edited shape moves the box";
    s.editShape(group, 1)->displayed = false;
    s.editShape(group, 0)->displayed = false;
    // Shape 2 was hidden from the start, so no shape is left to show and the box must be empty
    // rather than a point at the origin.
    EXPECT_TRUE(s.model(group)->bounds().empty());
}

// A hit names the shape its triangle belongs to, the hidden shapes before it
// (which have no triangles) counted.
TEST(Scene, APickNamesTheShapeHitPastHiddenOnes)
{
    Scene s;
    const int part = cuboidPart(s, 0, {});
    const int group = s.part(part)->model;
    // Shapes 0 .. 5 a metre apart along X, 1 and 3 hidden.
    for (int k = 1; k < 6; ++k) {
        Shape cube(ShapeType::Cuboid);
        cube.offset.location = {2000.0f * float(k), 0, 0};
        cube.displayed = k != 1 && k != 3;
        s.addShape(group, cube);
    }
    ScenePicker picker;
    for (int k : {0, 2, 4, 5}) {
        const std::optional<SceneHit> hit = picker.pickNearest(s, {2000.0f * float(k), 0, 5000}, {0, 0, -1}, {});
        ASSERT_TRUE(hit) << "shape " << k;
        // Shape 2 is the second one that has triangles; numbering the visible shapes alone would
        // report it as 1, and shape 5 as 3. Callers use the number as an index into the group's
        // shapes, so the hidden ones must count.
        EXPECT_EQ(hit->shape, k);
    }
    EXPECT_FALSE(picker.pickNearest(s, {2000, 0, 5000}, {0, 0, -1}, {})) << "a hidden shape is not hit";
}

TEST(Scene, SetParentRefusesCyclesAndTheRoot)
{
    // The chain is 0 > a > b > c. Putting a below c would cut the loop a, b, c off from the root,
    // and walks up through the parents would not end.
    Scene s;
    const int a = s.createPart(0);
    const int b = s.createPart(a);
    const int c = s.createPart(b);
    EXPECT_FALSE(s.setParent(a, c)) << "a part cannot go below its own descendant";
    EXPECT_FALSE(s.setParent(a, a));
    EXPECT_FALSE(s.setParent(0, a));
    // 99 is no part of this scene, so it cannot be a parent.
    EXPECT_FALSE(s.setParent(a, 99));
    // A legal move has to update both ends: c's parent becomes 0, and b's list of children loses
    // c.
    EXPECT_TRUE(s.setParent(c, 0));
    EXPECT_EQ(s.part(c)->parent, 0);
    EXPECT_EQ(s.part(b)->children.size(), 0u);
}

struct TransformCase {
    // Becomes the end of the test's name, so it must be unique and made of ASCII letters, digits
    // and underscores.
    const char *name;
    Offset parent;
    Offset child;
    Vec3 local;    // point in the child's space
    Vec3 expected; // the same point in the world
};

class SceneTransform : public testing::TestWithParam<TransformCase> {};

TEST_P(SceneTransform, ChildOffsetsComposeUnderTheirParents)
{
    const TransformCase &c = GetParam();
    Scene s;
    const int p = s.createPart(0);
    const int q = s.createPart(p);
    s.editPart(p)->offset = c.parent;
    s.editPart(q)->offset = c.child;
    // A point goes through the child's offset first and then the parent's. With a parent scale of
    // 2 and the child at x 100, local x 10 becomes 110 and then 220.
    expectNear(s.worldMatrix(q).transformPoint(c.local), c.expected);
}

// The last two rows fix the order inside one offset: scale, turn about X, turn about Z. (0, 1, 0)
// turned 90 degrees about X is (0, 0, 1), which the Z turn leaves alone; Z first would give (-1,
// 0, 0). Scaling x by 3 and then turning takes (1, 0, 0) to (0, 3, 0); turning first would give
// (0, 1, 0). An empty Offset as parent must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTransform,
    testing::Values(
        TransformCase{"translations_add", {{100, 0, 0}, {}, {1, 1, 1}}, {{0, 200, 0}, {}, {1, 1, 1}}, {0, 0, 0}, {100, 200, 0}},
        TransformCase{"parent_turn_carries_child", {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}}, {{1000, 0, 0}, {}, {1, 1, 1}}, {0, 0, 0}, {0, 1000, 0}},
        TransformCase{"parent_scale_scales_child_offset", {{0, 0, 0}, {}, {2, 2, 2}}, {{100, 0, 0}, {}, {1, 1, 1}}, {10, 0, 0}, {220, 0, 0}},
        TransformCase{"x_turn_before_z_turn", {}, {{0, 0, 0}, {90, 0, 90}, {1, 1, 1}}, {0, 1, 0}, {0, 0, 1}},
        TransformCase{"scale_before_turn", {}, {{0, 0, 0}, {0, 0, 90}, {3, 1, 1}}, {1, 0, 0}, {0, 3, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Scene, BoundsFollowOffsetsAndIgnoreNothingBelow)
{
    Scene s;
    const int group = s.createPart(0);
    s.editPart(group)->offset.location = {10000, 0, 0};
    cuboidPart(s, group, {{0, 0, 500}, {}, {1, 1, 1}});
    cuboidPart(s, group, {{3000, 0, 500}, {}, {1, 1, 1}});
    // localBounds() leaves out the group's own location but includes the children's: cubes centred
    // at x 0 and 3000 span -500 to 3500, and z 500 gives 0 to 1000. worldBounds() adds the group's
    // 10000 to x.
    const Aabb local = s.localBounds(group);
    expectNear(local.min, {-500, -500, 0});
    expectNear(local.max, {3500, 500, 1000});
    const Aabb world = s.worldBounds(group);
    expectNear(world.min, {9500, -500, 0});
    expectNear(world.max, {13500, 500, 1000});
    // An index without a part yields an empty box, so callers can test the result instead of the
    // index.
    EXPECT_TRUE(s.worldBounds(99).empty());
}

TEST(Scene, HiddenAncestorHidesDescendants)
{
    Scene s;
    const int a = s.createPart(0);
    const int b = s.createPart(a);
    EXPECT_TRUE(s.effectivelyDisplayed(b));
    // b's own switch stays on; effectivelyDisplayed() has to look at the ancestors as well.
    s.editPart(a)->displayed = false;
    EXPECT_FALSE(s.effectivelyDisplayed(b));
}

TEST(Scene, RevisionMovesOnEveryEdit)
{
    Scene s;
    const int p = cuboidPart(s, 0, {});
    const int m = s.part(p)->model;
    auto r = s.revision();
    s.editPart(p)->offset.location.x = 1;
    EXPECT_NE(s.revision(), r);
    // Read again so that the next comparison concerns the shape edit alone and not the part edit
    // before it.
    r = s.revision();
    const auto modelRevision = s.model(m)->revision();
    s.editShape(m, 0)->offset.size.x = 10;
    EXPECT_NE(s.revision(), r);
    // A shape edit moves two counters, the scene's and the group's own, so something kept per
    // group can be renewed without looking at the rest of the scene.
    EXPECT_NE(s.model(m)->revision(), modelRevision);
}

TEST(Scene, DroppingAColourClearsEveryUse)
{
    Scene s;
    const int c = s.editColours().add(Colour{});
    const int p = cuboidPart(s, 0, {});
    s.editPart(p)->colour = c;
    Shape *shape = s.editShape(s.part(p)->model, 0);
    shape->colour = c;
    // Face 0 uses the colour and face 1 uses none. With the part and the shape itself, that makes
    // three places holding the index; one left behind would refer to a dropped colour.
    shape->faces = {{c, -1}, {-1, -1}};
    s.dropMaterialReferences(Scene::MaterialKind::Colour, c);
    EXPECT_EQ(s.part(p)->colour, -1);
    EXPECT_EQ(s.shape(s.part(p)->model, 0)->colour, -1);
    EXPECT_EQ(s.shape(s.part(p)->model, 0)->faces[0].colour, -1);
}

TEST(Shape, PolyhedronKeepsItsPlaceAndExtent)
{
    Mesh m;
    // The triangle lies away from the origin and is flat: its corners share z 300, so its extent
    // along Z is 0. Both the place and the flat axis must survive being stored as a unit mesh plus
    // an offset.
    m.positions = {{100, 200, 300}, {1100, 200, 300}, {100, 700, 300}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}};
    m.indices = {0, 1, 2};
    m.triangleFace = {0};
    m.faceCount = 1;
    Shape s;
    s.setPolyhedron(m);
    EXPECT_EQ(s.type(), ShapeType::Polyhedron);
    // placedMesh() applies the shape's offset to the unit mesh, which should give back the
    // positions passed to setPolyhedron(), in the same order.
    const Mesh placed = s.placedMesh();
    for (int i = 0; i < 3; ++i)
        expectNear(placed.positions[i], m.positions[i]);
}

TEST(Shape, APolyhedronsSmoothingChangesItsNormalsButNotItsFaces)
{
    // Two faces folded along the X axis: up, and turned up 90 degrees.
    Mesh m;
    // The faces share no vertices: corners 0 and 3, and 1 and 4, are equal in position but
    // separate in the arrays. Smoothing must match them by place, as the indices do not connect
    // them.
    m.positions = {{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}, {0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}};
    m.uvs.assign(6, Vec2{});
    m.indices = {0, 1, 2, 3, 4, 5};
    m.triangleFace = {0, 1};
    m.faceCount = 2;
    Shape s;
    s.setPolyhedron(m);
    ASSERT_TRUE(s.setParams(PolyhedronParams{1, 0}));
    // The mean of (0, 0, 1) and (0, -1, 0) is (0, -0.5, 0.5); scaled to length 1 it is (0,
    // -0.7071, 0.7071).
    const float d = std::sqrt(0.5f);
    // The fold's corners take the mean of both faces; the others keep theirs.
    expectNear(s.unitMesh().normals[0], {0, -d, d});
    expectNear(s.unitMesh().normals[4], {0, -d, d});
    expectNear(s.unitMesh().normals[2], {0, 0, 1});
    ASSERT_NE(s.polyhedronFaces(), nullptr);
    EXPECT_EQ(s.polyhedronFaces()->normals, m.normals) << "the faces as given are kept";
    ASSERT_TRUE(s.setParams(PolyhedronParams{0, 0}));
    // Turning smoothing off must give the original normals exactly, which works because they come
    // from the kept faces and are not recovered from the smoothed mesh.
    EXPECT_EQ(s.unitMesh().normals, m.normals);
}

TEST(ShapeParams, ARecordOfAnotherTypeIsRefusedAndTheMeshStillBuilds)
{
    struct Row {
        ShapeType type;
        ShapeParams params;
        bool taken;
    };
    // The first four rows pair a type with a record it does not use, among them an empty record
    // for a pole and a pole's record for a cuboid. The last row shows that a matching record gets
    // through.
    const Row rows[] = {
        {ShapeType::Sphere, CylinderParams{}, false},
        {ShapeType::Cylinder, SphereParams{}, false},
        {ShapeType::Pole, std::monostate{}, false},
        {ShapeType::Cuboid, PoleParams{}, false},
        {ShapeType::Cylinder, CylinderParams{0.5f, 8, 0, 360, 0}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.type));
        Shape s(row.type);
        // Taken before the call, because a refused record must leave the parameters as they were.
        const ShapeParams before = s.params();
        EXPECT_EQ(s.setParams(row.params), row.taken);
        EXPECT_TRUE(s.params() == (row.taken ? row.params : before));
        EXPECT_GT(s.unitMesh().triangleCount(), 0u);
    }
}

TEST(Shape, ShapesOfTheSameTypeAndParametersShareOneUnitMesh)
{
    // A house repeats the same cuboid and cylinder many times: one mesh each.
    Shape a(ShapeType::Cylinder), b(ShapeType::Cylinder), c(ShapeType::Cylinder), d(ShapeType::Pole);
    // The sizes differ on purpose: size belongs to the offset and is applied to the unit mesh
    // later, so it must not keep a and b from sharing.
    a.offset.size = {300, 300, 2400};
    b.offset.size = {10, 20, 30};
    c.setParams(CylinderParams{0.5f, 12, 0, 180, 1});
    // Addresses are compared, not contents: two equal but separate meshes would fail.
    EXPECT_EQ(&a.unitMesh(), &b.unitMesh());
    EXPECT_NE(&a.unitMesh(), &c.unitMesh());
    EXPECT_NE(&a.unitMesh(), &d.unitMesh());

    // A changed parameter gives that shape its own mesh and leaves the others'.
    const std::size_t before = a.unitMesh().triangleCount();
    b.setParams(CylinderParams{1, 6, 0, 360, 0});
    EXPECT_NE(&a.unitMesh(), &b.unitMesh());
    EXPECT_EQ(a.unitMesh().triangleCount(), before);
    EXPECT_LT(b.unitMesh().triangleCount(), before);
    // Going back to the default parameters finds a's mesh again, so sharing depends on the present
    // values and not on the shape's past.
    b.setParams(CylinderParams{});
    EXPECT_EQ(&a.unitMesh(), &b.unitMesh());

    // Cuboids have no parameters: every cuboid draws the one box.
    EXPECT_EQ(&Shape(ShapeType::Cuboid).unitMesh(), &Shape(ShapeType::Cuboid).unitMesh());
}

TEST(Scene, WalksOverAVeryDeepHierarchyNeedNoCallStack)
{
    // Deeper than any file may bring (merges and edits can still stack
    // parts): each level 1 mm above its parent, every one drawing a shared
    // 10 mm cube, the deepest one also a group of its own.
    constexpr int kLevels = 100'000;
    Scene s;
    const int cube = s.createModel();
    Shape shape(ShapeType::Cuboid);
    shape.offset.size = {10, 10, 10};
    s.addShape(cube, shape);
    // chain[i] is the part at depth i, starting with the root, so its origin lies at z = i in the
    // world.
    std::vector<int> chain{0};
    for (int i = 0; i < kLevels; ++i) {
        const int p = s.createPart(chain.back());
        s.editPart(p)->offset.location = {0, 0, 1};
        s.attachModel(p, cube);
        chain.push_back(p);
    }
    const int own = s.createModel();
    s.addShape(own, shape);
    // This replaces the shared cube on the deepest part, leaving `own` with a single user.
    s.attachModel(chain.back(), own);

    const Aabb box = s.localBounds(0);
    // The lowest cube belongs to chain[1] at z 1 and begins 5 below it, at -4; the highest is
    // centred at 100000 and ends at 100005.
    expectNear(box.min, {-5, -5, 1 - 5});
    expectNear(box.max, {5, 5, kLevels + 5.0f});
    // The list is indexed by part index, not by order of visit, hence the lookups through
    // chain.back().
    const std::vector<PartPlacement> placements = s.placements();
    expectNear(placements[std::size_t(chain.back())].world.transformPoint({}), {0, 0, float(kLevels)});
    EXPECT_TRUE(placements[std::size_t(chain.back())].displayed);
    s.editPart(chain[10])->displayed = false;
    EXPECT_FALSE(s.placements()[std::size_t(chain.back())].displayed);

    ScenePicker picker;
    PickFilter filter;
    // Picking starts from a level halfway down, far below the hidden chain[10], so the hidden
    // state has to be found above the level itself.
    filter.level = chain[kLevels / 2];
    const std::optional<SceneHit> hit = picker.pickNearest(s, {0, 0, kLevels + 100.0f}, {0, 0, -1}, filter);
    s.editPart(chain[10])->displayed = true;
    EXPECT_FALSE(hit) << "the hidden level hides everything below it";
    // The ray starts at z 100100 and points down. The first surface it meets is the top of the
    // deepest part's cube at 100005.
    const std::optional<SceneHit> top = picker.pickNearest(s, {0, 0, kLevels + 100.0f}, {0, 0, -1}, filter);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->part, chain.back());

    // chain[1] is the top of the whole chain, so just the root remains, and both groups lose their
    // last user.
    EXPECT_TRUE(s.deletePart(chain[1]));
    EXPECT_EQ(s.partCount(), 1);
    EXPECT_EQ(s.model(cube), nullptr);
    EXPECT_EQ(s.model(own), nullptr);
}

TEST(Scene, IdentityTravelsWithMovesAndNeverWithCopies)
{
    Scene a;
    const Scene b;
    EXPECT_NE(a.id(), b.id());
    Scene copy = a;
    EXPECT_NE(copy.id(), a.id());
    // Kept in a variable because a is moved from on the next line.
    const std::uint64_t id = a.id();
    Scene moved = std::move(a);
    EXPECT_EQ(moved.id(), id);
    // Assignment is tested apart from construction: `copy` must not take over the id of the scene
    // assigned to it.
    copy = moved;
    EXPECT_NE(copy.id(), moved.id()) << "a scene copied over another is a new scene";

    const Part part;
    const Part twin = part;
    EXPECT_NE(twin.id.value(), part.id.value());
}

TEST(Scene, ADuplicatedGroupSharesMeshesAndBuiltGeometryButHasItsOwnRevision)
{
    Model m;
    m.shapes.emplace_back(ShapeType::Sphere);
    // Asking for the geometry builds it before the duplicate is made; its address then tells
    // shared geometry from rebuilt.
    const ModelGeometry &built = m.geometry();
    Model copy = m.duplicate();
    EXPECT_EQ(&copy.geometry(), &built);
    EXPECT_EQ(&copy.shapes[0].unitMesh(), &m.shapes[0].unitMesh());
    EXPECT_NE(copy.revision(), m.revision());
    EXPECT_NE(copy.id(), m.id());
    copy.shapes[0].offset.size = {1, 2, 3};
    // The size was written straight into the public field, which the Model cannot notice, so
    // invalidate() is needed before geometry() reflects it.
    copy.invalidate();
    EXPECT_NE(&copy.geometry(), &built);
    EXPECT_EQ(&m.geometry(), &built) << "the original keeps its own";
}

TEST(Scene, AGroupOnlyAHiddenPartUsesWaitsInsteadOfGoing)
{
    Scene s;
    const int a = cuboidPart(s, 0, {});
    const int b = s.createPart(0);
    const int group = s.part(a)->model;
    s.attachModel(b, group);
    ASSERT_TRUE(s.hideParts(b));
    ASSERT_TRUE(s.deletePart(a));
    // The group's remaining user is hidden, so the group is out of use: it reads as null and is
    // not counted. Its index stays taken, which is why createModel() must return another one;
    // otherwise b would come back drawing a stranger's shapes.
    EXPECT_EQ(s.model(group), nullptr);
    EXPECT_EQ(s.modelStore().count(), 0);
    EXPECT_NE(s.createModel(), group);
    // Showing b brings its group back under the same index with its shape.
    EXPECT_EQ(s.showParts(0), b);
    ASSERT_NE(s.model(group), nullptr);
    EXPECT_EQ(s.model(group)->shapes.size(), 1u);

    // Deleting the group outright detaches the hidden users as well.
    const int c = s.createPart(0);
    s.attachModel(c, group);
    ASSERT_TRUE(s.hideParts(b));
    ASSERT_TRUE(s.deleteModel(group));
    EXPECT_EQ(s.showParts(0), b);
    EXPECT_EQ(s.part(b)->model, -1);

    ASSERT_TRUE(s.hideParts(c));
    // Purging makes the hiding final: c is gone for good and its index can be given to a new part.
    s.purgeHidden();
    EXPECT_EQ(s.hiddenCount(), 0);
    EXPECT_EQ(s.part(c), nullptr);
    EXPECT_EQ(s.createPart(0), c) << "purged: the index is free";
}
