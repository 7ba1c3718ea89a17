// The hierarchy listing the parts tree is built from, and the faces of a shape.

#include "api_fixture.h"
#include "file_bytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace {

using HierarchyApi = EngineTest;

TEST_F(HierarchyApi, ListsTheSubtreeDepthFirstWithGroupsAfterTheirPart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLEVEL.DAT"));
    const int floor = namedPart(0, "1階");
    const int table = namedPart(floor, "天板|脚");
    const int roof = namedPart(0, "屋根");
    const int group = Qvi_CreateModel();
    QString groupName = QStringLiteral(R"(C:\木\目)");
    Qvi_SetModelName(group, groupName);
    // The group is added before the table's child part is made, though the listing would put
    // groups first in either case only if it sorted them so; here the group's line comes before
    // the child's.
    Qvi_AddModel(table, group);
    namedPart(table, "二行\n目\r");
    // The expected text below has the part numbers written out: root 0, floor 1, table 2, roof 3
    // and the table's child 4. Parts made in another order would not match it.
    ASSERT_EQ(floor, 1);
    ASSERT_EQ(roof, 3);

    ASSERT_EQ(Qvi_PartsDirInfFileOut(0, path), 0);
    // A line holds the parent, the item itself, its name and a 1 if something lies below it, else
    // 0. The table has a group and a part under it, hence 1; the roof has nothing. A bar, a
    // backslash, a line feed and a carriage return in a name are escaped, so a name cannot break
    // its line or add a field.
    EXPECT_EQ(readAll(path), QByteArray("P-1|P0|ルート|1\n"
                                        "P0|P1|1階|1\n"
                                        "P1|P2|天板\\|脚|1\n"
                                        "P2|M0|C:\\\\木\\\\目|0\n"
                                        "P2|P4|二行\\n目\\r|0\n"
                                        "P0|P3|屋根|0\n"));

    // A listing may start at a part other than the root; its first line still names the real
    // parent, P0.
    ASSERT_EQ(Qvi_PartsDirInfFileOut(floor, path), 0) << "every request replaces the file";
    EXPECT_TRUE(readAll(path).startsWith("P0|P1|1階|1\nP1|P2|"));
}

TEST_F(HierarchyApi, ARefusedRequestLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PLEVEL.DAT"));
    ASSERT_EQ(Qvi_PartsDirInfFileOut(0, path), 0);
    const QByteArray before = readAll(path);
    // A new scene has just its root, so 5 is no part. The file from the good request must survive
    // this and the next refusal byte for byte.
    EXPECT_EQ(Qvi_PartsDirInfFileOut(5, path), -1) << "no such part";
    EXPECT_EQ(Qvi_PartsDirInfFileOut(-1, path), -1);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(Qvi_PartsDirInfFileOut(0, dir.filePath(QStringLiteral("missing/PLEVEL.DAT"))), -1);
    EXPECT_EQ(Qvi_PartsDirInfFileOut(0, QString()), -1);
}

TEST_F(HierarchyApi, ACuboidHasSixNamedFacesWithTexturesOfTheirOwn)
{
    const int group = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(group, 2);
    ASSERT_EQ(Qvi_GetPrimitiveListNum(group, shape), 6);
    QString name;
    EXPECT_EQ(Qvi_GetPrimitiveName(group, shape, 0, name), 0);
    EXPECT_EQ(name, QStringLiteral("面1"));
    EXPECT_EQ(Qvi_GetPrimitiveName(group, shape, 5, name), 0);
    // Names count from 1 and indices from 0, so the last face, index 5, is called 面6.
    EXPECT_EQ(name, QStringLiteral("面6"));
    EXPECT_LT(Qvi_GetPrimitiveName(group, shape, 6, name), 0);
    EXPECT_LT(Qvi_GetPrimitiveName(group, shape, -1, name), 0);

    int texture = 99;
    EXPECT_EQ(Qvi_GetPrimitiveTexture(group, shape, 3, texture), 0);
    EXPECT_EQ(texture, -1) << "none of its own";
    // The list of face materials may be shorter than the number of faces. With two entries, face 1
    // gives its own texture 7, while face 4 has no entry and gives -1 with a status of 0; face 6
    // does not exist and fails.
    qv::engine().scene().editShape(group, shape)->faces.resize(2);
    qv::engine().scene().editShape(group, shape)->faces[1].texture = 7;
    EXPECT_EQ(Qvi_GetPrimitiveTexture(group, shape, 1, texture), 0);
    EXPECT_EQ(texture, 7);
    EXPECT_EQ(Qvi_GetPrimitiveTexture(group, shape, 4, texture), 0) << "beyond the faces with materials";
    EXPECT_EQ(texture, -1);
    EXPECT_LT(Qvi_GetPrimitiveTexture(group, shape, 6, texture), 0);

    EXPECT_EQ(Qvi_GetPrimitiveListNum(group, 9), 0) << "no such shape";
    EXPECT_LT(Qvi_GetPrimitiveTexture(group + 1, shape, 0, texture), 0);
}

TEST_F(HierarchyApi, RemovingAFacesTextureLeavesTheOtherFacesAlone)
{
    const int group = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(group, 2);
    qv::Shape *s = qv::engine().scene().editShape(group, shape);
    s->texture = 4;
    // Each entry is a colour followed by a texture, so removing the texture of face 1 turns {2, 6}
    // into {2, -1}.
    s->faces = {{1, 5}, {2, 6}};
    const std::uint64_t revision = qv::engine().scene().model(group)->revision();

    ASSERT_EQ(Qvi_RemovePrimitiveTexture(group, shape, 1), 0);
    EXPECT_NE(qv::engine().scene().model(group)->revision(), revision);
    const qv::Shape &after = *qv::engine().scene().shape(group, shape);
    EXPECT_EQ(after.faces, (std::vector<qv::FaceMaterial>{{1, 5}, {2, -1}})) << "the face keeps its colour";
    EXPECT_EQ(after.texture, 4) << "the shape's own texture stays";
    // Face 5 exists but has no entry in the list: there is nothing to remove, and that counts as
    // success.
    EXPECT_EQ(Qvi_RemovePrimitiveTexture(group, shape, 5), 0) << "a face without materials of its own";

    // In turn: a face past the last, a negative face, a shape that does not exist, a group that
    // does not exist and a negative group.
    for (const auto &[model, index, face] : std::vector<std::tuple<int, int, int>>{
             {group, shape, 6}, {group, shape, -1}, {group, 1, 0}, {group + 1, shape, 0}, {-1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << model << " " << index << " " << face);
        EXPECT_EQ(Qvi_RemovePrimitiveTexture(model, index, face), -1);
    }
    EXPECT_EQ(qv::engine().scene().shape(group, shape)->faces[0].texture, 5);
}

} // namespace
