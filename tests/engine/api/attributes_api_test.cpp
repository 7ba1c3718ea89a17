// The attribute records of instance groups through the flat functions: bad
// indexes refused, one group per record, and records following their groups
// through copies, pastes, deletes and files; deleting the attribute of a
// record, and the attribute listing of a subtree for the parts list.

#include "clipboard_fixture.h"

#include <QFile>

#include <functional>
#include <optional>
#include <ostream>

namespace {

// A value snapshot of one attribute record, so that a test can compare maker, text and tally in a
// single EXPECT_EQ. A default Record, with empty texts and tally 0, is also what a newly created
// record has to read as.
struct Record {
    QString maker, text;
    int tally = 0;
    friend bool operator==(const Record &, const Record &) = default;
    // GoogleTest prints this on a failed comparison. The bars and braces make padding at the end
    // of a text visible, which matters because some test texts are filled up with spaces.
    friend std::ostream &operator<<(std::ostream &os, const Record &r)
    {
        return os << "{" << r.maker.toStdString() << " | " << r.text.toStdString() << " | " << r.tally << "}";
    }
};

/// The record of the group, read through the flat functions; nothing when
/// the group has none.
std::optional<Record> recordOfGroup(int group)
{
    // The answer is negative in two cases: -1 for a group without a record and -2 for a bad group
    // index. Both end as nullopt below.
    const int index = Qvi_GetAttributeIndex(group);
    Record r;
    // The order counts: the index is tested first, so a negative one is not passed to the getters.
    // If either getter fails, the half-filled record is dropped instead of being returned.
    if (index < 0 || Qvi_GetAttribute(index, r.text, r.tally) != 0 || Qvi_GetMakerAttribute(index, r.maker) != 0)
        return std::nullopt;
    return r;
}

/// Gives the group a new record holding `r`; the record's index.
int giveRecord(int group, const Record &r)
{
    const int index = Qvi_CreateAttribute();
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns int. After a failure the index is still returned and the test goes on.
    EXPECT_EQ(Qvi_AddAttribute(group, index), 0);
    EXPECT_EQ(Qvi_SetMakerAttribute(index, r.maker), 0);
    EXPECT_EQ(Qvi_SetAttribute(index, r.text, r.tally), 0);
    return index;
}

// leftJustified pads the 3 characters of the name with spaces to 48, so the code starts at column
// 48 and the text is 52 characters long. Tally 1 puts the seat in the attribute listing, while
// kLeg has tally 0 and stays out until a test switches it on.
const Record kSeat{QStringLiteral("ソラ家具"), QStringLiteral("座椅子").leftJustified(48) + QStringLiteral("ZK-1"), 1};
const Record kLeg{QStringLiteral("脚工房"), QStringLiteral("脚"), 0};

// Gives each test a chair whose two groups carry records of their own. The parts chair.part and
// chair.back both draw seatGroup, while chair.leg alone draws legGroup, and the tests on sharing,
// deleting and listing rest on that.
class AttributesApi : public SceneObjectsTest {
protected:
    void SetUp() override
    {
        SceneObjectsTest::SetUp();
        // The chair comes before the records, because giveRecord needs groups that already exist.
        chair = makeChair(0);
        seatRecord = giveRecord(chair.seatGroup, kSeat);
        legRecord = giveRecord(chair.legGroup, kLeg);
    }

    Chair chair;
    int seatRecord = -1, legRecord = -1;
};

TEST_F(AttributesApi, ARecordIsMadeAloneThenAttachedToOneGroup)
{
    const int group = namedGroup(namedPart(0, "棚"), "棚");
    const int record = Qvi_CreateAttribute();
    ASSERT_GE(record, 0);
    EXPECT_EQ(Qvi_GetAttributeIndex(group), -1) << "a new record belongs to no group";
    // Filled with values a fresh record does not have, so the comparison with an empty Record
    // proves that the getters wrote all three fields.
    Record fresh{QStringLiteral("x"), QStringLiteral("x"), 7};
    ASSERT_EQ(Qvi_GetAttribute(record, fresh.text, fresh.tally), 0);
    ASSERT_EQ(Qvi_GetMakerAttribute(record, fresh.maker), 0);
    EXPECT_EQ(fresh, (Record{}));

    ASSERT_EQ(Qvi_AddAttribute(group, record), 0);
    EXPECT_EQ(Qvi_GetAttributeIndex(group), record);
    EXPECT_EQ(Qvi_AddAttribute(group, record), 0) << "attaching again is harmless";
    EXPECT_EQ(Qvi_GetAttributeIndex(group), record);

    // A refused attach has to leave both sides alone: the record stays with its first group, and
    // the leg group keeps the record it had.
    EXPECT_EQ(Qvi_AddAttribute(chair.legGroup, record), -1) << "another group's record";
    EXPECT_EQ(Qvi_GetAttributeIndex(chair.legGroup), legRecord);
}

TEST_F(AttributesApi, SetAndGetKeepTheTextsAndMakeTheSwitchZeroOrOne)
{
    EXPECT_EQ(recordOfGroup(chair.seatGroup), kSeat);
    // The switch is stored as 0 or 1, so -3 reads back as 1. The maker lies outside this call and
    // must survive it.
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, QString(), -3), 0);
    EXPECT_EQ(recordOfGroup(chair.seatGroup), (Record{kSeat.maker, QString(), 1}));
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, QStringLiteral("a"), 0), 0);
    EXPECT_EQ(recordOfGroup(chair.seatGroup)->tally, 0);
}

