// Floor names and the floor tabs' colours by caption.

#include "parts/floor_names.h"

#include <gtest/gtest.h>

namespace sora::test {
namespace {

// Compares two text-driven lookups with fixed tables: engine part names turned into floor
// captions, and captions turned into tab colours. Each name pair runs as its own parameterised
// test, while the colours share one plain test.
struct NameCase {
    const char *engineName;
    const char *floorName;
};
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.engineName; }

class FloorName : public testing::TestWithParam<NameCase> {};

TEST_P(FloorName, FollowsTheTable)
{
    EXPECT_EQ(FloorNameOf(QString::fromUtf8(GetParam().engineName)), QString::fromUtf8(GetParam().floorName));
}

// The digits 1 to 3 before 階 come out full-width, while 4階外壁 passes unchanged. A leading ▼ is
// dropped, and 基礎2 shows that 基礎 is matched as a whole name, not as a prefix.
INSTANTIATE_TEST_SUITE_P(Names, FloorName,
                         testing::Values(NameCase{"基礎", "　敷地　"}, NameCase{"基礎2", "基礎2"},
                                         NameCase{"1階外壁", "１階外壁"}, NameCase{"▼2階外壁", "２階外壁"},
                                         NameCase{"4階外壁", "4階外壁"}, NameCase{"3階屋根", "３階屋根"},
                                         NameCase{"1階インテリア", "　１階　"},
                                         NameCase{"地下インテリア", "　地下　"}, NameCase{"B1地下外壁", "地下外壁"},
                                         NameCase{"▼倉庫", "倉庫"}, NameCase{"", ""}));

TEST(FloorTabColours, BackgroundAndHighlightFollowTheCaption)
{
    EXPECT_EQ(FloorTabBackground(QStringLiteral("２階屋根")), QColor(169, 139, 179));
    EXPECT_EQ(FloorTabBackground(QStringLiteral("　地下　")), QColor(139, 163, 179));
    EXPECT_EQ(FloorTabBackground(QStringLiteral("倉庫")), QColor(143, 179, 155));
    // This caption is an engine name, not a floor caption, and still gets a colour because of the
    // word it contains.
    EXPECT_EQ(FloorTabHighlight(QStringLiteral("1階インテリア")), QColor(203, 210, 255)) << "by インテリア";
    EXPECT_EQ(FloorTabHighlight(QStringLiteral("３階外壁")), QColor(255, 204, 204));
    EXPECT_EQ(FloorTabHighlight(QStringLiteral("　敷地　")), QColor(205, 225, 205));
    EXPECT_EQ(FloorTabHighlight(QStringLiteral("倉庫")), QColor(193, 255, 214));
}

} // namespace
} // namespace sora::test
