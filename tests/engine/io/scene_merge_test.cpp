/*
 * Checks copying a part with everything below it from one scene to under a part of another. The
 * fixture pairs a richly filled source with a small destination that already owns entries, so
 * copied references cannot match by accident of index. Tests call the merge, then walk from the
 * returned index down the children and compare each copy with its original. Further cases cover
 * bad indexes, merging inside one scene and merging a part file loaded from disk.
 */
#include "io_test_support.h"

#include "scene/scene_merge.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

class SceneMergeTest : public testing::Test {
protected:
    // Leaves the destination with two parts (root and host), one model, two colours and one
    // texture. The counts expected in the tests start from these numbers, so adding an entry here
    // changes them.
    void SetUp() override
    {
        // The destination has tables of its own, so copies get other indexes.
        dest.editColours().add(Colour{{}, QStringLiteral("既存 1")});
        dest.editColours().add(Colour{{}, QStringLiteral("既存 2")});
        dest.editTextures().add(Texture{QStringLiteral("old.png")});
        host = dest.createPart(0, QStringLiteral("host"));
        ownModel = dest.createModel();
        dest.attachModel(host, ownModel);
    }

    /// A copied reference names an entry equal to the source's.
    void expectSameColour(int srcRef, int destRef) const
    {
        // A negative reference means none and must arrive as -1, not be mapped to some entry of
        // the destination.
        if (srcRef < 0) {
            EXPECT_EQ(destRef, -1);
            return;
        }
        // The indexes themselves may differ, so the entries behind them are compared. The alive
        // check comes first because the lines below dereference the result.
        ASSERT_TRUE(dest.colours().alive(destRef));
        EXPECT_EQ(dest.colours().get(destRef)->name, src.scene->colours().get(srcRef)->name);
        EXPECT_EQ(dest.colours().get(destRef)->record, src.scene->colours().get(srcRef)->record);
    }
    void expectSameTexture(int srcRef, int destRef) const
    {
        if (srcRef < 0) {
            EXPECT_EQ(destRef, -1);
            return;
        }
        ASSERT_TRUE(dest.textures().alive(destRef));
        EXPECT_EQ(dest.textures().get(destRef)->fileName, src.scene->textures().get(srcRef)->fileName);
    }

    test::RichScene src = test::richScene();
    Scene dest;
    int host = -1;
    int ownModel = -1;
};

TEST_F(SceneMergeTest, CopiesTheSubtreeKeepingSharingAndRemappingMaterials)
{
    const Scene &s = *src.scene;
    const int copy = mergeSubtree(dest, host, s, src.floor);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(dest.part(host)->children, std::vector<int>{copy});
    EXPECT_EQ(dest.part(copy)->parent, host);

    // Same shape of hierarchy, children in order.
    const Part *floor = dest.part(copy);
    ASSERT_EQ(floor->children.size(), 2u);
    const Part *table = dest.part(floor->children[0]);
    const Part *lamp = dest.part(floor->children[1]);
    ASSERT_EQ(table->children.size(), 1u);
    const Part *chair = dest.part(table->children[0]);
    EXPECT_EQ(chair->parent, floor->children[0]);
    // Pairs each copy, found by walking the children, with its original's index, so the loop needs
    // no assumption about which indexes the merge hands out.
    const std::pair<const Part *, int> pairs[] = {
        {floor, src.floor}, {table, src.table}, {chair, src.chair}, {lamp, src.lamp}};
    for (const auto &[copied, original] : pairs) {
        const Part &o = *s.part(original);
        SCOPED_TRACE(o.name.toStdString());
        EXPECT_EQ(copied->name, o.name);
        EXPECT_EQ(copied->offset, o.offset);
        EXPECT_EQ(copied->displayed, o.displayed);
        EXPECT_EQ(copied->dispMode, o.dispMode);
        EXPECT_EQ(copied->wizardId, o.wizardId);
        EXPECT_EQ(copied->handles, o.handles);
        expectSameColour(o.colour, copied->colour);
        expectSameTexture(o.texture, copied->texture);
    }

    // The two parts that shared a group share its one copy.
    EXPECT_EQ(table->model, chair->model);
    EXPECT_NE(table->model, lamp->model);
    EXPECT_NE(table->model, ownModel);
    // The host's own model, the one shared by table and chair, and the lamp's.
    EXPECT_EQ(dest.modelStore().count(), 3);
    const Model &shared = *dest.model(table->model);
    const Model &original = *s.model(src.shared);
    ASSERT_EQ(shared.shapes.size(), original.shapes.size());
    for (std::size_t i = 0; i < shared.shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const Shape &c = shared.shapes[i], &o = original.shapes[i];
        EXPECT_EQ(c.type(), o.type());
        EXPECT_TRUE(c.params() == o.params());
        EXPECT_EQ(c.offset, o.offset);
        expectSameColour(o.colour, c.colour);
        expectSameTexture(o.texture, c.texture);
        // Faces carry colour and texture references of their own, a third place after parts and
        // shapes where an index must be remapped.
        ASSERT_EQ(c.faces.size(), o.faces.size());
        for (std::size_t f = 0; f < c.faces.size(); ++f) {
            expectSameColour(o.faces[f].colour, c.faces[f].colour);
            expectSameTexture(o.faces[f].texture, c.faces[f].texture);
        }
    }

    // Each used colour and texture was added once; unused ones stayed behind.
    EXPECT_EQ(dest.colours().count(), 3);
    EXPECT_EQ(dest.textures().count(), 2);
    // Part and shape refer to the same colour, so both must point to the single copy. Two equal
    // copies would pass the comparisons by name above.
    EXPECT_EQ(table->colour, shared.shapes[0].colour);
    // The source is untouched.
    test::RichScene fresh = test::richScene();
    test::expectSameScene(*fresh.scene, s);
}

