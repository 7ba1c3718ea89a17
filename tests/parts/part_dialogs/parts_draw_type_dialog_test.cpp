// The part draw-type dialog over the real engine: its controls, the engine's
// codes shown and stored through the list, the switch, Cancel, and colour
// numbers that name no usable colour refused with the dialog left open.

#include "core/basics/message_presenter.h"
#include "parts/parts_draw_type_dialog.h"
#include "engine.h"
#include "qvi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace sora {
namespace {

// Answers at once and keeps what it was shown, so a refusal can be checked after the dialog has
// closed and no message box blocks the test.
class RecordingMessages : public MessagePresenter {
public:
    Answer show(const QString &title, const QString &text, Icon icon, Buttons) override
    {
        titles << title;
        texts << text;
        icons.push_back(icon);
        return Answer::Ok;
    }
    QStringList titles, texts;
    std::vector<Icon> icons;
};

/// Runs `answer` on the dialog once its modal loop shows it.
void whenShown(std::function<void(PartsDrawTypeDialog &)> answer)
{
    // Execute() blocks in its own event loop, so the answer has to be queued before that call. The
    // timer of 0 ms fires once the loop runs, when the dialog is the active modal widget.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<PartsDrawTypeDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

int codeOf(int part)
{
    // A value that is no code used here, so a getter that wrote nothing would not pass for a real
    // answer.
    int code = 12345;
    EXPECT_EQ(Qvi_GetPartsDrawType(part, code), 0);
    return code;
}

const QString kRefusal = QStringLiteral("色インデックスには 1 以上の、存在する色の番号を入力してください。");

class PartsDrawTypeDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        part = Qvi_CreateChildParts(0);
        // Six colours make 5 the highest usable number and 6 the first that names none.
        for (int i = 0; i < 6; ++i)
            Qvi_CreateColor(); // colours 0 to 5
    }

    int part = -1;
    RecordingMessages messages;
    // Built with the fixture, before SetUp() runs, and used for each Execute() or fill() of a
    // test, so it can carry over what an earlier use left in its controls.
    PartsDrawTypeDialog dialog{messages};
};

TEST_F(PartsDrawTypeDialogTest, ShowsItsControlsWithTheirTexts)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パーツ描画方法設定"));
    EXPECT_EQ(dialog.parent(), nullptr) << "modal without an owner";
    EXPECT_EQ(dialog.EnableCheck().text(), QStringLiteral("パーツごとの描画色設定を有効にする"));
    // The text before any part was filled in. As a code, -1 would mean the normal colours, which
    // is why it is also among the refused numbers below.
    EXPECT_EQ(dialog.ColorIndexText().text(), QStringLiteral("-1"));
    EXPECT_EQ(dialog.OKButton().text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CancelButton().text(), QStringLiteral("キャンセル"));

    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *text : {"全体設定：", "選択中のパーツに関する設定：", "色の描画方法：",
                             "一時的に色を設定する時の色インデックス："})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;

    const QStringList entries{"親の階層に従う", "一時的に色を指定", "通常色を使う", "半透明", "グレー",
                              "発光", "反転", "ワイヤフレーム表示", "一時的に非表示にする"};
    // The code kept with each entry. The 1 at the second entry stands for a range: any positive
    // code is a colour number and is shown there.
    const int codes[] = {0, 1, -1, -2, -3, -4, -5, -6, -7};
    QComboBox &combo = dialog.DrawTypeCombo();
    // Ends the test on a different count, because the loop uses the same index for the combo box
    // and both lists.
    ASSERT_EQ(combo.count(), entries.size());
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemText(i), entries[i]);
        EXPECT_EQ(combo.itemData(i).toInt(), codes[i]) << entries[i].toStdString();
    }
}

