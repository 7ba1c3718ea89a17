// The parts' draw types in documents and part files: the switch and the codes
// kept by a save and a load (the round trips of scene_file_test compare the
// codes with every part field), a temporary colour carried into part files
// and remapped by a merge, older files read with the switch off, damage
// refused.

#include "io_test_support.h"

#include "io/byte_io.h"
#include "scene/scene_merge.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::SavedFile;

/// A PDRW payload: the switch, then (part, code) pairs.
QByteArray drawTypeRecords(bool enabled, std::initializer_list<std::pair<int, int>> records)
{
    // The switch takes one byte, the count four and each pair eight, so n records make 5 + 8n
    // bytes. Codes are written unchecked, which the damaged cases rely on.
    QByteArray out;
    ByteWriter w(out);
    w.boolean(enabled);
    w.u32(std::uint32_t(records.size()));
    for (const auto &[part, code] : records) {
        w.i32(part);
        w.i32(code);
    }
    return out;
}

class DrawTypesChunkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Scene &s = *rich.scene;
        // Four parts get codes of different kinds: negative ones for the fixed modes and a
        // positive one that is an index into the colour table. Tests that count or compare records
        // depend on these four.
        s.setPartDrawTypesEnabled(true);
        s.editPart(rich.floor)->drawType = drawTypes::kGrey;
        s.editPart(rich.table)->drawType = rich.floorColour;
        s.editPart(rich.lamp)->drawType = drawTypes::kHidden;
        s.editPart(rich.outside)->drawType = drawTypes::kInverted;
        // Code 0 means following the parent, so a table colour at index 0 could not be told from
        // no code at all.
        ASSERT_GT(rich.floorColour, 0);
    }

    // A `level` of 0 saves the whole document; the index of another part saves that part and what
    // is below it as a part file.
    QString save(const Scene &scene, int level, const QString &name)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(saveSceneFile(file, QImage(), scene, level, QString(), 0, &error)) << error.toStdString();
        return file;
    }
    // Replaces the file's content before loading, so the path may be that of a sound file saved
    // earlier.
    std::optional<LoadedFile> loadBytes(const QString &file, const QByteArray &bytes)
    {
        EXPECT_TRUE(test::writeAll(file, bytes));
        return test::loadFile(file, &error);
    }

    QTemporaryDir dir;
    test::RichScene rich = test::richScene();
    QString error;
};

TEST_F(DrawTypesChunkTest, ADocumentKeepsTheSwitchAndEveryCode)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        // With the switch off, the codes must survive all the same: the comparison below covers
        // them in both rounds.
        rich.scene->setPartDrawTypesEnabled(enabled);
        const auto loaded = test::loadFile(save(*rich.scene, 0, QStringLiteral("家.qrm")), &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        EXPECT_EQ(loaded->scene->partDrawTypesEnabled(), enabled);
        test::expectSameScene(*rich.scene, *loaded->scene);
    }
}

TEST_F(DrawTypesChunkTest, OnlyTheCodesOtherThanFollowingTheParentAreWritten)
{
    const QString file = save(*rich.scene, 0, QStringLiteral("家.qrm"));
    const SavedFile saved = test::splitFile(test::readAll(file));
    // The switch, the count and the four parts given a code in SetUp: 1 + 4 + 32 = 37 bytes. A
    // record for any further part would add 8.
    EXPECT_EQ(saved.chunk("PDRW").length, 1 + 4 + 4 * 8);
}