TEST_F(AttributesApi, TextsLongerThanARecordKeepsAreCutWithoutSplittingACharacter)
{
    // "𠀋" is two UTF-16 code units; the 256th unit would be its first half.
    const QString text = QString(255, QChar(u'a')) + QStringLiteral("𠀋") + QStringLiteral("tail");
    // The text is 255 + 2 + 4 = 261 code units. A plain cut at 256 would keep half of the
    // surrogate pair, so the cut moves back to 255. The maker below has no pairs and is cut from
    // 300 to exactly 256.
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, text, 1), 0);
    ASSERT_EQ(Qvi_SetMakerAttribute(seatRecord, QString(300, QChar(u'm'))), 0);
    const Record r = *recordOfGroup(chair.seatGroup);
    EXPECT_EQ(r.text, QString(255, QChar(u'a')));
    EXPECT_EQ(r.maker, QString(256, QChar(u'm')));

    // 254 + 2 = 256 units: the pair ends exactly on the limit, so nothing may be cut. This catches
    // a cut that drops a final pair without checking whether it fits.
    const QString exact = QString(254, QChar(u'b')) + QStringLiteral("𠀋");
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, exact, 1), 0);
    EXPECT_EQ(recordOfGroup(chair.seatGroup)->text, exact) << "256 code units are kept whole";
}

TEST_F(AttributesApi, EditsMoveTheSceneRevision)
{
    std::uint64_t before = scn().revision();
    Qvi_SetAttribute(seatRecord, QStringLiteral("新"), 1);
    EXPECT_NE(scn().revision(), before);
    // Read again, so that the second check judges the maker edit alone and cannot pass on the
    // change made by the first edit.
    before = scn().revision();
    Qvi_SetMakerAttribute(seatRecord, QStringLiteral("新"));
    EXPECT_NE(scn().revision(), before);
}

// One flat function with the position of its index under test. A function that takes both a group
// and a record appears as two cases, one for each argument.
struct BadCall {
    const char *name;
    /// Calls the function with `bad` where the index under test goes and a
    /// good group `group` or record `record` elsewhere.
    std::function<int(int bad, int group, int record)> call;
    /// What the function answers for a bad index.
    int failure = -1;
};

class AttributesBadIndex : public AttributesApi, public testing::WithParamInterface<BadCall> {};

TEST_P(AttributesBadIndex, FailsWithMinusOneAndChangesNothing)
{
    // A record released with its group, the group deleted, -2 and an index never used.
    const int group = namedGroup(namedPart(0, "空"), "空");
    // Made before goneRecord is released, so it cannot be handed the freed index and make that
    // index valid again.
    const int record = Qvi_CreateAttribute();
    const int goneGroup = namedGroup(namedPart(0, "仮"), "仮");
    const int goneRecord = giveRecord(goneGroup, kLeg);
    // Deleting the group also releases its record, so this one call yields two stale indexes.
    ASSERT_EQ(Qvi_DeleteModel(goneGroup), 0);
    // Each index goes to group calls and record calls alike, so the two stale ones have to be
    // unused in both numberings. -1 and -2 are also answers of Qvi_GetAttributeIndex, so passing
    // such an answer on as an index must be refused.
    for (int index : {-1, -2, goneRecord, goneGroup, 99999}) {
        SCOPED_TRACE(index);
        // Taken anew for each index, so a failure points at the index named by SCOPED_TRACE. An
        // unchanged revision shows that the refused call did not count as an edit.
        const std::uint64_t revision = scn().revision();
        EXPECT_EQ(GetParam().call(index, group, record), GetParam().failure);
        EXPECT_EQ(scn().revision(), revision);
    }
    EXPECT_EQ(Qvi_GetAttributeIndex(group), -1);
    EXPECT_EQ(recordOfGroup(chair.seatGroup), kSeat);
}

