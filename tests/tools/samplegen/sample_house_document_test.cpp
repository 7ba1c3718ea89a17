// The shipped sample house as the program gets it: the generator's whole run
// writes the document and its pictures into a share folder, and the engine
// opens the document with that folder among its search folders, as the
// program's install folder is. Its storeys are the floor tabs' layers, its
// pictures are found and laid on their shapes, the evening is lit, its
// views look at the house, its doors and windows are openings, and it is
// small enough to open at once.

#include "samplegen/house_scene.h"

#include "engine.h"
#include "qvi.h"
#include "scene/scene.h"
#include "scene/scene_picker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SampleHouseDocument : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_share = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_share->isValid());
        QFile table(QStringLiteral(SAMPLE_HOUSE_TABLE));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_TRUE(samplegen::WriteSampleDocument(table.readAll(), document(), s_share->path(),
                                                   QStringLiteral("サンプルハウス"), QString(), &error))
            << error.toStdString();
        qv::engine().reset();
        Qvi_ClearSearchPath(0);
        Qvi_SetSearchPath(0, 0, s_share->path());
        int width = 0, height = 0, bits = 0, offset = 0;
        ASSERT_EQ(Qvi_GetBmpSize(document(), width, height, bits, offset), 0);
        QString comment;
        int flags = 0;
        ASSERT_EQ(Qvi_LoadFile(-1, document(), comment, offset, flags), 0);
        s_loaded = true;
    }
    static void TearDownTestSuite()
    {
        qv::engine().reset();
        Qvi_ClearSearchPath(0);
        s_share.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_loaded); }

    static QString document() { return s_share->filePath(QStringLiteral("sample/house.qrm")); }
    static const qv::Scene &scene() { return qv::engine().scene(); }
    static QString nameOf(int part) { return part >= 0 ? scene().part(part)->name : QString(); }
    static int named(const QString &name)
    {
        for (int p = scene().firstPart(); p >= 0; p = scene().nextPart(p))
            if (scene().part(p)->name == name)
                return p;
        return -1;
    }
    static std::optional<qv::SceneHit> ray(qv::Vec3 from, qv::Vec3 direction)
    {
        return s_picker.pickNearest(scene(), from, qv::normalized(direction));
    }

    static inline std::unique_ptr<QTemporaryDir> s_share;
    static inline bool s_loaded = false;
    static inline qv::ScenePicker s_picker;
};

TEST_F(SampleHouseDocument, TheFloorTabsAreThePlotAndEachStoreysWallsInsideAndRoof)
{
    QStringList listed;
    for (int part : scene().part(0)->children)
        if (scene().part(part)->layerListed)
            listed << nameOf(part);
    EXPECT_EQ(listed, (QStringList{"基礎", "1階外壁", "1階インテリア", "2階外壁", "2階インテリア", "2階屋根"}));
    // The upper storey stands on the lower one.
    EXPECT_FLOAT_EQ(qv::engine().scene().worldMatrix(named("2階外壁")).transformPoint({}).z, 3300);
}

TEST_F(SampleHouseDocument, EveryPictureIsFoundThroughTheShareFolderAndLaidInItsTiles)
{
    int textures = 0;
    scene().textures().forEach([&](int, const qv::Texture &t) {
        ++textures;
        EXPECT_FALSE(t.missing) << t.fileName.toStdString();
        EXPECT_TRUE(QFileInfo(t.fileName).isRelative()) << "the share folder may move: " << t.fileName.toStdString();
        const QString path = qv::engine().resolveFile(t.fileName);
        EXPECT_TRUE(path.startsWith(s_share->path())) << t.fileName.toStdString();
        QImageReader picture(path);
        EXPECT_EQ(picture.format(), "bmp");
        EXPECT_FALSE(picture.read().isNull()) << path.toStdString();
        EXPECT_TRUE(t.info.sizesGiven()) << "tiles of a true size";
    });
    EXPECT_GT(textures, 0);
    // Every textured shape or face is dressed, the coordinates kept in the file.
    for (int m = scene().firstModel(); m >= 0; m = scene().nextModel(m))
        for (const qv::Shape &shape : scene().model(m)->shapes) {
            bool textured = shape.texture >= 0;
            for (const qv::FaceMaterial &face : shape.faces)
                textured = textured || face.texture >= 0;
            EXPECT_TRUE(!textured || shape.hasTextureMapping()) << shape.name.toStdString();
        }
    // What a first look takes in is textured: the roof, the walls, the lawn.
    for (const char *part : {"屋根", "南壁西", "地面"}) {
        const qv::Model *group = scene().model(scene().part(named(QString::fromUtf8(part)))->model);
        ASSERT_TRUE(group) << part;
        EXPECT_GE(group->shapes.at(0).texture, 0) << part;
    }
}

