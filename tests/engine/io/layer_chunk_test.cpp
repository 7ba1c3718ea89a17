// The parts' layer-listing switches in documents and part files: kept
// through saving and loading, absent from older files, refused when damaged.

#include "io_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::loadFile;
using test::readAll;
using test::writeAll;

/// The names of the listed parts of a scene, in index order.
QStringList listedNames(const Scene &scene)
{
    QStringList names;
    scene.partStore().forEach([&](int, const Part &p) {
        if (p.layerListed)
            names << p.name;
    });
    return names;
}

class LayerChunkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // One listed part is the floor itself and the other lies outside its subtree. A document
        // must keep both switches, and a part file of the floor only the first.
        rich.scene->editPart(rich.floor)->layerListed = true;
        rich.scene->editPart(rich.outside)->layerListed = true;
    }
    QString save(int level, const QString &name)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(saveSceneFile(file, QImage(), *rich.scene, level, QString(), 0, &error)) << error.toStdString();
        return file;
    }
    QString nameOf(int part) const { return rich.scene->part(part)->name; }

    QTemporaryDir dir;
    test::RichScene rich = test::richScene();
    QString error;
};

TEST_F(LayerChunkTest, TheSwitchSurvivesSavingAndLoading)
{
    const auto document = loadFile(save(0, QStringLiteral("家.qrm")), &error);
    ASSERT_TRUE(document) << error.toStdString();
    // The floor was created before the outside part, so its name is expected first.
    EXPECT_EQ(listedNames(*document->scene), (QStringList{nameOf(rich.floor), nameOf(rich.outside)}));

    // A part file of a listed part keeps it listed as its own root.
    const auto partFile = loadFile(save(rich.floor, QStringLiteral("階.v3i")), &error);
    ASSERT_TRUE(partFile) << error.toStdString();
    EXPECT_TRUE(partFile->scene->part(0)->layerListed);
    // The outside part is not below the floor, so nothing of its switch may reach the part file.
    EXPECT_EQ(listedNames(*partFile->scene), QStringList{nameOf(rich.floor)});
}

TEST_F(LayerChunkTest, AFileWithoutTheChunkReadsWithNothingListed)
{
    const QString file = save(0, QStringLiteral("old.qrm"));
    const test::SavedFile saved = test::splitFile(readAll(file));
    const test::SavedFile::Chunk &layers = saved.chunk("LAYR");
    QByteArray older = saved.bytes;
    // Cuts the chunk from its tag to the end of its CRC. For a payload of 12 bytes that is 8 + 12
    // + 4 = 24 bytes; leaving any behind would put the reader out of step with the next tag.
    older.remove(layers.offset, layers.payload + layers.length + 4 - layers.offset);
    ASSERT_TRUE(writeAll(file, older));

    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_TRUE(listedNames(*loaded->scene).isEmpty());
    // Shows that the rest of the document was still read, and that the empty list does not come
    // from missing parts.
    EXPECT_EQ(loaded->scene->partStore().count(), rich.scene->partStore().count());
}

struct DamagedLayers {
    const char *label;
    std::vector<qint32> payload; ///< count, then indexes
    const char *reason;
};
// Googletest calls this to show a parameter in its messages, which then carry the label.
void PrintTo(const DamagedLayers &c, std::ostream *os) { *os << c.label; }

class LayerChunkDamage : public LayerChunkTest, public testing::WithParamInterface<DamagedLayers> {};

TEST_P(LayerChunkDamage, IsRefusedWithItsReason)
{
    const QString file = save(0, QStringLiteral("damaged.qrm"));
    QByteArray payload;
    for (qint32 v : GetParam().payload)
        payload.append(reinterpret_cast<const char *>(&v), 4);
    // The CRC is made to match the new payload, so the refusal has to come from the reading of the
    // entries and not from the checksum.
    ASSERT_TRUE(writeAll(file, test::replacePayload(test::splitFile(readAll(file)), "LAYR", payload)));

    EXPECT_FALSE(loadFile(file, &error));
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// Each payload breaks one rule. {1, 999} names a part that does not exist, {2, 0, 0} lists part 0
// twice, {5, 0} promises five entries and brings one, and {0, 7} promises none and leaves four
// bytes over.
INSTANTIATE_TEST_SUITE_P(Layers, LayerChunkDamage,
                         testing::Values(DamagedLayers{"MissingPart", {1, 999}, "which the file does not hold"},
                                         DamagedLayers{"NegativeIndex", {1, -1}, "which the file does not hold"},
                                         DamagedLayers{"Twice", {2, 0, 0}, "twice"},
                                         DamagedLayers{"CountTooLarge", {5, 0}, "more entries than it holds"},
                                         DamagedLayers{"TrailingBytes", {0, 7}, "unexpected data at its end"}),
                         [](const testing::TestParamInfo<DamagedLayers> &info) { return info.param.label; });

} // namespace
} // namespace qv