// Qvi_GetAttributeIndex is the one case that expects -2, because its -1 already means a good group
// without a record. The other cases use the default -1 of BadCall.
INSTANTIATE_TEST_SUITE_P(
    Calls, AttributesBadIndex,
    testing::Values(BadCall{"GetAttributeIndex", [](int bad, int, int) { return Qvi_GetAttributeIndex(bad); }, -2},
                    BadCall{"AddAttributeGroup", [](int bad, int, int record) { return Qvi_AddAttribute(bad, record); }},
                    BadCall{"AddAttributeRecord", [](int bad, int group, int) { return Qvi_AddAttribute(group, bad); }},
                    BadCall{"GetAttribute",
                            [](int bad, int, int) {
                                // The outputs start with recognisable values to show that a failed
                                // getter leaves the caller's variables as they were.
                                QString text = QStringLiteral("kept");
                                int tally = 5;
                                const int result = Qvi_GetAttribute(bad, text, tally);
                                EXPECT_EQ(text, QStringLiteral("kept"));
                                EXPECT_EQ(tally, 5);
                                return result;
                            }},
                    BadCall{"SetAttribute", [](int bad, int, int) { return Qvi_SetAttribute(bad, QStringLiteral("x"), 1); }},
                    BadCall{"DelAttributeInf", [](int bad, int, int) { return Qvi_DelAttributeInf(bad); }},
                    BadCall{"GetMakerAttribute",
                            [](int bad, int, int) {
                                QString maker = QStringLiteral("kept");
                                const int result = Qvi_GetMakerAttribute(bad, maker);
                                EXPECT_EQ(maker, QStringLiteral("kept"));
                                return result;
                            }},
                    BadCall{"SetMakerAttribute",
                            [](int bad, int, int) { return Qvi_SetMakerAttribute(bad, QStringLiteral("x")); }}),
    [](const testing::TestParamInfo<BadCall> &info) { return std::string(info.param.name); });

TEST_F(AttributesApi, APastedCopyHasRecordsOfItsOwnAsTheyWereCopied)
{
    ASSERT_EQ(Qvi_CopyPartsToBuffer(chair.part, 0), 0);
    Qvi_SetAttribute(seatRecord, QStringLiteral("後で変えた"), 0); // the buffer holds its own copy
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GE(copy, 0);

    // Everything about the copy is looked up from the pasted part, since its groups and records
    // get indexes of their own. The record is expected to hold kSeat, the state at the time of
    // copying, not the later edit.
    const int copyGroup = Qvi_GetPartsModelIndex(copy);
    ASSERT_NE(copyGroup, chair.seatGroup);
    EXPECT_NE(Qvi_GetAttributeIndex(copyGroup), seatRecord);
    EXPECT_EQ(recordOfGroup(copyGroup), kSeat);
    const int copyLeg = childrenOf(copy).at(0);
    EXPECT_EQ(recordOfGroup(Qvi_GetPartsModelIndex(copyLeg)), kLeg);
    const int copyBack = childrenOf(copy).at(1);
    EXPECT_EQ(Qvi_GetPartsModelIndex(copyBack), copyGroup) << "parts that shared a group share its copy";

    // The reverse direction: an edit to the copy's record must not reach the original, which still
    // shows the text set after the copy was made.
    Qvi_SetAttribute(Qvi_GetAttributeIndex(copyGroup), QStringLiteral("複製だけ"), 1);
    EXPECT_EQ(recordOfGroup(chair.seatGroup)->text, QStringLiteral("後で変えた"));
}

TEST_F(AttributesApi, ALinkedCopySharesTheGroupAndSoTheRecord)
{
    // The second argument 1 makes a linked copy: the pasted part draws the very same group. As a
    // record belongs to a group and not to a part, there is then one record for both parts.
    ASSERT_EQ(Qvi_CopyPartsToBuffer(chair.part, 1), 0);
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(Qvi_GetPartsModelIndex(copy), chair.seatGroup);
    EXPECT_EQ(Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(copy)), seatRecord);
}

