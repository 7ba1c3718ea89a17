// The part property dialog's maker data: the boxes and the tally switch
// loaded from the group's attribute record, Restore, what OK stores (every
// OK leaves the part a group and a record), and the product-page button.

#include "part_property_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "core/services/product_page.h"
#include "parts/maker_data.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <ostream>

namespace sora::test {
namespace {

// Box indexes in the order makerBox() counts them. The enum is unscoped, so a name converts to the
// int that makerBox() takes. Maker is stored by itself; the other four share one text of
// fixed-width fields.
enum Box { Maker, Name, Number, Price, Remark };

// One attribute record as the engine hands it out in two reads: text and tally together, the maker
// apart. Equality compares the text with its padding, so a record with the right words but missing
// spaces counts as different.
struct Record {
    QString maker, text;
    int tally = 0;
    friend bool operator==(const Record &, const Record &) = default;
    // googletest finds this operator and prints a failed comparison with it. The bars between the
    // values make trailing spaces visible.
    friend std::ostream &operator<<(std::ostream &os, const Record &r)
    {
        return os << "{" << r.maker.toStdString() << " | " << r.text.toStdString() << " | " << r.tally << "}";
    }
};

// Walks from the part to its group, from the group to its attribute index, and from there to both
// reads. Gives nullopt as soon as a step finds nothing, so a missing group, a missing record and a
// failed read look the same to the caller.
std::optional<Record> recordOfPart(int part)
{
    const int group = Qvi_GetPartsModelIndex(part);
    // A part without a group has the index -1, which must not go on as a group number to the
    // attribute lookup.
    const int index = group < 0 ? -1 : Qvi_GetAttributeIndex(group);
    Record r;
    if (index < 0 || Qvi_GetAttribute(index, r.text, r.tally) != 0 || Qvi_GetMakerAttribute(index, r.maker) != 0)
        return std::nullopt;
    return r;
}

// Gives the part's group a new record, so the part must already have a group, as chair and table
// do. ASSERT_EQ returns without a value, which is why this helper has to be void; a failure leaves
// the helper, not the test that called it.
void giveRecord(int part, const Record &r)
{
    const int index = Qvi_CreateAttribute();
    ASSERT_EQ(Qvi_AddAttribute(Qvi_GetPartsModelIndex(part), index), 0);
    Qvi_SetMakerAttribute(index, r.maker);
    Qvi_SetAttribute(index, r.text, r.tally);
}

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

/// As the user types: the text, then the box's edit signal.
void typed(QLineEdit &box, const QString &text)
{
    box.setText(text);
    // setText() alone does not emit textEdited, so without this line the dialog would not learn of
    // an edit. The lambdas in the test parameters below stand outside the fixture and cannot reach
    // its protected type(), which does the same.
    emit box.textEdited(text);
}

/// The chair's record: each field with trailing spaces beyond its text.
const Record kChairRecord{
    QStringLiteral("ソラ家具"),
    AttributeText::compose({QStringLiteral("座椅子"), QStringLiteral("ZK-1"), QStringLiteral("12,800"),
                            QStringLiteral("和室向け")}),
    1};

class PartMakerDataTest : public PartPropertyFixture {
protected:
    // The five texts in the order of Box, so that one comparison covers them together and a
    // failure prints the whole row.
    QStringList boxes(const PartPropertyDialog &d) const
    {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << d.makerBox(i).text();
        return out;
    }
};

// Loading drops the padding and OK puts it back: a record that is opened and confirmed without an
// edit must come out equal to the last space.
TEST_F(PartMakerDataTest, ShowsTheFieldsTrimmedAndOkStoresThemPaddedAgain)
{
    giveRecord(chair, kChairRecord);
    PartPropertyDialog &d = open(chair);
    EXPECT_EQ(boxes(d), (QStringList{"ソラ家具", "座椅子", "ZK-1", "12,800", "和室向け"}));
    EXPECT_TRUE(d.tallyCheck().isChecked());
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled()) << "loading is no edit";