TEST_F(PartsDrawTypeDialogTest, ThePartsTemporaryColourOpensAndIsStoredAgain)
{
    ASSERT_EQ(Qvi_SetPartsDrawType(part, 5, 0), 0);
    QString entry, number;
    whenShown([&](PartsDrawTypeDialog &d) {
        entry = d.DrawTypeCombo().currentText();
        number = d.ColorIndexText().text();
        // Changed after the dialog has read the part, so the 5 found at the end can only have been
        // written by OK.
        Qvi_SetPartsDrawType(part, -1, 0); // OK writes what the dialog shows
        d.OKButton().click();
    });
    // Execute() returns -1 after OK and 0 after Cancel.
    EXPECT_EQ(dialog.Execute(part), -1);
    EXPECT_EQ(entry, QStringLiteral("一時的に色を指定"));
    EXPECT_EQ(number, QStringLiteral("5"));
    EXPECT_EQ(codeOf(part), 5);
}

struct ListCase {
    const char *name;
    int code;      ///< the engine's code of the part
    int listIndex; ///< the entry that shows it
};
// googletest prints the row by its name instead of dumping the bytes of the struct.
void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class DrawTypeList : public PartsDrawTypeDialogTest, public testing::WithParamInterface<ListCase> {};

TEST_P(DrawTypeList, ShowsTheCodeAndOkStoresItBack)
{
    const ListCase &c = GetParam();
    // Moves the list away from its first entry, so that fill() has to set the entry itself.
    dialog.DrawTypeCombo().setCurrentIndex(8); // left from an earlier use
    ASSERT_EQ(Qvi_SetPartsDrawType(part, c.code, 0), 0);
    dialog.fill(part);
    EXPECT_EQ(dialog.DrawTypeCombo().currentIndex(), c.listIndex);
    EXPECT_EQ(dialog.ColorIndexText().isEnabled(), c.listIndex == kTemporaryColourEntry)
        << "the colour index matters only to the temporary colour";

    // Hides the part behind the dialog's back; apply() must bring the row's code back from the
    // controls.
    Qvi_SetPartsDrawType(part, -7, 0);
    // accept() checks the input and sets confirmed(); the engine is written by apply() after that.
    // Execute() is left out here, so no modal loop is needed.
    dialog.accept();
    ASSERT_TRUE(dialog.confirmed());
    dialog.apply();
    EXPECT_EQ(codeOf(part), c.code);
}

// Code 0 is entry 0 and positive codes share entry 1. A negative code has the entry 1 - code: -1
// gives 2 and -7 gives 8.
INSTANTIATE_TEST_SUITE_P(Codes, DrawTypeList,
                         testing::Values(ListCase{"FollowParent", 0, 0}, ListCase{"TemporaryColour", 3, 1},
                                         ListCase{"Normal", -1, 2}, ListCase{"Translucent", -2, 3},
                                         ListCase{"Grey", -3, 4}, ListCase{"Emissive", -4, 5},
                                         ListCase{"Inverted", -5, 6}, ListCase{"Wireframe", -6, 7},
                                         ListCase{"Hidden", -7, 8}),
                         [](const testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

// Any positive code counts as a temporary colour, whether or not such a colour exists. Below -7
// there is no entry and the result is -1. INT_MIN is tested because working out 1 - code for it
// would overflow an int.
TEST(DrawTypeListIndex, CodesTheListDoesNotKnowLeaveTheEntryAlone)
{
    EXPECT_EQ(drawTypeListIndex(70000), kTemporaryColourEntry);
    EXPECT_EQ(drawTypeListIndex(-8), -1);
    EXPECT_EQ(drawTypeListIndex(INT_MIN), -1);
}

// The index belonged to a real part that was then deleted. Its code can no longer be read, and the
// list must fall back to entry 0 instead of keeping the 6 set before.
TEST_F(PartsDrawTypeDialogTest, APartThatIsGoneShowsTheFirstEntry)
{
    const int gone = Qvi_CreateChildParts(0);
    Qvi_DeleteParts(gone);
    dialog.DrawTypeCombo().setCurrentIndex(6);
    dialog.fill(gone);
    EXPECT_EQ(dialog.DrawTypeCombo().currentIndex(), 0);
}

TEST_F(PartsDrawTypeDialogTest, TheSwitchGoesBothWays)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Starts from the opposite state, so in both rounds the dialog has something to change.
        Qvi_SetPartsDrawTypeEnabled(on ? 0 : 1);
        whenShown([on](PartsDrawTypeDialog &d) {
            EXPECT_EQ(d.EnableCheck().isChecked(), !on) << "shows the engine's switch";
            d.EnableCheck().setChecked(on);
            d.OKButton().click();
        });
        EXPECT_EQ(dialog.Execute(part), -1);
        EXPECT_EQ(Qvi_GetPartsDrawTypeEnabled() != 0, on);
    }
}

