// The wizard records the engine keeps on parts: recorded and handed back with
// their parameter bytes, kept by documents (and absent from older ones), the
// counts and deletions over every level, the wizard scripts and the house
// they describe, and bad arguments answered with the failure value.

#include "wizards_fixture.h"

#include "io/scene_file.h"
#include "scene/scene.h"

#include <cstring>
#include <limits>

namespace {

// Gives the tests a house whose parts carry known wizard records and drives the engine's Qvi_
// calls against it. Most of the tests start from makeHouse, which leaves one record with
// parameters and one without, so both kinds pass through reading, counting, deletion and saving.
// Parts are looked up by name through partNamed, since loading and deleting change which indices
// exist.
class WizardRecords : public WizardsTest {
protected:
    QString writeText(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        // The marker keeps a file that is not there apart from an empty one in a failed
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    /// A floor holding a room of wizard 3 (with parameters) and a stair of plug-in 21 (without).
    void makeHouse()
    {
        loadScript(S("qrs 1\npart \"1階\" as f1\npart \"居間\" in f1\nshape cuboid \"床\"\npart \"階段\"\n"
                     "shape cuboid \"段\"\n"));
        // The length is given because a plain literal would end at the zero byte: 11 bytes for the
        // width line, 1 for the zero and 5 for the word make 17. A record that treated the
        // parameters as text would lose the last six.
        QString name = S("部屋"), exe = S("/x/room"), params = writeText(S("in.qrp"), QByteArray("width 3600\n\0bytes", 17));
        ASSERT_EQ(Qvi_SetWizard(partNamed(S("居間")), 3, name, exe, params), 0);
        QString stairName = S("階段"), stairExe = S("/x/stair"), none;
        ASSERT_EQ(Qvi_SetWizard(partNamed(S("階段")), 21, stairName, stairExe, none), 0);
    }
};

TEST_F(WizardRecords, ARecordComesBackWithItsParameterBytesWrittenWhereAsked)
{
    makeHouse();
    int id = 0;
    QString name, exe, params = folder() + S("/sub/../out.qrp");
    ASSERT_EQ(Qvi_GetWizard(partNamed(S("居間")), id, name, exe, params), 0);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(name, S("部屋"));
    EXPECT_EQ(exe, S("/x/room"));
    EXPECT_EQ(params, folder() + S("/out.qrp")) << "the path comes back absolute";
    EXPECT_EQ(readBytes(params), QByteArray("width 3600\n\0bytes", 17));
    EXPECT_EQ(Qvi_GetWizardID(partNamed(S("居間"))), 3);

    // A path is offered here too, so an empty string afterwards shows that the call cleared it
    // rather than that nothing was passed.
    QString stairParams = folder() + S("/stair.qrp");
    ASSERT_EQ(Qvi_GetWizard(partNamed(S("階段")), id, name, exe, stairParams), 0);
    EXPECT_EQ(id, 21);
    EXPECT_TRUE(stairParams.isEmpty()) << "no parameters were kept";
    EXPECT_FALSE(QFile::exists(folder() + S("/stair.qrp")));
}

TEST_F(WizardRecords, BadArgumentsAnswerTheFailureValueAndChangeNothing)
{
    makeHouse();
    const int room = partNamed(S("居間"));
    QString name = S("x"), exe = S("y"), params;
    for (int part : {0, -1, -7, 999999, std::numeric_limits<int>::min()})
        EXPECT_EQ(Qvi_SetWizard(part, 3, name, exe, params), -1) << part;
    EXPECT_EQ(Qvi_SetWizard(room, 0, name, exe, params), -1) << "an id of 0";
    EXPECT_EQ(Qvi_SetWizard(room, -3, name, exe, params), -1);
    int id = 77;
    QString unwritable = folder() + S("/no/such/folder/p.qrp");
    EXPECT_EQ(Qvi_GetWizard(room, id, name, exe, unwritable), -2) << "the parameters cannot be written";
    QString folderAsFile = folder();
    EXPECT_EQ(Qvi_SetWizard(room, 3, name, exe, folderAsFile), 0) << "a folder is no parameter file: none kept";

    id = 77;
    QString kept = S("keep");
    // The floor exists but has no record and is answered just like an index with no part. One
    // string stands for all three outputs, so a write to any of them would show.
    for (int part : {0, -1, 999999, partNamed(S("1階"))}) {
        EXPECT_EQ(Qvi_GetWizard(part, id, kept, kept, kept), -1) << part;
        EXPECT_EQ(id, 77);
        EXPECT_EQ(kept, S("keep"));
    }
    for (int part : {0, -1, 999999, partNamed(S("1階"))})
        EXPECT_EQ(Qvi_DeleteWizParts2(part), -1) << part;
    EXPECT_EQ(Qvi_GetWizardPartsID(-5), 0);
    EXPECT_EQ(Qvi_GetWizardPartsNumEx(0), 0);
    EXPECT_EQ(Qvi_GetWizardPartsNumEx(-1), 0);
    QString missing = folder() + S("/none.qrs");
    EXPECT_EQ(Qvi_LoadWizardScript(-1, missing, 0), -1);
    EXPECT_EQ(Qvi_LoadWizardScript(999999, missing, 0), -1);
    EXPECT_EQ(Qvi_LoadWizardScript(0, missing, 0), -1);
}

TEST_F(WizardRecords, CountsAndDeletionsWalkEveryLevel)
{
    makeHouse();
    // The wizard line sets a wizard-parts id, which is kept apart from a record. Of the three
    // rooms only the second has a shape; the first and third are empty and differ in the id they
    // carry.
    loadScript(S("qrs 1\npart \"2階\" as f2\npart \"寝室\" in f2\nwizard 3\npart \"空き\" in f2\nwizard 3\n"
                 "shape cuboid \"箱\"\npart \"床だけ\" in f2\nwizard 2\n"));
    EXPECT_EQ(Qvi_GetWizardPartsNumEx(3), 3) << "the recorded room and the two marked parts";
    QString n = S("部屋"), e = S("/x/room"), none;
    // This gives the empty bedroom a record besides its mark, which makes it the one part that the
    // clean-up below should take.
    ASSERT_EQ(Qvi_SetWizard(partNamed(S("寝室")), 3, n, e, none), 0);
    EXPECT_EQ(Qvi_GetWizardPartsID(partNamed(S("寝室"))), 3);
    EXPECT_EQ(Qvi_GetWizardPartsID(partNamed(S("居間"))), 0) << "a record is no wizard-parts id";
    EXPECT_EQ(Qvi_GetWizardPartsNumEx(21), 1);

    EXPECT_EQ(Qvi_ReArrangeParts(), 1) << "the empty recorded part, and only it";
    EXPECT_EQ(partNamed(S("寝室")), -1);
    EXPECT_GE(partNamed(S("床だけ")), 0) << "an empty part with only a wizard-parts id stays";
    EXPECT_GE(partNamed(S("空き")), 0);
    EXPECT_GE(partNamed(S("2階")), 0) << "an empty part of no wizard stays";

    ASSERT_EQ(Qvi_DeleteWizParts2(partNamed(S("居間"))), 0);
    EXPECT_EQ(partNamed(S("居間")), -1);
    EXPECT_GE(partNamed(S("1階")), 0);
    EXPECT_GE(partNamed(S("階段")), 0);

    // Of the three parts counted at first, one went in the clean-up and one was deleted. The last
    // lies under this floor, so a count of 0 shows that the clearing reaches the children.
    ASSERT_EQ(Qvi_ClearWizardPartsID(partNamed(S("2階"))), 0);
    EXPECT_EQ(Qvi_GetWizardPartsNumEx(3), 0);
}

TEST_F(WizardRecords, DocumentsKeepTheRecordsAndOlderFilesHaveNone)
{
    makeHouse();
    const QString path = folder() + S("/house.qrm");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(qv::writeSceneData(file, qv::engine().scene(), 0, QString(), 0, &error)) << error.toStdString();
    }
    QString error;
    std::optional<qv::LoadedFile> loaded = qv::readSceneFile(path, 0, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const qv::Scene &original = qv::engine().scene();
    int records = 0;
    // Parts are matched by index, so the test also requires that saving and loading keep the
    // numbering. Counting the records guards against a pass on two scenes that both have none.
    original.partStore().forEach([&](int i, const qv::Part &p) {
        EXPECT_EQ(loaded->scene->part(i)->wizard, p.wizard) << i;
        records += p.wizard ? 1 : 0;
    });
    EXPECT_EQ(records, 2);

    // The same file as a program before the records wrote it: the chunk left out.
    QByteArray bytes = readBytes(path);
    const qsizetype at = bytes.indexOf("PWIZ");
    ASSERT_GT(at, 0);
    quint32 length = 0;
    std::memcpy(&length, bytes.constData() + at + 4, 4);
    // Removed are the four-byte tag, the four-byte length, the content and four bytes that follow
    // it: a length of 40 takes out 52 bytes. The length was copied in the machine's own byte
    // order.
    bytes.remove(at, 4 + 4 + qsizetype(length) + 4);
    const QString older = writeText(S("older.qrm"), bytes);
    std::optional<qv::LoadedFile> old = qv::readSceneFile(older, 0, &error);
    ASSERT_TRUE(old) << error.toStdString();
    old->scene->partStore().forEach([](int i, const qv::Part &p) { EXPECT_FALSE(p.wizard) << i; });
    EXPECT_EQ(old->scene->partStore().count(), original.partStore().count());
}

TEST_F(WizardRecords, AWizardScriptCarriesTheHouseInTheDisplayUnit)
{
    loadScript(S("qrs 1\npart \"既存\"\n"));
    const int target = Qvi_CreateChildParts(0);
    QString script = writeText(S("room.qrs"), "qrs 1\nunit cm\nhouse 12 240 -5\npart \"部屋\"\nshape cuboid \"床\"\n");
    Qvi_SetUnit(1); // cm
    ASSERT_EQ(Qvi_LoadWizardScript(target, script, 0), 0);
    float thickness = 0, height = 0, floor = 0;
    ASSERT_EQ(Qvi_GetHouseInfo(thickness, height, floor), 0);
    // The script's unit and the display unit are both centimetres, so 12 and 240 come back
    // unchanged, while the -5 becomes -1.
    EXPECT_FLOAT_EQ(thickness, 12);
    EXPECT_FLOAT_EQ(height, 240);
    EXPECT_FLOAT_EQ(floor, -1) << "a value the wizard does not know";
    EXPECT_EQ(Qvi_GetParentPartsIndex(partNamed(S("部屋"))), target);

    // A later script without the line, and a faulty one, forget the house.
    const QString cases[] = {S("qrs 1\npart \"小屋\"\n"), S("qrs 1\nhouse 1 2 3\nhouse 1 2 3\n"), S("garbage")};
    for (const QString &text : cases) {
        QString path = writeText(S("next.qrs"), text.toUtf8());
        const int before = Qvi_GetPartsNum();
        const int result = Qvi_LoadWizardScript(target, path, 0);
        // On the first pass the outputs still hold the values read above, so -1 shows that the
        // failing call overwrites them.
        EXPECT_EQ(Qvi_GetHouseInfo(thickness, height, floor), 1) << text.toStdString();
        EXPECT_EQ(thickness, -1);
        // The sound script adds a part, so the count is compared for the others alone.
        if (result != 0) {
            EXPECT_EQ(Qvi_GetPartsNum(), before) << "a faulty script changes nothing";
        }
    }
}

} // namespace