    d.buttons().okButton()->click();
    const Record stored = *recordOfPart(chair);
    EXPECT_EQ(stored, kChairRecord);
    // The shared text holds the name at 0 to 47, the number at 48 to 95, the price at 96 to 111
    // and the remark from 112. "ZK-1" takes 4 of its 48 places, which leaves 44 spaces.
    EXPECT_EQ(stored.text.mid(48, 48), QStringLiteral("ZK-1") + spaces(44));
}

TEST_F(PartMakerDataTest, OkOnAPartWithoutAGroupMakesTheGroupAndTheRecord)
{
    const int bare = Qvi_CreateChildParts(0);
    // Guards the premise: if new parts came with a group, the test would pass without OK having
    // made one.
    ASSERT_EQ(Qvi_GetPartsModelIndex(bare), -1);
    PartPropertyDialog &d = open(bare);
    type(d.makerBox(Maker), QStringLiteral("ソラ家具"));
    d.buttons().okButton()->click();

    EXPECT_NE(Qvi_GetPartsModelIndex(bare), -1);
    // The text is 48 + 48 + 16 + 144 = 256 spaces although no field was typed, while the maker is
    // stored without padding.
    EXPECT_EQ(recordOfPart(bare), (Record{QStringLiteral("ソラ家具"), spaces(256), 0}));
}

struct KeptOrMade {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char *name;
    bool withGroup;                                   ///< the table (a group, no record) or a bare part
    std::function<void(PartPropertyDialog &)> enter; ///< what the user does before OK
    Record expected;                                  ///< the record after OK
};

// Runs one body over the rows of KeptOrMade, on top of the helpers of PartMakerDataTest.
class EveryOkLeavesARecord : public PartMakerDataTest, public testing::WithParamInterface<KeptOrMade> {};

TEST_P(EveryOkLeavesARecord, WithTheBoxesAsTheyAre)
{
    // The fixture's table has a model and therefore a group; a part fresh from
    // Qvi_CreateChildParts has none until OK makes it.
    const int part = GetParam().withGroup ? table : Qvi_CreateChildParts(0);
    // This is -1 for the bare part, where OK has to change it, so the comparison at the end is
    // made for the table alone.
    const int groupBefore = Qvi_GetPartsModelIndex(part);
    PartPropertyDialog &d = open(part);
    GetParam().enter(d);
    d.buttons().okButton()->click();

    // An empty optional is unequal to any Record, so a record that was not made fails here as a
    // plain mismatch.
    EXPECT_EQ(recordOfPart(part), GetParam().expected);
    if (GetParam().withGroup) {
        EXPECT_EQ(Qvi_GetPartsModelIndex(part), groupBefore) << "the part keeps its group";
    }
}

// Opening and confirming is enough to make a record of 256 spaces, and three typed spaces give the
// same as nothing typed. In RemarkAlone the remark begins at 48 + 48 + 16 = 112; its one character
// and 143 spaces fill the field of 144.
INSTANTIATE_TEST_SUITE_P(
    Cases, EveryOkLeavesARecord,
    testing::Values(
        KeptOrMade{"NothingTypedBarePart", false, [](PartPropertyDialog &) {}, Record{{}, spaces(256), 0}},
        KeptOrMade{"NothingTypedGroup", true, [](PartPropertyDialog &) {}, Record{{}, spaces(256), 0}},
        KeptOrMade{"SpacesOnly", true,
                   [](PartPropertyDialog &d) { typed(d.makerBox(Name), QStringLiteral("   ")); },
                   Record{{}, spaces(256), 0}},
        KeptOrMade{"TallyAloneBarePart", false, [](PartPropertyDialog &d) { d.tallyCheck().click(); },
                   Record{{}, spaces(256), 1}},
        KeptOrMade{"RemarkAlone", true,
                   [](PartPropertyDialog &d) { typed(d.makerBox(Remark), QStringLiteral("白")); },
                   Record{{}, spaces(112) + QStringLiteral("白") + spaces(143), 0}}),
    [](const testing::TestParamInfo<KeptOrMade> &info) { return std::string(info.param.name); });

TEST_F(PartMakerDataTest, AnExistingRecordIsUpdatedEvenToEmpty)
{
    giveRecord(chair, kChairRecord);
    // Remembered before the dialog opens, to tell a record that was written over from one that was
    // replaced by a new one.
    const int record = Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(chair));
    PartPropertyDialog &d = open(chair);
    for (int i = 0; i < 5; ++i)
        type(d.makerBox(i), QString());
    // The loaded tally is 1, so this click switches it off and the stored value must become 0.
    d.tallyCheck().click();
    d.buttons().okButton()->click();

    EXPECT_EQ(Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(chair)), record);
    EXPECT_EQ(recordOfPart(chair), (Record{{}, spaces(256), 0}));
}