TEST_F(AttributesApi, ACutPartRestoredFromTheBufferBringsItsRecordsBack)
{
    ASSERT_EQ(Qvi_CutPartsToBuffer(chair.part), 0);
    QString text;
    int tally = 0;
    EXPECT_EQ(Qvi_GetAttribute(seatRecord, text, tally), -1) << "the cut groups went for good";
    const int restored = Qvi_RestorePartsFromBuffer(0);
    ASSERT_GE(restored, 0);
    // Read through the restored part and not through seatRecord, because the cut released the old
    // record and the restored one may have another index.
    EXPECT_EQ(recordOfGroup(Qvi_GetPartsModelIndex(restored)), kSeat);
}

TEST_F(AttributesApi, DeletingTheLastPartOfAGroupReleasesItsRecord)
{
    // The leg is the sole part that draws legGroup, so the group goes with it and takes its record
    // along. The seat record must stay readable.
    ASSERT_EQ(Qvi_DeleteParts(chair.leg), 0);
    QString text;
    int tally = 0;
    EXPECT_EQ(Qvi_GetAttribute(legRecord, text, tally), -1);
    EXPECT_EQ(Qvi_GetAttribute(seatRecord, text, tally), 0);
}

TEST_F(AttributesApi, AGroupStillDrawnByAnotherPartKeepsItsRecord)
{
    // chair.part still draws seatGroup after the back is gone, so neither the group nor its record
    // may be released.
    ASSERT_EQ(Qvi_DeleteParts(chair.back), 0);
    EXPECT_EQ(Qvi_GetAttributeIndex(chair.seatGroup), seatRecord);
}

TEST_F(AttributesApi, ADeletedPartThatMayComeBackKeepsItsRecordsUntilTheDocumentIsSaved)
{
    ASSERT_EQ(Qvi_HideParts(chair.part), 0);
    QString text;
    int tally = 0;
    EXPECT_EQ(Qvi_GetAttribute(seatRecord, text, tally), 0) << "kept while the part may come back";
    // A hidden part still holds its record indexes. If a new record were given one of them,
    // showing the part again would bind its group to foreign data.
    const int other = Qvi_CreateAttribute();
    EXPECT_NE(other, seatRecord);
    EXPECT_NE(other, legRecord);
    EXPECT_EQ(Qvi_AddAttribute(namedGroup(namedPart(0, "新"), "新"), seatRecord), -1)
        << "the record still belongs to its hidden group";

    ASSERT_EQ(Qvi_ShowParts(1, 0), chair.part);
    EXPECT_EQ(Qvi_GetAttributeIndex(chair.seatGroup), seatRecord);
    EXPECT_EQ(recordOfGroup(chair.seatGroup), kSeat);

    // Hidden a second time, because the save must release the records of a part that is hidden at
    // that moment. The steps above have already shown that hiding alone keeps them.
    ASSERT_EQ(Qvi_HideParts(chair.part), 0);
    QTemporaryDir dir;
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, dir.filePath(QStringLiteral("家.qrm")), comment, 0, 0), 0);
    EXPECT_EQ(Qvi_GetAttribute(seatRecord, text, tally), -1) << "saving forgets the deleted part for good";
}

TEST_F(AttributesApi, ASavedDocumentBringsTheRecordsOfItsGroupsBackOnly)
{
    Qvi_CreateAttribute(); // of no group: not saved
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("家.qrm"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, file, comment, 0, 0), 0);
    // Empties the engine, so whatever is read below can come from the file alone.
    qv::engine().reset();
    int flags = 0;
    ASSERT_GE(Qvi_LoadFile(-1, file, comment, 0, flags), 0);

    // The old group indexes are used on purpose: groups keep their numbers through saving and
    // loading a whole document. The count of 2, not 3, shows that the unattached record was
    // dropped.
    EXPECT_EQ(recordOfGroup(chair.seatGroup), kSeat);
    EXPECT_EQ(recordOfGroup(chair.legGroup), kLeg);
    EXPECT_EQ(scn().attributeCount(), 2);
}

TEST_F(AttributesApi, APartFileCarriesTheRecordsOfItsGroups)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("脚.v3i"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(chair.leg, file, comment, 0, 0), 0);
    int flags = 0;
    // Loading with 0 in place of -1 adds the part to the open scene, where the original leg still
    // exists. The loaded leg therefore needs a group and a record of its own, with equal contents.
    const int loaded = Qvi_LoadFile(0, file, comment, 0, flags);
    ASSERT_GE(loaded, 0);
    const int group = Qvi_GetPartsModelIndex(loaded);
    ASSERT_NE(group, chair.legGroup);
    EXPECT_EQ(recordOfGroup(group), kLeg);
    EXPECT_NE(Qvi_GetAttributeIndex(group), legRecord);
}

