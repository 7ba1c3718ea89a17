// The navigation step file as shipped: whole, in the order other parts of
// the program rely on, with known step codes; and the pictures the build drew
// for it: one per state of every group and item, the states and the two kinds
// of button telling apart.

#include "assetgen/navigation_pictures.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>

namespace {

// The reader's complaints go to `problems`, which the caller judges. EXPECT is used for the open
// because ASSERT does not compile in a function that returns a value.
QList<sora::NavigatorGroup> shippedGroups(QStringList &problems)
{
    QFile file(QStringLiteral(SORA_TEST_NAVI_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return sora::ReadNavigatorData(QString::fromUtf8(file.readAll()), problems);
}

// A missing or unreadable picture gives a null image of size 0 x 0 and no error, so callers must
// check the size or isNull().
QImage shipped(const QString &name) { return QImage(QStringLiteral(SORA_TEST_SHARE_DIR "/") + name); }

TEST(ShippedNavigation, TheStepFileIsWholeAndInTheOrderTheWalkAndStylePackMenusUse)
{
    QStringList problems;
    const QList<sora::NavigatorGroup> groups = shippedGroups(problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // Stops here on a short list, since groups[6] is indexed below.
    ASSERT_GE(groups.size(), 7);
    // The position matters as much as the code. value(0) returns a default item for a group
    // without items, so an empty group fails the comparison instead of reading out of range.
    EXPECT_EQ(groups[1].Items.value(0).StepCode, S("EXMT_ALLC"));
    EXPECT_EQ(groups[2].Items.value(0).StepCode, S("INMT_ALLC"));
    EXPECT_EQ(groups[6].GroupId, S("WALK"));
    EXPECT_EQ(groups[6].Items.value(0).StepCode, S("WALK_WALK"));
    const QSet<QString> known = {"CHCK_EXTR", "CHCK_INTR", "EXMT_ALLC", "EXMT_EXTR", "EXMT_ROOF", "INMT_ALLC",
                                 "INMT_WALL", "INMT_FLOR", "INMT_CEIL", "PRTS_FLOR", "PRTS_CEIL", "EXTR_EXTR",
                                 "EXTR_GRDN", "EXTR_BASE", "IMAG_BACK", "IMAG_LIGT", "IMAG_RAYT", "WALK_AUTO",
                                 "WALK_WALK"};
    // The check goes one way: a code in the file must be in the set, but a code of the set may be
    // absent from the file.
    for (const sora::NavigatorGroup &g : groups)
        for (const sora::NavigatorItem &item : g.Items)
            EXPECT_TRUE(known.contains(item.StepCode)) << item.StepCode.toStdString();
}

TEST(ShippedNavigation, EveryButtonHasFourDistinctPicturesAndGroupsLookUnlikeItems)
{
    QStringList problems;
    const QList<sora::NavigatorGroup> groups = shippedGroups(problems);
    ASSERT_FALSE(groups.isEmpty());
    const QList<sora::assetgen::AssetRow> rows = sora::assetgen::NavigationPictureRows(groups);
    int expected = 0;
    // Four states for the group's own button and for each of its items: a group of three items
    // adds 4 * (1 + 3) = 16 rows.
    for (const sora::NavigatorGroup &g : groups)
        expected += 4 * (1 + g.ItemCount());
    EXPECT_EQ(rows.size(), expected);
    for (const sora::NavigatorGroup &g : groups) {
        // Number 0 is the group's own button and 1 to ItemCount() are its items, so the upper
        // bound is included.
        for (int n = 0; n <= g.ItemCount(); ++n) {
            SCOPED_TRACE((g.GroupId + QString::number(n)).toStdString());
            QList<QImage> states;
            for (const char *state : {"d", "r", "c", "s"}) {
                // The name is built from group, state and number: WALK, "d" and 0 give
                // bitmap/nvWALKd0.bmp.
                const QImage image = shipped(QStringLiteral("bitmap/nv%1%2%3.bmp").arg(g.GroupId, S(state)).arg(n));
                ASSERT_EQ(image.size(), QSize(120, 26));
                // Compares with the states already loaded, so the four pictures of a button make
                // six pairs. The size check above has ruled out null images, which would equal one
                // another.
                for (const QImage &other : states)
                    EXPECT_NE(image, other);
                states << image;
            }
        }
        // The ground at the left edge tells a group's button from an item's.
        const QImage group = shipped(QStringLiteral("bitmap/nv%1d0.bmp").arg(g.GroupId));
        const QImage item = shipped(QStringLiteral("bitmap/nv%1d1.bmp").arg(g.GroupId));
        // Both pictures are in state "d", so a difference at this pixel comes from the kind of
        // button and not from its state.
        EXPECT_NE(group.pixelColor(60, 3), item.pixelColor(60, 3));
    }
    // These names do not depend on the step file, so the loop over the groups does not reach them.
    for (const char *fixed : {"nvmodld", "nvmodlr", "nvmodlc", "nvmdrid", "nvmdrir", "nvsrchd", "nvsrchr", "nvsrchc"})
        EXPECT_FALSE(shipped(S("bitmap/") + S(fixed) + S(".bmp")).isNull()) << fixed;
    EXPECT_TRUE(QFile::exists(QStringLiteral(SORA_TEST_SHARE_DIR "/navi.dat")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(SORA_TEST_SHARE_DIR "/ROSHEL.URL")));
}

} // namespace