// The switch, the entry and the number are all changed, and colour 2 exists, so OK would have
// accepted them. That the engine keeps its old values is therefore due to Cancel.
TEST_F(PartsDrawTypeDialogTest, CancelChangesNothing)
{
    Qvi_SetPartsDrawType(part, -3, 0);
    whenShown([](PartsDrawTypeDialog &d) {
        d.EnableCheck().setChecked(true);
        d.DrawTypeCombo().setCurrentIndex(kTemporaryColourEntry);
        d.ColorIndexText().setText(QStringLiteral("2"));
        d.CancelButton().click();
    });
    EXPECT_EQ(dialog.Execute(part), 0);
    EXPECT_EQ(Qvi_GetPartsDrawTypeEnabled(), 0);
    EXPECT_EQ(codeOf(part), -3);
    EXPECT_TRUE(messages.texts.isEmpty());
}

struct RefusedNumber {
    const char *name;
    const char *text;
};
void PrintTo(const RefusedNumber &c, std::ostream *os) { *os << c.name; }

class RefusedColourNumber : public PartsDrawTypeDialogTest, public testing::WithParamInterface<RefusedNumber> {};

// 0 and the negative numbers would be stored as other ways of drawing; the
// dialog refuses them, and numbers of no colour, and stays open.
TEST_P(RefusedColourNumber, IsToldAndTheDialogStaysOpen)
{
    // Leaves a gap below the highest colour, so comparing a number with the highest one would not
    // be enough to refuse 4.
    Qvi_DelColor(4);
    Qvi_SetPartsDrawType(part, -2, 0);
    bool openAfterOk = false;
    whenShown([&](PartsDrawTypeDialog &d) {
        d.DrawTypeCombo().setCurrentIndex(kTemporaryColourEntry);
        d.ColorIndexText().setText(QString::fromUtf8(GetParam().text));
        d.OKButton().click();
        // The recording presenter returns at once, so the refusal is over when click() returns and
        // the dialog's state can be read here.
        openAfterOk = d.isVisible();
        d.ColorIndexText().setText(QStringLiteral("3"));
        d.OKButton().click();
    });
    EXPECT_EQ(dialog.Execute(part), -1);
    EXPECT_TRUE(openAfterOk);
    // Exactly one message: the first OK is refused, and the second, with colour 3, goes through
    // without another.
    ASSERT_EQ(messages.texts, QStringList{kRefusal});
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("パーツ描画方法設定")});
    EXPECT_EQ(messages.icons, std::vector{MessagePresenter::Icon::Warning});
    EXPECT_EQ(codeOf(part), 3) << "the corrected number is stored";
}

// 0 is refused although colour 0 exists, because as a code it means following the parent; likewise
// -5 would be stored as the inverted drawing. 6 is the first number past the six colours, and
// 99999999999 does not fit into a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Numbers, RefusedColourNumber,
                         testing::Values(RefusedNumber{"Zero", "0"}, RefusedNumber{"Negative", "-5"},
                                         RefusedNumber{"TheInitialText", "-1"}, RefusedNumber{"Empty", ""},
                                         RefusedNumber{"NotANumber", "赤"}, RefusedNumber{"NoSuchColour", "6"},
                                         RefusedNumber{"DeletedColour", "4"},
                                         RefusedNumber{"Huge", "99999999999"}),
                         [](const testing::TestParamInfo<RefusedNumber> &info) { return std::string(info.param.name); });

} // namespace
} // namespace sora
