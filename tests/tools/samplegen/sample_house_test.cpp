// The sample house: the table in the source tree becomes a scene whose
// storeys are offered as layers; faulty rows are named.

#include "samplegen/sample_house.h"

#include "io/script_reader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SampleHouse, TheTableBuildsAHouseWithItsStoreysListed)
{
    QFile table(QStringLiteral(SAMPLE_HOUSE_TABLE));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QString error;
    const auto script = samplegen::ScriptOfTable(table.readAll(), &error);
    ASSERT_TRUE(script) << error.toStdString();
    const auto built = qv::readScript(*script, QString(), &error);
    ASSERT_TRUE(built) << error.toStdString();

    QStringList listed, others;
    for (int part : built->scene->part(0)->children) {
        const qv::Part *p = built->scene->part(part);
        (p->layerListed ? listed : others) << p->name;
        EXPECT_GE(p->model, 0) << "every part has a shape to show";
    }
    EXPECT_EQ(listed, (QStringList{"基礎", "1階外壁", "1階インテリア", "2階外壁", "2階インテリア", "2階屋根"}));
    EXPECT_EQ(others, QStringList{"物置"});
}

struct FaultyRow {
    const char *label;
    const char *table;
    const char *reason;
};
void PrintTo(const FaultyRow &r, std::ostream *os) { *os << r.label; }

class SampleHouseFault : public testing::TestWithParam<FaultyRow> {};

TEST_P(SampleHouseFault, NamesTheRow)
{
    QString error;
    EXPECT_FALSE(samplegen::ScriptOfTable(QByteArray(GetParam().table), &error));
    EXPECT_EQ(error, QString::fromUtf8(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SampleHouseFault,
    testing::Values(FaultyRow{"Empty", "# only a comment\n", "row 0: the table has no part"},
                    FaultyRow{"TooFewColumns", "a\tlisted\t0 0 0\n", "row 1: six or seven columns wanted, 3 found"},
                    FaultyRow{"BadLayer", "\na\tyes\t0 0 0\t1 1 1\tcuboid\t1 1 1\n",
                              "row 2: the layer column must be \"listed\" or \"-\""},
                    FaultyRow{"BadNumber", "a\t-\t0 x 0\t1 1 1\tcuboid\t1 1 1\n",
                              "row 1: location, size and colour take three numbers each"},
                    FaultyRow{"BadShape", "a\t-\t0 0 0\t1 1 1\tdome\t1 1 1\n",
                              "row 1: the shape must be cuboid, roof, group, wall, stairs, view, viewpoint or light"},
                    FaultyRow{"ChildBeforeItsParent", "a/b\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\n",
                              "row 1: no part \"a\" above this row"},
                    FaultyRow{"GroupWithASize", "a\t-\t0 0 0\t1 1 1\tgroup\t-\n",
                              "row 1: a group takes \"-\" for size and colour"},
                    FaultyRow{"ParameterOfAnotherShape", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\tsteps=3\n",
                              "row 1: \"steps=3\" is no parameter of cuboid"},
                    FaultyRow{"DoorWiderThanTheWall", "a\t-\t0 0 0\t2 0.1 2.5\twall\t1 1 1\tdoor=1.5,0.9,2\n",
                              "row 1: the opening does not fit in the wall"},
                    FaultyRow{"WindowAboveTheWall", "a\t-\t0 0 0\t2 0.1 2.5\twall\t1 1 1\twindow=0,1,1,2\n",
                              "row 1: the opening does not fit in the wall"},
                    FaultyRow{"TwoOpenings", "a\t-\t0 0 0\t2 0.1 2.5\twall\t1 1 1\tdoor=0,1,2 window=0,1,1,1\n",
                              "row 1: a wall takes one opening"},
                    FaultyRow{"StairsWithoutSteps", "a\t-\t0 0 0\t1 3 2\tstairs\t1 1 1\tclimb=+x\n",
                              "row 1: stairs take steps=N, a whole number from 1 to 100"},
                    FaultyRow{"PointLightWithoutItsPlace", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\nl\t-\t-\t-\tlight\t1 1 1\ttype=point\n",
                              "row 2: a point light needs its location"},
                    FaultyRow{"ViewInAPart", "a\t-\t0 0 0\t-\tgroup\t-\na/v\t-\t0 0 1\t0 1 0\tview\t-\n",
                              "row 2: a view is no part: no \"/\" in its name, layer \"-\""}),
    [](const testing::TestParamInfo<FaultyRow> &info) { return info.param.label; });

} // namespace