// ---- deleting the attribute of a record

struct DeleteCase {
    const char *name;
    QString maker;
    QStringList objects;
    // False where neither a maker nor a linked file would be left, in which case the record itself
    // is released.
    bool recordStays;
};

class AttributesDelete : public AttributesApi, public testing::WithParamInterface<DeleteCase> {};

TEST_P(AttributesDelete, ClearsTheTextAndSwitchAndKeepsTheMakerAndLinkedFiles)
{
    const DeleteCase &c = GetParam();
    // Replaces the maker from SetUp, also with an empty one. Text and switch still come from
    // kSeat, so in all four cases there is something to clear, and maker and files alone decide
    // whether the record stays.
    ASSERT_EQ(Qvi_SetMakerAttribute(seatRecord, c.maker), 0);
    for (int i = 0; i < c.objects.size(); ++i)
        ASSERT_EQ(Qvi_SetObject(seatRecord, i, c.objects[i]), 0);
    // Read after the preparation, so the change seen below comes from the deletion.
    const std::uint64_t revision = scn().revision();

    ASSERT_EQ(Qvi_DelAttributeInf(seatRecord), 0);
    EXPECT_NE(scn().revision(), revision);
    if (!c.recordStays) {
        EXPECT_EQ(Qvi_GetAttributeIndex(chair.seatGroup), -1) << "a record left with nothing goes";
        // The index is stale now, so deleting again has to fail like any bad index.
        EXPECT_EQ(Qvi_DelAttributeInf(seatRecord), -1);
        return;
    }
    ASSERT_EQ(Qvi_GetAttributeIndex(chair.seatGroup), seatRecord);
    EXPECT_EQ(recordOfGroup(chair.seatGroup), (Record{c.maker, QString(), 0}));
    EXPECT_EQ(Qvi_GetObjectNum(seatRecord), c.objects.size());
    for (int i = 0; i < c.objects.size(); ++i) {
        QString file;
        ASSERT_EQ(Qvi_GetObject(seatRecord, i, file), 0);
        EXPECT_EQ(file, c.objects[i]);
    }
    EXPECT_EQ(recordOfGroup(chair.legGroup), kLeg) << "another group's record is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Records, AttributesDelete,
    testing::Values(DeleteCase{"MakerOnly", QStringLiteral("ソラ家具"), {}, true},
                    DeleteCase{"LinkedFilesOnly", QString(), {QStringLiteral("/家/見積書.pdf")}, true},
                    DeleteCase{"Both", QStringLiteral("ソラ家具"), {QStringLiteral("a.pdf"), QStringLiteral("b.txt")}, true},
                    DeleteCase{"Nothing", QString(), {}, false}),
    [](const testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

TEST_F(AttributesApi, AGroupWithoutARecordTakesANewOneAfterItsRecordWent)
{
    // With the maker emptied and no linked files, the deletion below leaves nothing in the record
    // and releases it. The group must then accept a new record instead of still counting as taken.
    ASSERT_EQ(Qvi_SetMakerAttribute(seatRecord, QString()), 0);
    ASSERT_EQ(Qvi_DelAttributeInf(seatRecord), 0);
    const int fresh = Qvi_CreateAttribute();
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(Qvi_AddAttribute(chair.seatGroup, fresh), 0);
    EXPECT_EQ(Qvi_GetAttributeIndex(chair.seatGroup), fresh);
}

// ---- the attribute listing of a subtree

/// The records of a listing file, read with the quoting the format sets.
QStringList listingRecords(const QString &path)
{
    // Each record stands in double quotes, a quote inside it is doubled, and a line feed ends it.
    // Malformed input adds a marker in angle brackets and stops the reading, so the comparison in
    // the test fails with a readable reason.
    QFile file(path);
    // Opened without the Text flag, so that Qt does not turn a CR LF inside a record into a bare
    // LF.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList out;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at) != u'"')
            return out << QStringLiteral("<unquoted>");
        QString record;
        for (++at; at < text.size(); ++at) {
            if (text.at(at) == u'"') {
                // Two quotes in a row stand for one, and a single quote closes the record. For
                // "a""b" and a line feed, the quote at 2 is followed by another at 3, so one quote
                // is added and reading goes on at 4. The quote at 5 is followed by the line feed
                // and closes the record as a"b.
                if (at + 1 < text.size() && text.at(at + 1) == u'"') {
                    record += u'"';
                    ++at;
                    continue;
                }
                break;
            }
            record += text.at(at);
        }
        // Here at is on the closing quote, or at the end of the text if the record was not closed.
        // The size test covers both a missing quote and a missing line feed.
        if (at + 1 >= text.size() || text.at(at + 1) != u'\n')
            return out << QStringLiteral("<no line end>");
        at += 2;
        out << record;
    }
    return out;
}

class AttributeListing : public AttributesApi {
protected:
    // Writes the listing below root and reads it back. Calls within a test share one path, so each
    // listing has to replace the previous one, not extend it.
    QStringList listing(int root)
    {
        const QString path = dir.filePath(QStringLiteral("~attotal.tmp"));
        EXPECT_EQ(Qvi_AttributeInfFileOut(root, path), 0);
        return listingRecords(path);
    }
    QTemporaryDir dir;
};

TEST_F(AttributeListing, EveryPartOfACountedGroupUnderTheRootIsOneRecord)
{
    // 椅子 and its child 背 draw 座 (counted); 脚 is not counted.
    EXPECT_EQ(listing(0), (QStringList{kSeat.text, kSeat.text}));
    EXPECT_EQ(listing(chair.back), QStringList{kSeat.text});
    // A root with nothing to count still succeeds and writes an empty file. If there were no file,
    // the result would be the unreadable marker and not an empty list.
    EXPECT_EQ(listing(chair.leg), QStringList{});

    ASSERT_EQ(Qvi_SetAttribute(legRecord, kLeg.text, 1), 0);
    EXPECT_EQ(listing(chair.part), (QStringList{kSeat.text, kLeg.text, kSeat.text})) << "parents before children";
}

TEST_F(AttributeListing, LinkedCopiesCountOnceEachAndCopiesWithTheirOwnRecord)
{
    ASSERT_EQ(Qvi_CopyPartsToBuffer(chair.part, 1), 0);
    ASSERT_GE(Qvi_PastePartsFromBuffer(0), 0);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(chair.part, 0), 0);
    ASSERT_GE(Qvi_PastePartsFromBuffer(0), 0);
    // Three chairs with two counted parts each, chair and back, make 6. The legs have tally 0 and
    // add nothing.
    EXPECT_EQ(listing(0).size(), 6);
}

