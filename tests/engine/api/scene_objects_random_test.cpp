// Random runs of cut, copy, paste, delete, hide, show, backup and save
// mixed with the plain edits: after every call the scene must stay whole
// (every reference names a live object, every live part hangs from part 0),
// and what is saved must read back with the same parts.

#include "clipboard_fixture.h"

#include <QTemporaryDir>

#include <functional>
#include <random>
#include <set>

namespace {

using SceneObjectsRandom = SceneObjectsTest;

/// gtest failures for every reference in the scene that names nothing live.
void expectWholeScene(const qv::Scene &s)
{
    // Counts the parts the walk from part 0 reaches. The total is compared with the scene's own
    // count below, because a part cut loose from the tree never turns up in this loop.
    int reachable = 0;
    for (int p : s.subtreeOrder(0)) {
        ++reachable;
        const qv::Part &part = *s.part(p);
        // -1 stands for no group. The check is fatal, but a fatal gtest check only leaves this
        // helper, so the caller has to ask HasFailure itself.
        ASSERT_TRUE(part.model == -1 || s.model(part.model)) << "part " << p << " group " << part.model;
        EXPECT_TRUE(part.colour == -1 || s.colours().alive(part.colour)) << "part " << p;
        EXPECT_TRUE(part.texture == -1 || s.textures().alive(part.texture)) << "part " << p;
        std::set<int> seen;
        // Checks the link from both ends: the child must be live before its parent is read, it
        // must point back to p, and it may appear only once in the list.
        for (int c : part.children) {
            ASSERT_TRUE(s.part(c)) << "child " << c << " of " << p;
            EXPECT_EQ(s.part(c)->parent, p);
            EXPECT_TRUE(seen.insert(c).second) << "child listed twice";
        }
    }
    EXPECT_EQ(reachable, s.partCount()) << "a live part outside the tree";
    // Goes through the groups themselves rather than through the parts, so a group that no part
    // uses is checked too.
    for (int m = s.firstModel(); m >= 0; m = s.nextModel(m))
        for (const qv::Shape &shape : s.model(m)->shapes) {
            EXPECT_TRUE(shape.colour == -1 || s.colours().alive(shape.colour));
            EXPECT_TRUE(shape.texture == -1 || s.textures().alive(shape.texture));
            for (const qv::FaceMaterial &f : shape.faces) {
                EXPECT_TRUE(f.colour == -1 || s.colours().alive(f.colour));
                EXPECT_TRUE(f.texture == -1 || s.textures().alive(f.texture));
            }
        }
}

// Draws calls and arguments from one seeded generator, so the seed in a failure's trace is enough
// to run the same sequence again. It keeps only a reference to the folder, which must outlive the
// run.
class RandomRun {
public:
    RandomRun(unsigned seed, const QTemporaryDir &dir) : m_rng(seed), m_dir(dir) {}

    // Gives 0 to below - 1, or 0 without using up a draw when below is 0 or less. A test such as
    // pick(8) == 0 therefore holds about one time in eight.
    int pick(int below) { return below <= 0 ? 0 : int(m_rng() % unsigned(below)); }
    /// Mostly a live part (0 included), sometimes a bad index.
    int part()
    {
        // Gives -2 to 37, so negative indices, deleted parts and parts never made all reach the
        // interface.
        if (pick(8) == 0)
            return pick(40) - 2;
        // The list is read anew at each draw, since the step before may have added or removed
        // parts.
        std::vector<int> live = scn().subtreeOrder(0);
        return live[std::size_t(pick(int(live.size())))];
    }
    // One draw in eight is a plain number from -2 to 27. The others take the group of a drawn
    // part, which may have none.
    int group() { return pick(8) == 0 ? pick(30) - 2 : Qvi_GetPartsModelIndex(part()); }
    // For a group of 2 shapes the first term gives 0, 1 or 2, where 2 is just past the end; one
    // time in six 1 is taken off, which can give -1.
    int shape(int group) { return pick(Qvi_GetShapeNum(group) + 1) - (pick(6) == 0 ? 1 : 0); }

    // Runs one call chosen with equal weight. Return values are ignored because a refusal is a
    // fair answer to a bad index; what counts is the state of the scene afterwards. Calls that
    // need a group and a shape draw the group once into g, so that the shape index is drawn for
    // that same group.
    void step()
    {
        const std::vector<std::function<void()>> ops = {
            [&] { makeChair(part()); },
            [&] { Qvi_CreateChildParts(part()); },
            [&] { Qvi_DeleteParts(part()); },
            [&] { Qvi_HideParts(part()); },
            [&] { Qvi_ShowParts(1, part()); },
            [&] { const int g = group(); Qvi_HideShape(g, shape(g)); },
            [&] { int g = group(); Qvi_ShowShape(1, g); },
            [&] { Qvi_CopyPartsToBuffer(part(), pick(2)); },
            [&] { Qvi_CutPartsToBuffer(part()); },
            [&] { Qvi_PastePartsFromBuffer(part()); },
            [&] { Qvi_RestorePartsFromBuffer(part()); },
            [&] { const int g = group(); Qvi_CopyShapeToBuffer(g, shape(g)); },
            [&] { const int g = group(); Qvi_CutShapeToBuffer(g, shape(g)); },
            [&] { Qvi_PasteShapeFromBuffer(group()); },
            [&] { const int g = group(); Qvi_DeleteShape(g, shape(g)); },
            [&] { Qvi_CreateShape(group(), 2); },
            [&] { Qvi_DeleteModel(group()); },
            [&] { const int p = part(); Qvi_AddModel(p, group()); },
            [&] { Qvi_DelColor(pick(6)); },
            [&] { Qvi_DeleteTexture(pick(4)); },
            [&] { Qvi_BackupParts(part()); },
            [&] { const int g = group(); Qvi_BackupShape(g, shape(g)); },
            [&] { Qvi_RestoreParts(pick(2)); },
            [&] { Qvi_RestoreShape(pick(2)); },
            [&] { save(pick(3) == 0 ? part() : 0); },
        };
        ops[std::size_t(pick(int(ops.size())))]();
    }

    void save(int level)
    {
        QString comment;
        const QString path = m_dir.filePath(QStringLiteral("run.qrm"));
        // A refused save is accepted, and a part saved on its own is not read back. Only a save of
        // the whole scene goes on to the comparison.
        if (Qvi_SaveFile(level, path, comment, 0, 0) != 0 || level != 0)
            return;
        // Counted after the save, not before: saving is expected to leave no hidden parts, so only
        // this count can match what the file holds.
        const int parts = Qvi_GetPartsNum();
        EXPECT_EQ(Qvi_GetHiddenNum(), 0);
        int flags = 0;
        // Inside a run the steps that follow work on the scene just loaded, so damage done by
        // reading shows up in them as well.
        ASSERT_EQ(Qvi_LoadFile(-1, path, comment, 0, flags), 0);
        EXPECT_EQ(Qvi_GetPartsNum(), parts);
    }

private:
    std::mt19937 m_rng;
    const QTemporaryDir &m_dir;
};

TEST_F(SceneObjectsRandom, TheSceneStaysWholeThroughAnyMixOfCalls)
{
    QTemporaryDir dir;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Each seed starts from an empty engine, so a failure does not depend on the seeds before
        // it.
        qv::engine().reset();
        RandomRun run(seed, dir);
        makeChair(0);
        for (int i = 0; i < 150; ++i) {
            run.step();
            expectWholeScene(scn());
            // Stops at the first broken step, as later ones would only repeat the failure or work
            // on a damaged scene.
            if (HasFailure())
                return;
        }
        run.save(0);
    }
}

} // namespace