TEST_F(SampleHouseDocument, TheEveningIsLitByALowWarmSunAndLampsIndoors)
{
    bool lowWarmSun = false, lampIndoors = false;
    int on = 0;
    scene().lights().forEach([&](int, const qv::Light &l) {
        on += l.on;
        const qv::LightRecord &r = l.record;
        if (r.type == 0 && r.elevation > 0 && r.elevation < 30 && r.colour.r > r.colour.b)
            lowWarmSun = true;
        // Inside the walls, between the floor and the ceiling of a storey.
        if (r.type == 1 && std::abs(r.position.x) < 4350 && std::abs(r.position.y) < 3350 && r.position.z > 500
            && r.position.z < 5900 && r.colour.r > r.colour.b)
            lampIndoors = true;
    });
    EXPECT_TRUE(lowWarmSun);
    EXPECT_TRUE(lampIndoors);
    EXPECT_LE(on, 8) << "every light of the table is on";
}

TEST_F(SampleHouseDocument, TheViewsLookAtTheHouseAndTheLivingRoomFromInside)
{
    QStringList names;
    scene().views().forEach([&](int, const qv::ViewRecord &v) {
        names << v.name;
        const auto seen = ray(v.eye, v.direction);
        ASSERT_TRUE(seen) << v.name.toStdString() << " looks at nothing";
        EXPECT_LT(seen->distance, 25000) << v.name.toStdString();
    });
    EXPECT_EQ(names, (QStringList{"正面", "庭", "リビング"}));
    const qv::ViewRecord &opening = scene().currentView;
    const auto seen = ray(opening.eye, opening.direction);
    ASSERT_TRUE(seen);
    EXPECT_LT(seen->distance, 30000) << "the document opens on the house";

    scene().views().forEach([&](int, const qv::ViewRecord &v) {
        if (v.name != QStringLiteral("リビング"))
            return;
        // The eye stands on the ground floor: its floor below, the upper floor above.
        const auto below = ray(v.eye, {0, 0, -1});
        const auto above = ray(v.eye, {0, 0, 1});
        ASSERT_TRUE(below && above);
        EXPECT_EQ(nameOf(below->part), "床");
        EXPECT_NEAR(v.eye.z - below->point.z, 1600, 100) << "eye height";
        EXPECT_EQ(nameOf(above->part), "床") << "the upper floor's slab";
    });
}

struct Opening {
    const char *label;
    qv::Vec3 from, direction;
    const char *seen; ///< the part a ray from outside meets first
};
void PrintTo(const Opening &o, std::ostream *os) { *os << o.label; }

class SampleHouseOpening : public SampleHouseDocument, public testing::WithParamInterface<Opening> {};

TEST_P(SampleHouseOpening, ShowsItsGlassOrDoorWhereTheWallIsOpen)
{
    const auto hit = ray(GetParam().from, GetParam().direction);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->part), QString::fromUtf8(GetParam().seen));
}

// Millimetres; the ground floor is at 500, the upper floor at 3300.
INSTANTIATE_TEST_SUITE_P(
    FromOutside, SampleHouseOpening,
    testing::Values(Opening{"SlidingDoorToTheDeck", {-2600, -8000, 1600}, {0, 1, 0}, "掃き出し窓"},
                    Opening{"FrontDoor", {2400, -8000, 1500}, {0, 1, 0}, "玄関ドア"},
                    Opening{"WallBesideTheFrontDoor", {-200, -8000, 1500}, {0, 1, 0}, "南壁東"},
                    Opening{"DiningWindow", {-8000, 1450, 2000}, {1, 0, 0}, "食堂の窓"},
                    Opening{"BedroomWindow", {-2400, -8000, 4700}, {0, 1, 0}, "寝室の窓"},
                    Opening{"StairWindow", {8000, -1000, 4950}, {-1, 0, 0}, "階段の窓"}),
    [](const testing::TestParamInfo<Opening> &info) { return info.param.label; });

TEST_F(SampleHouseDocument, OpensAtOnce)
{
    // A few thousand triangles and a small file: the sample shows at once.
    EXPECT_LE(Qvi_GetPartsPrimitiveNum(0), 5000);
    EXPECT_LE(QFileInfo(document()).size(), 512 * 1024);
    qint64 pictures = 0;
    scene().textures().forEach(
        [&](int, const qv::Texture &t) { pictures += QFileInfo(qv::engine().resolveFile(t.fileName)).size(); });
    EXPECT_LE(pictures, 1024 * 1024);
}

} // namespace
