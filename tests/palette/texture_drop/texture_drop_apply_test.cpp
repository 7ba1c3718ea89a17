// A dropped texture reaches its target: a whole part with everything below
// it, an element part, a shape or one face; replace mode keeps the targets'
// placement and changes only the picture; a failure leaves the target as it
// was; and the tile slider re-applies the last drop while its target is
// still the same object.
#include "core/start/working_state.h"
#include "library/current_palette_texture.h"
#include "library/texture_drop_settings.h"
#include "engine.h"
#include "palette/palette_texture_drop.h"
#include "palette/texture_drop_apply.h"
#include "recording_program_requests.h"
#include "scene/scene.h"

#include "qvi.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace sora;

namespace {

// Field for field what Qvi_GetTextureInfo writes, so a test can check a texture's placement apart
// from its picture.
struct Info {
    int mode = 0, direction = 0, flags = 0, reverse = 0;
    float width = 0, height = 0, rotation = 0;
};

Info infoOf(int texture)
{
    Info i;
    Qvi_GetTextureInfo(texture, i.mode, i.direction, i.width, i.height, i.flags, i.reverse, i.rotation);
    return i;
}

QString fileOf(int texture)
{
    QString file;
    Qvi_GetTextureFilename(texture, file);
    return file;
}

// Counts the whole scene's textures, whether or not anything refers to them, so a texture made for
// a failed drop and left behind shows up here though describe() can't see it.
int textureCount() { return qv::engine().scene().textures().count(); }

/// The program's requests written into one list with the apply's other calls.
class CallRequests : public test::RecordingProgramRequests {
public:
    // Keeps a reference to the caller's list, which must outlive this object. The fixture's hooks
    // write into the same list, so one comparison checks the order across both.
    explicit CallRequests(QStringList &calls) : m_calls(calls) {}
    void RefreshPanes() override { m_calls << QStringLiteral("RefreshPanes"); }
    void RefreshPane(int pane) override { m_calls << QStringLiteral("RefreshPane(%1)").arg(pane); }
    void ShowStatusMessage(const QString &text) override { m_calls << text; }

private:
    QStringList &m_calls;
};

/// A house part with a shape whose texture is laid as tiles turned a quarter
/// and one face of its own; below it a wall part whose shape has no texture
/// but a face of its own; below that a window part with a bare shape.
class TextureDropApplyTest : public testing::Test {
public:
    // Some tests call this again to rebuild the scene. It renews the parts, textures and hooks but
    // not `calls`, `creations` or the palette size, which carry over.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The engine is shared by the whole process. Starting it anew gives the parts and textures
        // the same indexes each time, and describe() relies on the house being part 1.
        qv::engine().reset();
        stone = picture("stone.bmp");
        wood = picture("wood.bmp");
        brick = picture("brick.bmp");
        house = addPart(0);
        wall = addPart(house);
        window = addPart(wall);
        shapeTexture = Qvi_CreateTexture(stone);
        // The values run mode, direction, width, height, flags, reverse, rotation. Mode 7, 300x200
        // and 90 degrees all differ from what the palette hook sets (mode 4, 50x80, 0), so a kept
        // placement can't be mistaken for a new one.
        ASSERT_EQ(Qvi_SetTextureInfo(shapeTexture, 7, 0, 300, 200, 1, 0, 90), 0);
        ASSERT_EQ(Qvi_SetShapeTexture(group(house), 0, shapeTexture), 0);
        houseFace = Qvi_CreateTexture(wood);
        ASSERT_EQ(Qvi_SetPrimitiveTexture(group(house), 0, 2, houseFace), 0);
        wallFace = Qvi_CreateTexture(wood);
        ASSERT_EQ(Qvi_SetPrimitiveTexture(group(wall), 0, 1, wallFace), 0);

        // Plays the palette's part in making a texture. Each call counts, including one that
        // fails, and a creationLimit of 1 lets the first call through and makes the second return
        // -1; a negative limit means no limit.
        hooks.CreatePaletteTexture = [this](const QString &path, bool) {
            ++creations;
            if (creationLimit >= 0 && creations > creationLimit)
                return -1;
            const int t = Qvi_CreateTexture(path);
            // The size is read when the texture is made, so a test that changes paletteWidth after
            // a drop gives the next texture the new size, as the slider would.
            if (t >= 0)
                Qvi_SetTextureInfo(t, 4, 0, paletteWidth, paletteHeight, 1, 0, 0);
            return t;
        };
        // These hooks read the fixture's fields when called, so a test may set `replace`, `step`
        // or `extension` after SetUp has run.
        hooks.replaceMode = [this] { return replace; };
        hooks.navigationStep = [this] { return step; };
        hooks.paletteTextureExtension = [this] { return extension; };
        // A current palette texture and a selected item are what a resize needs, so by default the
        // tile slider's resize goes ahead.
        hooks.paletteTextureCurrent = [] { return true; };
        hooks.paletteItemSelected = [] { return 0; };
        hooks.disableUndo = [this] { calls << QStringLiteral("disableUndo"); };
        hooks.markTileSliderResized = [this] { calls << QStringLiteral("markTileSizeChanged"); };
    }