TEST_F(PartMakerDataTest, EachBoxTakesNoMoreThanItsField)
{
    PartPropertyDialog &d = open(chair);
    // Widths in the order of Box. The last four add up to 256, the length of the shared text; the
    // maker's 48 lie outside it.
    const int widths[] = {48, 48, 48, 16, 144};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.makerBox(i).maxLength(), widths[i]);
        // 200 characters are more than the widest box takes. QLineEdit cuts the text to
        // maxLength(), but the signal that type() emits still carries the full 200.
        type(d.makerBox(i), QString(200, QChar(u'あ')));
        EXPECT_EQ(d.makerBox(i).text().size(), widths[i]);
    }
    d.buttons().okButton()->click();
    const Record r = *recordOfPart(chair);
    // With the fields full there is no padding left, so a field that ran over or started at the
    // wrong place would change the length.
    EXPECT_EQ(r.text, QString(256, QChar(u'あ'))) << "full fields, each at its place";
    EXPECT_EQ(r.maker, QString(48, QChar(u'あ')));
}

// Restore with no record to read clears the name, number, price, remark and tally but leaves the
// typed maker standing. The test after this one shows that a record brings the maker back as well.
TEST_F(PartMakerDataTest, RestoreWithoutARecordEmptiesTheFieldsAndKeepsTheMaker)
{
    PartPropertyDialog &d = open(chair);
    const QStringList typed{"メーカー", "名", "型", "1", "備考"};
    for (int i = 0; i < 5; ++i)
        type(d.makerBox(i), typed[i]);
    d.tallyCheck().click();
    // A disabled button ignores click(), so without this check a Restore that did nothing would
    // show up only as wrong texts below.
    ASSERT_TRUE(d.buttons().restoreButton()->isEnabled()) << "a maker box's edit enables Restore";
    d.buttons().restoreButton()->click();

    EXPECT_EQ(boxes(d), (QStringList{"メーカー", "", "", "", ""}));
    EXPECT_FALSE(d.tallyCheck().isChecked());
}

// Maker, price and tally are changed and the other boxes left alone; Restore must give the whole
// record again, the maker included.
TEST_F(PartMakerDataTest, RestoreWithARecordShowsItAgain)
{
    giveRecord(chair, kChairRecord);
    PartPropertyDialog &d = open(chair);
    type(d.makerBox(Maker), QStringLiteral("別"));
    type(d.makerBox(Price), QStringLiteral("0"));
    d.tallyCheck().click();
    d.buttons().restoreButton()->click();

    EXPECT_EQ(boxes(d), (QStringList{"ソラ家具", "座椅子", "ZK-1", "12,800", "和室向け"}));
    EXPECT_TRUE(d.tallyCheck().isChecked());
}

// The record belongs to the group and not to the part. Two parts that share a group therefore
// share the record, and an edit made through one is read through the other.
TEST_F(PartMakerDataTest, ALinkedPartShowsAndEditsTheSameRecord)
{
    giveRecord(chair, kChairRecord);
    const int linked = Qvi_CreateChildParts(0);
    // Hangs the chair's own model under the second part, which gives both parts the same group
    // index.
    Qvi_AddModel(linked, Qvi_GetPartsModelIndex(chair));
    PartPropertyDialog &d = open(linked);
    EXPECT_EQ(d.makerBox(Name).text(), QStringLiteral("座椅子"));
    type(d.makerBox(Name), QStringLiteral("座椅子 改"));
    d.buttons().okButton()->click();
    // split() takes the field out without its padding, while the space inside the name stays.
    EXPECT_EQ(AttributeText::split(recordOfPart(chair)->text)[AttributeText::Name], QStringLiteral("座椅子 改"));
}

struct ButtonState {
    // Used as the test's name suffix; the texts below are UTF-16 literals that the test turns into
    // QString.
    const char *name;
    const char16_t *productId;
    const char16_t *maker, *partName;
    bool enabled;
    bool saysWhy; ///< the tool tip names the missing address
};

class ProductPageButton : public PartMakerDataTest, public testing::WithParamInterface<ButtonState> {};

TEST_P(ProductPageButton, FollowsTheMakerAndNameBoxesAndTheAddress)
{
    // Set before open(), because the fixture's ReadProductId hook answers with whatever this
    // member holds when it is called.
    productId = QString::fromUtf16(GetParam().productId);
    PartPropertyDialog &d = open(chair);
    EXPECT_FALSE(d.productPageButton().isEnabled()) << "a part without maker data";
    type(d.makerBox(Maker), QString::fromUtf16(GetParam().maker));
    // Typing goes through the edit signal even when the row's text is empty, so BothEmpty also
    // runs the dialog's reaction to an edit.
    type(d.makerBox(Name), QString::fromUtf16(GetParam().partName));
    EXPECT_EQ(d.productPageButton().isEnabled(), GetParam().enabled);
    EXPECT_EQ(d.productPageButton().toolTip(), GetParam().saysWhy ? NoProductAddressText() : QString());
}