TEST_F(AttributeListing, HiddenPartsAndSwitchedOffOrDeletedAttributesAreLeftOut)
{
    ASSERT_EQ(Qvi_HideParts(chair.back), 0);
    EXPECT_EQ(listing(0), QStringList{kSeat.text}) << "a deleted part that may come back";
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, kSeat.text, 0), 0);
    EXPECT_EQ(listing(0), QStringList{});
    // Switched on again first, so that the empty list below is due to deleting the attribute. The
    // record itself stays, because it still has a maker.
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, kSeat.text, 1), 0);
    ASSERT_EQ(Qvi_DelAttributeInf(seatRecord), 0);
    EXPECT_EQ(listing(0), QStringList{});
}

TEST_F(AttributeListing, QuotesCommasLineEndsAndLeadingSpacesComeBackAsTheyWere)
{
    // Combines what the quoting has to protect: a leading space, quotes, a comma, a CR LF and
    // trailing padding. 256 is the longest text a record keeps, so nothing is cut before it is
    // written.
    const QString text = QStringLiteral(" 食卓 \"木目\", 2人掛け\r\n脚付き\"").leftJustified(256);
    ASSERT_EQ(Qvi_SetAttribute(seatRecord, text, 1), 0);
    EXPECT_EQ(listing(chair.back), QStringList{text});
}

TEST_F(AttributeListing, ABadRootOrAnUnwritablePathFailsAndLeavesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("~attotal.tmp"));
    EXPECT_EQ(Qvi_AttributeInfFileOut(99999, path), -1);
    EXPECT_EQ(Qvi_AttributeInfFileOut(-1, path), -1);
    // Checked after two calls with a good path and a bad root: the root has to be refused before a
    // file is created.
    EXPECT_FALSE(QFile::exists(path));
    // The folder does not exist and is not created for the caller, so the call fails although the
    // root is good.
    EXPECT_EQ(Qvi_AttributeInfFileOut(0, dir.filePath(QStringLiteral("無い/~attotal.tmp"))), -1);
    EXPECT_EQ(Qvi_AttributeInfFileOut(0, QString()), -1);
}

} // namespace