    QString picture(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // All pictures look alike; the tests tell them apart by file name alone.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    static int addPart(int parent)
    {
        // Every part gets one model with one shape, so the tests can address a part's geometry as
        // shape 0 of group(part).
        const int part = Qvi_CreateChildParts(parent);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Qvi_CreateShape(model, 2);
        return part;
    }
    static int group(int part) { return Qvi_GetPartsModelIndex(part); }
    static int partTexture(int part)
    {
        // Starts at -1, the value the tests read as "no texture", and so do the two lookups below.
        int t = -1;
        Qvi_GetPartsTexture(part, t);
        return t;
    }
    static int shapeTex(int part)
    {
        int t = -1;
        Qvi_GetShapeTexture(group(part), 0, t);
        return t;
    }
    static int faceTex(int part, int face)
    {
        int t = -1;
        Qvi_GetPrimitiveTexture(group(part), 0, face, t);
        return t;
    }
    /// Every texture reference below the house with each texture's file and record.
    static std::string describe(int part = -1)
    {
        // Without an argument the description starts at part 1, the house, and so covers the whole
        // tree.
        if (part < 0)
            part = 1;
        std::string out;
        const auto texture = [&out](int t) {
            const Info i = infoOf(t);
            // The index is written as well as the file and record, so a target that was given a
            // different texture with the same picture and size still counts as changed. A texture
            // reads like "N(stone.bmp 7 300.000000x200.000000 90.000000)", and a missing one just
            // "-1".
            out += std::to_string(t);
            if (t >= 0)
                out += "(" + fileOf(t).section(QLatin1Char('/'), -1).toStdString() + " " + std::to_string(i.mode)
                       + " " + std::to_string(i.width) + "x" + std::to_string(i.height) + " "
                       + std::to_string(i.rotation) + ")";
            out += ' ';
        };
        texture(partTexture(part));
        const int g = group(part);
        // A part without a model has a negative group and is described by its own texture and its
        // children only.
        for (int s = 0; g >= 0 && s < Qvi_GetShapeNum(g); ++s) {
            int t = -1;
            Qvi_GetShapeTexture(g, s, t);
            out += "| ";
            texture(t);
            for (int f = 0; f < Qvi_GetPrimitiveListNum(g, s); ++f) {
                Qvi_GetPrimitiveTexture(g, s, f, t);
                texture(t);
            }
        }
        // Each child goes in brackets of its own after the shapes, so the text also shows the
        // nesting.
        for (int c = 0; c < Qvi_GetChildPartsNum(part); ++c)
            out += "[" + describe(Qvi_GetChildPartsIndex(part, c)) + "]";
        return out;
    }
    TextureDropRecord record(qint16 kind, int part, int face = -1, const QString &path = QString())
    {
        TextureDropRecord r;
        // Kinds 0 and 1 address a part and leave group and shape at -1; the others address shape 0
        // of the part's model and leave the part at -1. For example record(3, house, 4) gives part
        // -1, group(house), shape 0, primitive 4. An empty path means the brick picture.
        r.kind = kind;
        r.part = kind < 2 ? part : -1;
        r.group = kind >= 2 ? group(part) : -1;
        r.shape = kind >= 2 ? 0 : -1;
        r.primitive = face;
        r.path = path.isEmpty() ? brick : path;
        return r;
    }

    QTemporaryDir dir;
    QString stone, wood, brick;
    int house = -1, wall = -1, window = -1;
    int shapeTexture = -1, houseFace = -1, wallFace = -1;
    WorkingState st;
    // Must stay above `program`, which binds a reference to it, and `program` above `hooks`, which
    // is built from it.
    QStringList calls; ///< what the apply asked, in order
    CallRequests program{calls};
    TextureDropApplyHooks hooks{program};
    bool replace = false;
    QString step, extension;
    float paletteWidth = 50, paletteHeight = 80;
    int creations = 0, creationLimit = -1;
};

// ---------------------------------------------------------------- one drop of each kind

struct DropCase {
    std::string name;
    qint16 kind;
    bool replace;
    // A name and not an index, because the table is built before SetUp has created any part.
    const char *target; ///< "house", "wall" or "window"
    int face;
    int undoKind;       ///< 0: nothing applied
    /// What the target shows afterwards (brick is the dropped picture).
    std::function<void(const TextureDropApplyTest &)> check;
};
std::ostream &operator<<(std::ostream &os, const DropCase &c) { return os << c.name; }

class Drops : public TextureDropApplyTest, public testing::WithParamInterface<DropCase> {
public:
    // Turns the row's name into the index SetUp gave that part; a name that is neither "house" nor
    // "wall" means the window.
    int targetPart(const char *name) const
    {
        const std::string n = name;
        return n == "house" ? house : n == "wall" ? wall : window;
    }
};

// Each check looks at the target and also at neighbours that must not change. Face 2 of the house,
// face 1 of the wall and the house's shape texture are the ones SetUp dressed.
const DropCase kDrops[] = {
    {"WholePartRemovesEveryFaceBelowAndItsShapesTexturesAndSetsAPartTexture", 0, false, "house", -1, 8,
     [](const TextureDropApplyTest &t) {
         EXPECT_EQ(fileOf(t.partTexture(t.house)), t.brick);
         EXPECT_EQ(t.faceTex(t.house, 2), -1);
         EXPECT_EQ(t.faceTex(t.wall, 1), -1) << "a descendant's face too";
         EXPECT_EQ(t.shapeTex(t.house), -1) << "its shapes' own would be drawn over the part's";
     }},
    {"WholePartInReplaceModeReImagesShapesInPlace", 0, true, "house", -1, 8,
     [](const TextureDropApplyTest &t) {
         // Replace mode works on the textures already there, so the part itself gets none.
         EXPECT_EQ(t.partTexture(t.house), -1);
         // The index stays and the file changes: the texture is re-imaged, not exchanged. A
         // failing ASSERT leaves only this lambda; the checks that follow in the test body still
         // run.
         ASSERT_EQ(t.shapeTex(t.house), t.shapeTexture);
         EXPECT_EQ(fileOf(t.shapeTexture), t.brick);
         const Info i = infoOf(t.shapeTexture);
         EXPECT_EQ(i.mode, 7);
         EXPECT_FLOAT_EQ(i.width, 300);
         EXPECT_FLOAT_EQ(i.height, 200);
         EXPECT_FLOAT_EQ(i.rotation, 90);
         // Shapes without a texture get a new one, down to the window.
         EXPECT_EQ(fileOf(t.shapeTex(t.wall)), t.brick);
         EXPECT_EQ(fileOf(t.shapeTex(t.window)), t.brick);
         EXPECT_EQ(t.faceTex(t.wall, 1), -1);
     }},
    {"ElementPartDressesOnlyThatPartAndBelow", 1, false, "wall", -1, 8,
     [](const TextureDropApplyTest &t) {
         EXPECT_EQ(fileOf(t.partTexture(t.wall)), t.brick);
         EXPECT_EQ(t.faceTex(t.wall, 1), -1);
         EXPECT_EQ(t.partTexture(t.house), -1);
         EXPECT_EQ(t.faceTex(t.house, 2), t.houseFace) << "the part above keeps its face";
     }},
    {"ShapeGetsANewTextureAndLosesItsFaces", 2, false, "house", -1, 9,
     [](const TextureDropApplyTest &t) {
         const int now = t.shapeTex(t.house);
         EXPECT_NE(now, t.shapeTexture);
         EXPECT_EQ(fileOf(now), t.brick);
         EXPECT_FLOAT_EQ(infoOf(now).width, 50) << "the palette's placement";
         EXPECT_EQ(fileOf(t.shapeTexture), t.stone) << "the old texture is left as it was";
         EXPECT_EQ(t.faceTex(t.house, 2), -1);
         EXPECT_EQ(t.faceTex(t.wall, 1), t.wallFace) << "other shapes keep their faces";
     }},
    {"ShapeInReplaceModeKeepsItsPlacement", 2, true, "house", -1, 9,
     [](const TextureDropApplyTest &t) {
         ASSERT_EQ(t.shapeTex(t.house), t.shapeTexture);
         EXPECT_EQ(fileOf(t.shapeTexture), t.brick);
         EXPECT_FLOAT_EQ(infoOf(t.shapeTexture).width, 300);
         EXPECT_EQ(t.faceTex(t.house, 2), -1);
     }},
    {"ShapeInReplaceModeWithoutATextureGetsANewOne", 2, true, "wall", -1, 9,
     [](const TextureDropApplyTest &t) {
         EXPECT_EQ(fileOf(t.shapeTex(t.wall)), t.brick);
         // There is no placement to keep here, so the palette's width of 50 applies and not the
         // 300 of the house's texture.
         EXPECT_FLOAT_EQ(infoOf(t.shapeTex(t.wall)).width, 50);
     }},
    {"FaceChangesOnlyThatFace", 3, false, "house", 4, 9,
     [](const TextureDropApplyTest &t) {
         // Face 4 had no texture before. Face 0 is checked too, as one that must stay bare.
         EXPECT_EQ(fileOf(t.faceTex(t.house, 4)), t.brick);
         EXPECT_EQ(t.faceTex(t.house, 2), t.houseFace);
         EXPECT_EQ(t.faceTex(t.house, 0), -1);
         EXPECT_EQ(t.shapeTex(t.house), t.shapeTexture);
         EXPECT_NE(fileOf(t.shapeTexture), t.brick);
     }},
    {"FaceInReplaceModeReImagesItsOwnTexture", 3, true, "house", 2, 9,
     [](const TextureDropApplyTest &t) {
         // The same index with another file, so the face keeps its own texture record.
         ASSERT_EQ(t.faceTex(t.house, 2), t.houseFace);
         EXPECT_EQ(fileOf(t.houseFace), t.brick);
         EXPECT_NE(fileOf(t.shapeTexture), t.brick);
     }},
    {"AKindOutsideTheFourAppliesNothing", 7, false, "house", -1, 0, [](const TextureDropApplyTest &) {}},
};

TEST_P(Drops, AppliesToItsTargetAndUndoTakesItBack)
{
    const DropCase &c = GetParam();
    replace = c.replace;
    // Marker values that none of the drops would set, so a selection that isn't put back shows.
    // The pending undo kind of 3 is likewise neither 8 nor 9.
    st.g_SelectedParts = 42;
    st.g_SelectedModel = st.g_SelectedShape = 7;
    st.g_PendingUndoKind = 3;
    const std::string before = describe();
    const int textures = textureCount();
    TextureDropApply apply(st, hooks);

    // True also for the unknown kind: applying nothing isn't reported as a failure.
    ASSERT_TRUE(apply.ApplyTextureWithParams(record(c.kind, targetPart(c.target), c.face)));
    c.check(*this);
    EXPECT_EQ(st.g_SelectedParts, 42) << "the selection globals are put back";
    EXPECT_EQ(st.g_SelectedModel, 7);
    EXPECT_EQ(st.g_SelectedShape, 7);
    // A successful drop asks for no refresh and shows no message of its own; compare the failures,
    // which do both.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(',')).toStdString();
    if (c.undoKind == 0) {
        EXPECT_EQ(describe(), before);
        EXPECT_EQ(textureCount(), textures);
        EXPECT_EQ(st.g_PendingUndoKind, 3);
        return;
    }
    // 8 for a drop on a part and 9 for one on a shape or face. The number decides which restore
    // call gives the old state back.
    EXPECT_EQ(st.g_PendingUndoKind, c.undoKind);
    // Undo (kinds 8 and 9) gives everything back, faces below the part and re-imaged textures included.
    ASSERT_EQ(c.undoKind == 8 ? Qvi_RestoreParts(1) : Qvi_RestoreShape(1), 0);
    // Compares what the parts refer to, indexes included. The number of textures isn't compared,
    // so textures the drop made may remain in the scene after the undo.
    EXPECT_EQ(describe(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Drops, testing::ValuesIn(kDrops),
                         [](const testing::TestParamInfo<DropCase> &i) { return i.param.name; });

// ---------------------------------------------------------------- failures

struct FailureCase {
    std::string name;
    qint16 kind;
    bool replace;
    const char *target;
    int face;
    bool missingPicture; ///< else the palette stops making textures after `limit`
    // -1 for no limit. A row with a picture that exists and no limit must fail for another reason,
    // here the face number 99.
    int limit;
};
std::ostream &operator<<(std::ostream &os, const FailureCase &c) { return os << c.name; }

class Failures : public TextureDropApplyTest, public testing::WithParamInterface<FailureCase> {};

// In the half-way row the house needs no new texture, the wall's is creation 1 and the window's
// creation 2 gets -1. By then two parts have changed and both must be set back.
const FailureCase kFailures[] = {
    {"WholePartWithAMissingPicture", 0, false, "house", -1, true, -1},
    {"WholePartInReplaceModeWithAMissingPicture", 0, true, "house", -1, true, -1},
    // The house's texture is re-imaged and the wall gets a new one before the window's cannot be made.
    {"WholePartInReplaceModeFailingHalfWay", 0, true, "house", -1, false, 1},
    {"ShapeWithAMissingPicture", 2, false, "house", -1, true, -1},
    {"ShapeInReplaceModeWithAMissingPicture", 2, true, "house", -1, true, -1},
    {"FaceWithAMissingPicture", 3, false, "house", 2, true, -1},
    {"FaceInReplaceModeWithAMissingPicture", 3, true, "house", 2, true, -1},
    {"AFaceTheShapeDoesNotHave", 3, false, "house", 99, false, -1},
};

TEST_P(Failures, LeaveTheTargetAsItWasAndNoTextureBehind)
{
    const FailureCase &c = GetParam();
    replace = c.replace;
    creationLimit = c.limit;
    st.g_PendingUndoKind = 3;
    // Taken before the drop, so the comparison covers re-imaged textures as well as changed
    // references.
    const std::string before = describe();
    const int textures = textureCount();
    TextureDropApply apply(st, hooks);
    const int part = c.target == std::string("house") ? house : wall;
    // gone.bmp is never written, so making or re-imaging a texture from it fails.
    const QString path = c.missingPicture ? dir.filePath(QStringLiteral("gone.bmp")) : brick;

    EXPECT_FALSE(apply.ApplyTextureWithParams(record(c.kind, part, c.face, path)));
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(textureCount(), textures) << "the textures made for the drop are gone";
    // The whole list is compared, so the order counts: the panes are refreshed first and the
    // message comes after, once each.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("RefreshPanes"), QStringLiteral("読み込みに失敗しました")}));
    EXPECT_EQ(st.g_PendingUndoKind, 3) << "an undo that does not use the backups stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Failures, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase> &i) { return i.param.name; });

// The failed drop's backup replaced the one an earlier texture or colour
// edit of the same kind left for Undo: that Undo is gone, not half-done.
TEST_F(TextureDropApplyTest, AFailureEndsAnUndoThatNeededTheReplacedBackup)
{
    struct Case {
        const char *name;
        // The undo kind waiting before the drop; `after` is what must be left of it, 0 meaning
        // there is nothing to undo.
        int pending;
        qint16 kind;
        int after;
    };
    // Kinds 8 and 12 rely on the part backup, 9 and 13 on the shape backup. A drop of kind 0
    // overwrites the first, kinds 2 and 3 the second. So a pending 8 is lost to a part drop but
    // survives a shape drop, as the last row shows.
    const Case cases[] = {
        {"part texture", 8, 0, 0}, {"part colour", 12, 0, 0}, {"shape texture", 9, 2, 0},
        {"shape colour", 13, 3, 0}, {"a part's backup stays for a shape", 8, 2, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        st.g_PendingUndoKind = c.pending;
        TextureDropApply apply(st, hooks);
        // Every drop here fails and leaves the house as it was, so the rows can share one scene.
        EXPECT_FALSE(apply.ApplyTextureWithParams(record(c.kind, house, 2, dir.filePath(QStringLiteral("gone.bmp")))));
        EXPECT_EQ(st.g_PendingUndoKind, c.after);
    }
}

// ---------------------------------------------------------------- the roof step's size

struct RoofCase {
    std::string name;
    // Whether the navigation panel is visible; without it the step's name has no effect.
    bool shown;
    const char *step;
    const char *extension;
    float rotation;
    float width, height; ///< the house texture's tile afterwards
};
std::ostream &operator<<(std::ostream &os, const RoofCase &c) { return os << c.name; }

class RoofStep : public TextureDropApplyTest, public testing::WithParamInterface<RoofCase> {};

// The palette's tile is 50x80. At 90 or 270 degrees the sides are swapped to 80x50; at 0 or 45
// they are taken as they are. The size is taken over when the panel is shown, the step is
// EXMT_ROOF and the extension is mtb in either case. If one of these is missing, the texture keeps
// its 300x200.
const RoofCase kRoofCases[] = {
    {"TurnedAQuarterTakesThePaletteSizeAcross", true, "EXMT_ROOF", "MTB", 90, 80, 50},
    {"TurnedThreeQuartersToo", true, "EXMT_ROOF", "mtb", 270, 80, 50},
    {"UnturnedTakesItAsItIs", true, "EXMT_ROOF", "mtb", 0, 50, 80},
    {"TurnedOtherwiseTakesItAsItIs", true, "EXMT_ROOF", "mtb", 45, 50, 80},
    {"APictureKeepsItsOwnSize", true, "EXMT_ROOF", "bmp", 90, 300, 200},
    {"AnotherStepKeepsItsOwnSize", true, "EXMT_EXTR", "mtb", 90, 300, 200},
    {"NoPanelKeepsItsOwnSize", false, "EXMT_ROOF", "mtb", 90, 300, 200},
};

TEST_P(RoofStep, ReplaceOnAPartTakesOverThePaletteSize)
{
    const RoofCase &c = GetParam();
    replace = true;
    program.paletteRequests.navigationShown = c.shown;
    step = QString::fromLatin1(c.step);
    extension = QString::fromLatin1(c.extension);
    // Direction 1 replaces the 0 from SetUp, so the check below can tell a kept direction from a
    // default one.
    ASSERT_EQ(Qvi_SetTextureInfo(shapeTexture, 7, 1, 300, 200, 1, 0, c.rotation), 0);
    TextureDropApply apply(st, hooks);

    ASSERT_TRUE(apply.ApplyTextureWithParams(record(0, house)));
    const Info i = infoOf(shapeTexture);
    EXPECT_FLOAT_EQ(i.width, c.width);
    EXPECT_FLOAT_EQ(i.height, c.height);
    EXPECT_EQ(i.mode, 7) << "its own mapping";
    EXPECT_EQ(i.direction, 1);
    EXPECT_FLOAT_EQ(i.rotation, c.rotation);
    EXPECT_EQ(fileOf(shapeTexture), brick);
    // The palette's size was read from a texture made and deleted at once: the
    // wall and the window got one each and nothing else is left.
    EXPECT_EQ(textureCount(), 3 + 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoofStep, testing::ValuesIn(kRoofCases),
                         [](const testing::TestParamInfo<RoofCase> &i) { return i.param.name; });

// ---------------------------------------------------------------- the tile slider's resize

TEST_F(TextureDropApplyTest, AResizeAppliesTheLastDropAgainAndCannotBeUndone)
{
    TextureDropApply apply(st, hooks);
    const TextureDropRecord drop = record(2, wall);
    ASSERT_TRUE(apply.ApplyTextureWithParams(drop));
    // Applying doesn't keep the drop by itself; the caller hands it over afterwards, and the
    // resize works from this record.
    apply.rememberDrop(drop);
    // The resize has to find its target through the record, because the slider may move long after
    // the selection has changed.
    st.g_SelectedModel = st.g_SelectedShape = -1; // the selection moved on

    paletteWidth = 100; // the slider's new step
    apply.ResizeDroppedTexture();
    EXPECT_FLOAT_EQ(infoOf(shapeTex(wall)).width, 100);
    // The resize clears the undo the drop had set, and the disableUndo call below tells the
    // program so.
    EXPECT_EQ(st.g_PendingUndoKind, 0);
    // The drop added nothing to the list, so these three calls are all from the resize, in this
    // order.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("RefreshPane(3)"), QStringLiteral("disableUndo"),
                                  QStringLiteral("markTileSizeChanged")}));

    paletteWidth = 150; // and the next step resizes what the last one set
    // The first resize has itself changed the shape's texture. The remembered drop must still
    // count as valid then, or the slider would work for one step only.
    apply.ResizeDroppedTexture();
    EXPECT_FLOAT_EQ(infoOf(shapeTex(wall)).width, 150);
}

TEST_F(TextureDropApplyTest, AResizeWithoutACurrentPaletteTextureOrSourceOnlyMarksTheSlider)
{
    struct Case {
        const char *name;
        bool current;
        // A path dropped from another program; empty when there was none. An item of -1 means
        // nothing is selected in the palette.
        QString explorer;
        int item;
        bool resized;
    };
    // A resize needs a current palette texture and one source, either a selected item or a dropped
    // path. The last two rows each lack one of these.
    const Case cases[] = {
        {"palette item", true, {}, 0, true},
        {"file from another program", true, QStringLiteral("/x/a.bmp"), -1, true},
        {"no palette texture", false, {}, 0, false},
        {"neither source", true, {}, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.paletteTextureCurrent = [&c] { return c.current; };
        hooks.explorerDropPath = [&c] { return c.explorer; };
        hooks.paletteItemSelected = [&c] { return c.item; };
        // The previous row left the width at 100, which would hide whether this row's resize took
        // effect.
        paletteWidth = 50;
        TextureDropApply apply(st, hooks);
        const TextureDropRecord drop = record(2, wall);
        ASSERT_TRUE(apply.ApplyTextureWithParams(drop));
        apply.rememberDrop(drop);
        st.g_PendingUndoKind = 9;
        // Removes what earlier rows recorded, so the last entry checked below comes from this
        // resize.
        calls.clear();

        paletteWidth = 100;
        apply.ResizeDroppedTexture();
        EXPECT_FLOAT_EQ(infoOf(shapeTex(wall)).width, c.resized ? 100 : 50);
        EXPECT_EQ(st.g_PendingUndoKind, c.resized ? 0 : 9);
        // The slider is marked in every row, also where nothing was resized.
        EXPECT_EQ(calls.last(), QStringLiteral("markTileSizeChanged"));
    }
}

// A delete, a new document or an opened one may give the target's index to
// another object: the last drop is then forgotten, not applied to that one.
TEST_F(TextureDropApplyTest, TheLastDropIsForgottenWhenItsTargetMayBeAnotherObject)
{
    struct Case {
        const char *name;
        std::function<void(TextureDropApply &)> change;
    };
    // Each change keeps the record's numbers in range, so a range check alone wouldn't notice that
    // the target may have changed. The new-document row calls forgetLastDrop() directly.
    const Case cases[] = {
        {"a shape before it deleted", [this](TextureDropApply &) {
             // The group gets a second shape; deleting the first moves the target down to its index.
             Qvi_CreateShape(group(wall), 2);
             // The record says shape 0. The second shape was created as 1 and moves down to 0
             // here, so applying the record again would dress the wrong shape.
             ASSERT_EQ(Qvi_HideShape(group(wall), 0), 0);
         }},
        {"another part deleted", [this](TextureDropApply &) { ASSERT_EQ(Qvi_HideParts(window), 0); }},
        {"a part cut", [this](TextureDropApply &) { ASSERT_EQ(Qvi_CutPartsToBuffer(window), 0); }},
        {"a new document", [](TextureDropApply &apply) { apply.forgetLastDrop(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has deleted or cut parts, so each row starts from a rebuilt scene.
        SetUp();
        TextureDropApply apply(st, hooks);
        const TextureDropRecord drop = record(2, wall);
        ASSERT_TRUE(apply.ApplyTextureWithParams(drop));
        apply.rememberDrop(drop);
        // Shows that the drop was valid until the change, so what follows is due to the change
        // alone.
        ASSERT_TRUE(apply.lastDropTargetValid());
        c.change(apply);
        // Taken after the change and before the resize, because the change itself alters the
        // description.
        const std::string before = describe();
        const int textures = textureCount();

        paletteWidth = 100;
        apply.ResizeDroppedTexture();
        EXPECT_EQ(describe(), before);
        EXPECT_EQ(textureCount(), textures);
        EXPECT_EQ(calls.last(), QStringLiteral("markTileSizeChanged"));
        calls.clear();
    }
}

TEST_F(TextureDropApplyTest, ANewSceneInvalidatesTheLastDropEvenWithTheSameIndexes)
{
    TextureDropApply apply(st, hooks);
    const TextureDropRecord drop = record(2, wall);
    ASSERT_TRUE(apply.ApplyTextureWithParams(drop));
    apply.rememberDrop(drop);
    // Every index in the record exists again with the same meaning, so only the scene's own
    // identity can show that the target is gone.
    SetUp(); // the same parts and textures at the same indexes, in a new scene
    EXPECT_FALSE(apply.lastDropTargetValid());
}

TEST_F(TextureDropApplyTest, AnUndoneDropIsNotResizedBack)
{
    TextureDropApply apply(st, hooks);
    const TextureDropRecord drop = record(2, wall);
    ASSERT_TRUE(apply.ApplyTextureWithParams(drop));
    apply.rememberDrop(drop);
    // Undo takes the dropped texture off the wall's shape while the record still points at that
    // shape. A resize that looked at the record alone would put the texture back.
    ASSERT_EQ(Qvi_RestoreShape(1), 0);
    const std::string before = describe();
    apply.ResizeDroppedTexture();
    EXPECT_EQ(describe(), before);
}

// ---------------------------------------------------------------- removing face textures

TEST_F(TextureDropApplyTest, FaceTexturesComeOffAShapeOrAPartWithEverythingBelowIt)
{
    // RemovePrimitiveTexture takes no argument and works on the shape these two globals name.
    st.g_SelectedModel = group(house);
    st.g_SelectedShape = 0;
    TextureDropApply apply(st, hooks);
    apply.RemovePrimitiveTexture();
    EXPECT_EQ(faceTex(house, 2), -1);
    EXPECT_EQ(faceTex(wall, 1), wallFace) << "only the selected shape";

    // Dresses the house's face again, so the next call can show that it leaves the part above
    // alone.
    ASSERT_EQ(Qvi_SetPrimitiveTexture(group(house), 0, 2, houseFace), 0);
    // Takes the part directly and needs neither the selection nor an apply object.
    TextureDropApply::RemovePrimitiveTextureFromParts(wall);
    EXPECT_EQ(faceTex(wall, 1), -1);
    EXPECT_EQ(faceTex(house, 2), houseFace) << "nothing above the part";
    TextureDropApply::RemovePrimitiveTextureFromParts(house);
    EXPECT_EQ(faceTex(house, 2), -1);
    EXPECT_EQ(shapeTex(house), shapeTexture) << "shape textures stay";
}

} // namespace

// ---------------------------------------------------------------- the tile slider at texture creation

namespace {

TEST(DropTextureSlider, AManualSizeKeepsTheSliderOffUntilTheSliderItselfResized)
{
    struct Case {
        const char *name;
        qint16 sizeIndex;
        bool replace;
        int tileSizeChanged;
        // The expected SetTileSliderEnabled calls in order; the last one decides whether the
        // slider ends up on.
        QList<bool> calls;
    };
    // An automatic size turns the slider on once. A manual size switches it off again, {true,
    // false}, unless tileSizeChanged is -1, which leaves it at {true}. Replace mode with a manual
    // size never turns it on.
    const Case cases[] = {
        {"automatic", 2, false, 0, {true}},
        {"automatic in replace mode", 2, true, 0, {true}},
        {"manual", TextureDropSettings::kManualSize, false, 0, {true, false}},
        {"manual after a resize", TextureDropSettings::kManualSize, false, -1, {true}},
        {"manual in replace mode", TextureDropSettings::kManualSize, true, 0, {false, false}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(path, "BMP"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row makes its texture in an empty scene, so nothing from the row before is reused.
        qv::engine().reset();
        TextureDropSettings settings;
        settings.Pal_SizeIndex = c.sizeIndex;
        settings.Pal_UseDefalut = c.replace ? 1 : 0;
        QList<bool> calls;
        TileSliderHooks slider;
        slider.SetTileSliderEnabled = [&calls](bool on) { calls << on; };
        slider.tileSizeChanged = [&c] { return c.tileSizeChanged; };
        EXPECT_GE(Pal_CreateDropTexture(path, settings, CurrentPaletteTexture{}, &slider), 0);
        EXPECT_EQ(calls, c.calls);
    }
}

// ---------------------------------------------------------------- the pick's target level

struct LevelCase {
    std::string name;
    qint16 level;
    // Whether the pick reports an element part under the cursor; if not, the element level falls
    // back to the whole part.
    bool elementHit;
    int face;
    qint16 kind; ///< of the record kept; None: nothing applied
};
std::ostream &operator<<(std::ostream &os, const LevelCase &c) { return os << c.name; }

class TargetLevels : public TextureDropApplyTest, public testing::WithParamInterface<LevelCase> {};

// The pick is the same in all rows but for the element and the face. Level 1 without an element
// gives WholePart, while level 3 with face -1 has nothing to fall back on and gives None.
const LevelCase kLevels[] = {
    {"WholePart", 0, true, 3, TextureDropRecord::WholePart},
    {"ElementPart", 1, true, 3, TextureDropRecord::ElementPart},
    {"ElementWithoutOneIsTheWholePart", 1, false, 3, TextureDropRecord::WholePart},
    {"Shape", 2, true, 3, TextureDropRecord::Shape},
    {"Face", 3, true, 3, TextureDropRecord::Face},
    {"FaceWithoutOneIsNothing", 3, true, -1, TextureDropRecord::None},
};

TEST_P(TargetLevels, GiveTheKindOfTheKeptDrop)
{
    const LevelCase &c = GetParam();
    TextureDropSettings settings;
    settings.Pal_ObjectIndex = c.level;
    CurrentPaletteTexture texture;
    PaletteTextureDropHooks pick(program);
    // A pick answers in two ways: it sets the selection globals and returns the element and face.
    // For the levels below 2 it also selects the house, otherwise no part. DropPaletteTexture has
    // to combine both into a record.
    pick.pickAt = [&](int, float, float, int level) {
        // The wall's shape is hit below the house; the element is the wall.
        st.g_SelectedParts = level < 2 ? house : -1;
        st.g_SelectedModel = group(wall);
        st.g_SelectedShape = 0;
        return DropPickResult{true, c.elementHit ? wall : -1, c.face};
    };
    TextureDropApply apply(st, hooks);

    const bool applied = DropPaletteTexture(apply, st, settings, texture, pick, 3, 10.4f, 20.6f, brick, true);
    EXPECT_EQ(applied, c.kind != TextureDropRecord::None);
    if (!applied) {
        // The apply object is new, so no last drop means that this call kept none.
        EXPECT_FALSE(apply.hasLastDrop());
        return;
    }
    const TextureDropRecord &kept = apply.LastTextureDropRecord();
    EXPECT_EQ(kept.kind, c.kind);
    EXPECT_EQ(kept.path, brick);
    EXPECT_EQ(kept.pane, 3);
    // The float position is rounded, not cut: 10.4 becomes 10 and 20.6 becomes 21.
    EXPECT_EQ(kept.x, 10);
    EXPECT_EQ(kept.y, 21);
    // Goes by the kind in the row, which the check above has matched with the kept record. None
    // has already returned, so the default branch is the face.
    switch (c.kind) {
    case TextureDropRecord::WholePart: EXPECT_EQ(fileOf(partTexture(house)), brick); break;
    case TextureDropRecord::ElementPart:
        EXPECT_EQ(kept.part, wall) << "the element part itself, so a resize needs no pick";
        EXPECT_EQ(fileOf(partTexture(wall)), brick);
        EXPECT_EQ(partTexture(house), -1);
        break;
    case TextureDropRecord::Shape: EXPECT_EQ(fileOf(shapeTex(wall)), brick); break;
    default:
        EXPECT_EQ(fileOf(faceTex(wall, 3)), brick);
        // The texture went to face 3 alone; the wall's shape had none and still has none.
        EXPECT_EQ(shapeTex(wall), -1);
        break;
    }
    // The pick had put the wall's model here, so -1 shows that the drop cleared it.
    EXPECT_EQ(st.g_SelectedModel, -1) << "the selection ends";
    EXPECT_EQ(program.deselected, 2);
    EXPECT_EQ(st.g_DocumentModified, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TargetLevels, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase> &i) { return i.param.name; });

} // namespace