// One filled box, maker or name, is enough to enable the button. NoProductFile fills both and
// still expects it disabled, and it is the one row with a tool tip.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProductPageButton,
    testing::Values(ButtonState{"BothEmpty", u"https://p.jp/s", u"", u"", false, false},
                    ButtonState{"MakerOnly", u"https://p.jp/s", u"M", u"", true, false},
                    ButtonState{"NameOnly", u"https://p.jp/s", u"", u"N", true, false},
                    ButtonState{"NoProductFile", u"", u"M", u"N", false, true}),
    [](const testing::TestParamInfo<ButtonState> &info) { return std::string(info.param.name); });

// Nothing is typed here: opening the dialog must itself set the button from the loaded maker and
// name. The address is the fixture's default one.
TEST_F(PartMakerDataTest, TheButtonIsEnabledByTheLoadedRecord)
{
    giveRecord(chair, kChairRecord);
    PartPropertyDialog &d = open(chair);
    EXPECT_TRUE(d.productPageButton().isEnabled());
}

struct PageQuery {
    const char *name;
    const char16_t *maker, *partName, *number;
    // The complete address in percent-encoded form, compared as text.
    const char *opened;
};

class ProductPageOpening : public PartMakerDataTest, public testing::WithParamInterface<PageQuery> {};

TEST_P(ProductPageOpening, AsksForTheQueryOfTheBoxes)
{
    productId = QStringLiteral("https://p.jp/s");
    PartPropertyDialog &d = open(chair);
    type(d.makerBox(Maker), QString::fromUtf16(GetParam().maker));
    type(d.makerBox(Name), QString::fromUtf16(GetParam().partName));
    type(d.makerBox(Number), QString::fromUtf16(GetParam().number));
    d.productPageButton().click();
    // Ends the test before webPages[0] is read if the click opened nothing.
    ASSERT_EQ(program.webPages.size(), 1);
    EXPECT_EQ(program.webPages[0].toString(QUrl::FullyEncoded), QString::fromUtf8(GetParam().opened));
    EXPECT_TRUE(d.isEditing()) << "the dialog stays open";
}

// With no maker typed, the name goes out as the maker parameter; with a maker, the name is left
// out and the number is added. Half-width kana become full-width before encoding, so ｲｽ is sent as
// イス, and the space in "ZK 1" becomes %20.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProductPageOpening,
    testing::Values(PageQuery{"NameOnly", u"", u"ｲｽ", u"", "https://p.jp/s?maker=%E3%82%A4%E3%82%B9"},
                    PageQuery{"MakerAndNumber", u"ｿﾗ家具", u"椅子", u"ZK 1",
                              "https://p.jp/s?maker=%E3%82%BD%E3%83%A9%E5%AE%B6%E5%85%B7&number=ZK%201"}),
    [](const testing::TestParamInfo<PageQuery> &info) { return std::string(info.param.name); });

// The button accepts the click even for an address of another scheme. The refusal comes with the
// click, as one message and no page.
TEST_F(PartMakerDataTest, AnAddressThatIsNoWebPageIsNotOpened)
{
    productId = QStringLiteral("file:///etc/passwd");
    PartPropertyDialog &d = open(chair);
    type(d.makerBox(Maker), QStringLiteral("M"));
    d.productPageButton().click();
    EXPECT_TRUE(program.webPages.isEmpty());
    EXPECT_EQ(messages.shown, 1);
}

TEST_F(PartMakerDataTest, MakerDataSurvivesSavingAndLoadingTheDocument)
{
    PartPropertyDialog &first = open(chair);
    type(first.makerBox(Maker), QStringLiteral("ソラ家具"));
    type(first.makerBox(Number), QStringLiteral("ZK-1"));
    first.tallyCheck().click();
    first.buttons().okButton()->click();
    // The first dialog goes before the engine is reset. The QPointer becomes null with it, so
    // open() can take a new dialog and TearDown() deletes only that one.
    delete dialog.data();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("家.qrm"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, file, comment, 0, 0), 0);
    // Empties the engine, so what the second dialog shows can have come only from the file.
    qv::engine().reset();
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, file, comment, 0, flags), 0);

    // The old index is used again, so the test also relies on loading to give the chair the index
    // it was saved with.
    PartPropertyDialog &again = open(chair);
    EXPECT_EQ(boxes(again), (QStringList{"ソラ家具", "", "ZK-1", "", ""}));
    EXPECT_TRUE(again.tallyCheck().isChecked());
}

} // namespace
} // namespace sora::test