TEST_F(DrawTypesChunkTest, APartFileHoldsTheColourItsPartsAreDrawnIn)
{
    // A colour that nothing but the lamp's draw type uses.
    rich.scene->editPart(rich.lamp)->drawType = rich.unusedColour;
    const auto loaded = test::loadFile(save(*rich.scene, rich.floor, QStringLiteral("階.v3i")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene &file = *loaded->scene;
    EXPECT_EQ(file.part(0)->drawType, drawTypes::kGrey) << "the saved part is the file's root";

    int lamp = -1;
    // The lamp may have another index in the part file, so it is looked up by name.
    file.partStore().forEach([&](int i, const Part &p) {
        if (p.name == rich.scene->part(rich.lamp)->name)
            lamp = i;
    });
    ASSERT_GE(lamp, 0);
    // The code must be an index into the file's own table. The colours are compared by name
    // because the index may differ from the document's.
    const Colour *colour = file.colours().get(file.part(lamp)->drawType);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->name, rich.scene->colours().get(rich.unusedColour)->name);
}

TEST_F(DrawTypesChunkTest, AMergedPartFileDrawsInTheColourItBrought)
{
    const auto loaded = test::loadFile(save(*rich.scene, rich.floor, QStringLiteral("階.v3i")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();

    // A document whose colour table is laid out otherwise.
    Scene dest;
    // Five colours already in place make it unlikely to pass by chance: a code copied without
    // remapping would point into the destination's own colours.
    for (int i = 0; i < 5; ++i)
        dest.editColours().add(Colour{});
    const int copy = mergeSubtree(dest, 0, *loaded->scene, 0);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(dest.part(copy)->drawType, drawTypes::kGrey);
    EXPECT_FALSE(dest.partDrawTypesEnabled()) << "a part file does not switch the document";

    int table = -1;
    // Searches only the merged copy, from its root down.
    for (int i : dest.subtreeOrder(copy))
        if (dest.part(i)->name == rich.scene->part(rich.table)->name)
            table = i;
    ASSERT_GE(table, 0);
    // A positive code shows that the part still has a colour and has not fallen back to its parent
    // or a mode.
    const int code = dest.part(table)->drawType;
    ASSERT_GT(code, 0);
    ASSERT_TRUE(dest.colours().alive(code));
    // The whole colour record is compared with the original, after a way through two tables: the
    // part file's and the destination's.
    EXPECT_EQ(dest.colours().get(code)->record, rich.scene->colours().get(rich.floorColour)->record);
}

TEST_F(DrawTypesChunkTest, AFileWithoutTheChunkHasTheSwitchOffAndNoCodes)
{
    const SavedFile saved = test::splitFile(test::readAll(save(*rich.scene, 0, QStringLiteral("old.qrm"))));
    const SavedFile::Chunk &chunk = saved.chunk("PDRW");
    QByteArray older = saved.bytes;
    // The 12 bytes are the chunk's framing, which `length` leaves out.
    older.remove(chunk.offset, chunk.length + 12);

    const auto loaded = loadBytes(dir.filePath(QStringLiteral("old.qrm")), older);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_FALSE(loaded->scene->partDrawTypesEnabled());
    // Code 0 follows the parent, the state of a part that never had a draw type.
    loaded->scene->partStore().forEach([](int i, const Part &p) { EXPECT_EQ(p.drawType, 0) << "part " << i; });
}

TEST_F(DrawTypesChunkTest, ATemporaryColourPackedToColourZeroFollowsTheParent)
{
    // One colour far out: the reader packs the table, and it becomes colour 0.
    Scene s;
    Colour c;
    c.name = QStringLiteral("遠い色");
    // Putting the colour at 100000 leaves the indices before it empty, and these gaps are what the
    // reader closes: 100000 becomes 0.
    s.editColours().put(100000, c);
    const int part = s.createPart(0, QStringLiteral("部品"));
    s.editPart(part)->drawType = 100000;
    s.setPartDrawTypesEnabled(true);

    const auto loaded = test::loadFile(save(s, 0, QStringLiteral("疎.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    ASSERT_TRUE(loaded->scene->colours().alive(0));
    // The remapped code would be 0, which already means following the parent. Colour 0 therefore
    // cannot be expressed as a draw type, and the load succeeds with the part following its
    // parent.
    EXPECT_EQ(loaded->scene->part(part)->drawType, drawTypes::kFollowParent);
}

struct DamagedDrawTypes {
    const char *name;
    std::function<QByteArray(const test::RichScene &)> payload;
    const char *reason;
};
// Lets gtest show the case's name in place of the struct's bytes.
void PrintTo(const DamagedDrawTypes &c, std::ostream *os) { *os << c.name; }

class DrawTypesChunkDamage : public DrawTypesChunkTest, public testing::WithParamInterface<DamagedDrawTypes> {};

TEST_P(DrawTypesChunkDamage, IsRefusedWithItsReason)
{
    // The save comes from the fixture's scene, so everything but the replaced payload is sound.
    const QString file = save(*rich.scene, 0, QStringLiteral("damaged.qrm"));
    const QByteArray bytes = test::replacePayload(test::splitFile(test::readAll(file)), "PDRW", GetParam().payload(rich));
    EXPECT_FALSE(loadBytes(file, bytes));
    EXPECT_TRUE(error.contains(QStringLiteral("PDRW"))) << error.toStdString();
    // The chunk's name alone would also fit a refusal for a different fault in the same chunk, so
    // the reason is checked as well.
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// The case with one part twice gives it two different codes, so a repeat is refused even where the
// records disagree. The payloads written as literals pass their length, because a zero byte would
// otherwise end the text.
INSTANTIATE_TEST_SUITE_P(
    Records, DrawTypesChunkDamage,
    testing::Values(
        DamagedDrawTypes{"MissingPart", [](const test::RichScene &) { return drawTypeRecords(true, {{999, -1}}); },
                         "which the file does not hold"},
        DamagedDrawTypes{"NegativePart", [](const test::RichScene &) { return drawTypeRecords(true, {{-1, -1}}); },
                         "which the file does not hold"},
        DamagedDrawTypes{"Twice",
                         [](const test::RichScene &r) { return drawTypeRecords(true, {{r.lamp, -1}, {r.lamp, -2}}); },
                         "twice"},
        DamagedDrawTypes{"FollowingTheParent",
                         [](const test::RichScene &r) { return drawTypeRecords(true, {{r.lamp, 0}}); },
                         "unknown draw type 0"},
        DamagedDrawTypes{"BelowTheModes",
                         [](const test::RichScene &r) { return drawTypeRecords(true, {{r.lamp, -8}}); },
                         "unknown draw type -8"},
        DamagedDrawTypes{"ColourNotInTheFile",
                         [](const test::RichScene &r) { return drawTypeRecords(true, {{r.lamp, 4000}}); },
                         "colour the file does not hold"},
        DamagedDrawTypes{"CountTooLarge",
                         [](const test::RichScene &) {
                             QByteArray bytes = drawTypeRecords(false, {});
                             // Byte 0 is the switch, so byte 1 is the low byte of the count: 3
                             // records are claimed and none follows.
                             bytes[1] = 3;
                             return bytes;
                         },
                         "more entries than it holds"},
        DamagedDrawTypes{"SwitchNotABool", [](const test::RichScene &) { return QByteArray("\x02\0\0\0\0", 5); },
                         "PDRW"},
        DamagedDrawTypes{"TrailingBytes",
                         [](const test::RichScene &) { return drawTypeRecords(false, {}) + QByteArray("\x07", 1); },
                         "unexpected data at its end"}),
    [](const testing::TestParamInfo<DamagedDrawTypes> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
