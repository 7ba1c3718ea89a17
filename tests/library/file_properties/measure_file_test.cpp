// Measuring a part or DXF file leaves the open document as it was.

#include "file_property_files.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

using namespace file_properties_test;

namespace {

// The display unit and the open scene belong to the whole process, not to the fixture, so each
// test puts both back for the next one.
class MeasureFile : public testing::Test {
protected:
    void TearDown() override
    {
        Qvi_SetUnit(0);
        qv::engine().reset();
    }
    QString file(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Where the file's own data begins, behind the BMP preview; the measuring call takes this as
    // its offset.
    static int dataOffset(const QString &path)
    {
        int width = 0, height = 0, bits = 0, size = 0;
        Qvi_GetBmpSize(path, width, height, bits, size);
        return size;
    }

    QTemporaryDir m_dir;
};

struct UnitRow {
    const char *name;
    int unit;
    Vector3 expected;
};

class MeasureInUnit : public MeasureFile, public testing::WithParamInterface<UnitRow> {};

// The box of 100 x 50 x 80 mm times the factors 2, 1, 1 gives 200 x 50 x 80 mm, or 20 x 5 x 8 in
// centimetres. The order matters: writing the part file empties the open scene, so the document is
// opened after it, and opening sets the unit to 0, so the row's unit comes last.
TEST_P(MeasureInUnit, SizeIsFactorTimesOwnBoxInTheDisplayUnit)
{
    const QString path = writePartFile(file("chair.v3i"), {.attribute = attributeText("Chair", "X-1", "12000", "")});
    const SceneSnapshot before = openDocument(m_dir.path());
    Qvi_SetUnit(GetParam().unit);
    Vector3 size;
    QString attribute, maker;
    ASSERT_EQ(Qvi_MeasurePartsFile(path, dataOffset(path), size, attribute, maker), 0);
    EXPECT_NEAR(size.x, GetParam().expected.x, 1e-3);
    EXPECT_NEAR(size.y, GetParam().expected.y, 1e-3);
    EXPECT_NEAR(size.z, GetParam().expected.z, 1e-3);
    EXPECT_EQ(maker, QStringLiteral("ACME"));
    EXPECT_EQ(attribute, attributeText("Chair", "X-1", "12000", ""));
    EXPECT_EQ(SceneSnapshot::take(), before);
}

INSTANTIATE_TEST_SUITE_P(Units, MeasureInUnit,
                         testing::Values(UnitRow{"Millimetres", 0, {200, 50, 80}},
                                         UnitRow{"Centimetres", 1, {20, 5, 8}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MeasureFile, GroupWithoutAttributesAnswersEmptyTexts)
{
    const QString path = writePartFile(file("plain.v3i"), {.withAttribute = false, .attribute = QString()});
    // Filled beforehand, so that the empty texts below prove the call cleared them and did not
    // merely leave them alone.
    QString attribute = QStringLiteral("earlier"), maker = QStringLiteral("earlier");
    Vector3 size;
    ASSERT_EQ(Qvi_MeasurePartsFile(path, dataOffset(path), size, attribute, maker), 0);
    EXPECT_TRUE(attribute.isEmpty());
    EXPECT_TRUE(maker.isEmpty());
    EXPECT_NEAR(size.x, 200, 1e-3);
}

/// Byte length of the BMP preview a file starts with (its header's size field).
qsizetype pictureLength(const QByteArray &bytes)
{
    // The size field follows the two letters "BM" and is four bytes, little-endian, so `bytes`
    // must hold at least six.
    return qsizetype(qFromLittleEndian<quint32>(bytes.constData() + 2));
}

struct DamageRow {
    const char *name;
    std::function<void(QByteArray &)> damage;
};

class MeasureDamaged : public MeasureFile, public testing::WithParamInterface<DamageRow> {};

TEST_P(MeasureDamaged, AnswersFailureAndTouchesNothing)
{
    const QString sound = writePartFile(file("sound.v3i"));
    // Taken from the sound file, because a damaged copy may have no header left to read it from.
    const int offset = dataOffset(sound);
    const QString path = writeEdited(file("damaged.v3i"), sound, GetParam().damage);
    const SceneSnapshot before = openDocument(m_dir.path());
    // Marked values: a failed call must leave the caller's size and maker as they were, not half
    // filled.
    Vector3 size{7, 7, 7};
    QString attribute = QStringLiteral("kept"), maker = QStringLiteral("kept");
    EXPECT_EQ(Qvi_MeasurePartsFile(path, offset, size, attribute, maker), -1);
    EXPECT_EQ(size.x, 7);
    EXPECT_EQ(maker, QStringLiteral("kept"));
    EXPECT_EQ(SceneSnapshot::take(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MeasureDamaged,
    testing::Values(DamageRow{"CutInTheData", [](QByteArray &b) { b.truncate(pictureLength(b) + (b.size() - pictureLength(b)) / 2); }},
                    DamageRow{"DataFlipped",
                              [](QByteArray &b) {
                                  // Halfway through the data behind the picture: with a picture of
                                  // 1000 bytes in a file of 1400, bytes 1200 to 1215 are inverted.
                                  // Inverting changes every byte whatever its value, and the
                                  // length stays the same, so only the contents can give the
                                  // damage away.
                                  const qsizetype middle = pictureLength(b) + (b.size() - pictureLength(b)) / 2;
                                  for (qsizetype i = middle; i < middle + 16; ++i)
                                      b[i] = char(~b[i]);
                              }},
                    DamageRow{"PictureOnly", [](QByteArray &b) { b.truncate(pictureLength(b)); }},
                    DamageRow{"Empty", [](QByteArray &b) { b.clear(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Each call has one thing wrong: a missing file with offset 0, then a sound file with offset -1,
// then a missing DXF file.
TEST_F(MeasureFile, MissingFileOrBadOffsetFails)
{
    const QString path = writePartFile(file("sound.v3i"));
    Vector3 size;
    QString attribute, maker;
    EXPECT_EQ(Qvi_MeasurePartsFile(file("none.v3i"), 0, size, attribute, maker), -1);
    EXPECT_EQ(Qvi_MeasurePartsFile(path, -1, size, attribute, maker), -1);
    EXPECT_EQ(Qvi_MeasureDXFFile(file("none.dxf"), size), -1);
}

TEST_F(MeasureFile, DxfCountsEveryEntityKindInMillimetresAndAddsNoColour)
{
    // Opening the document also sets the unit to millimetres, which the sizes below are given in.
    // The snapshot counts colours, so one added by the DXF file would show.
    const SceneSnapshot before = openDocument(m_dir.path());
    Vector3 size;
    ASSERT_EQ(Qvi_MeasureDXFFile(dxfFixture("mixed.dxf"), size), 0);
    EXPECT_NEAR(size.x, 10, 1e-3);
    EXPECT_NEAR(size.y, 10, 1e-3);
    EXPECT_NEAR(size.z, 60, 1e-3);
    EXPECT_EQ(SceneSnapshot::take(), before);
}

TEST_F(MeasureFile, DamagedDxfFails)
{
    // The 3s must survive both failures, as a failed measurement writes no size.
    Vector3 size{3, 3, 3};
    EXPECT_EQ(Qvi_MeasureDXFFile(dxfFixture("garbage.dxf"), size), -1);
    EXPECT_EQ(Qvi_MeasureDXFFile(dxfFixture("truncated.dxf"), size), -1);
    EXPECT_EQ(size.x, 3);
}

} // namespace