TEST_F(SceneMergeTest, PartRecordsComeWholeSoThatNewFieldsTravelToo)
{
    // A field the merge does not name: only a whole-record copy carries it.
    src.scene->editPart(src.lamp)->layerListed = true;
    const int copy = mergeSubtree(dest, host, *src.scene, src.floor);
    ASSERT_GE(copy, 0);
    const Part *floor = dest.part(copy);
    EXPECT_TRUE(dest.part(floor->children[1])->layerListed);
    EXPECT_FALSE(dest.part(floor->children[0])->layerListed);
}

TEST_F(SceneMergeTest, BadPartsCopyNothing)
{
    // First the destination part does not exist, then the source part. The counts afterwards are
    // those of the set-up, so nothing was copied before the check failed.
    EXPECT_EQ(mergeSubtree(dest, 99, *src.scene, src.floor), -1);
    EXPECT_EQ(mergeSubtree(dest, host, *src.scene, 999), -1);
    EXPECT_EQ(dest.partCount(), 2);
    EXPECT_EQ(dest.modelStore().count(), 1);
    EXPECT_EQ(dest.colours().count(), 2);
}

TEST_F(SceneMergeTest, MergingWithinOneSceneDuplicatesTheSubtree)
{
    Scene &s = *src.scene;
    // Read before the merge, because source and destination are the same object and the numbers
    // change with it.
    const int parts = s.partCount(), models = s.modelStore().count();
    const std::vector<int> floorChildren = s.part(src.floor)->children;
    // Into a part of the copied subtree itself: what is copied is the tree as it was.
    const int copy = mergeSubtree(s, src.chair, s, src.floor);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(s.partCount(), parts + 4);
    EXPECT_EQ(s.modelStore().count(), models + 2);
    EXPECT_EQ(s.part(src.floor)->children, floorChildren);
    EXPECT_EQ(s.part(src.chair)->children, std::vector<int>{copy});
    EXPECT_EQ(s.part(copy)->name, s.part(src.floor)->name);
}

TEST_F(SceneMergeTest, PartFileMergesIntoADocument)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("floor.v3i"));
    QString error;
    ASSERT_TRUE(saveSceneFile(file, {}, *src.scene, src.floor, {}, 0, &error)) << error.toStdString();
    const auto loaded = test::loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();

    // In a loaded part file the saved level is the root, so index 0 here is the former floor.
    const int copy = mergeSubtree(dest, host, *loaded->scene, 0);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(dest.part(copy)->name, src.scene->part(src.floor)->name);
    const Part *table = dest.part(dest.part(copy)->children[0]);
    const Part *chair = dest.part(table->children[0]);
    // Sharing has to survive two renumberings, through the file and through the merge.
    EXPECT_EQ(table->model, chair->model);
    expectSameColour(src.scene->part(src.table)->colour, table->colour);
}

} // namespace
} // namespace qv
