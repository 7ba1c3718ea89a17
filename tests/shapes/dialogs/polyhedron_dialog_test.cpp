// The polyhedron dialog's keys: letters are typed into the name box, P and U
// included; only Alt+P and Alt+U press プレビュー(&P) and 元に戻す(&U). From
// a number box, P and U move the focus to those buttons without pressing them.

#include "type_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/polyhedron_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace sora::test {
namespace {

// Table rows send QTest key events to one box of the dialog opened on the fixture's polyhedron,
// then compare the box text, the shape's state and the focus widget with what the row expects. The
// first table works in the name box, the second in a position box, where a letter moves the focus
// instead of being typed. Both wait for an active window before they send keys, because
// QApplication::focusWidget() is null without one. The last test covers the switches, whose state
// stays in the dialog until Preview writes it to the record.
struct KeyCase {
    const char *name;
    std::function<void(QLineEdit &)> keys; ///< typed into the name box, which holds "ab" and has the focus
    const char *boxText;                   ///< the name box afterwards
    const char *shapeName;                 ///< the shape's name afterwards
};

class PolyhedronKeys : public TypeDialogFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(PolyhedronKeys, TypeLettersAndPressTheButtonsOnlyWithAlt)
{
    const KeyCase &c = GetParam();
    PolyhedronDialog &d = open<PolyhedronDialog>(polyhedron, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.nameBox().setFocus();
    // The typed name differs from the shape's 多面体, which makes the outcomes distinguishable:
    // Preview gives the shape "ab", Restore puts 多面体 back into the box, and a plain letter changes
    // the box alone.
    type(d.nameBox(), QStringLiteral("ab"));
    c.keys(d.nameBox());
    // A mnemonic presses its button a moment later, as a click shows.
    (void)QTest::qWaitFor(
        [&] {
            // Where no button is to be pressed this holds at the first check and costs no time.
            // The result of the wait is dropped because the expectations below report which of the
            // two texts differs.
            return d.nameBox().text() == QString::fromUtf8(c.boxText)
                   && stateOf(polyhedron).name == QString::fromUtf8(c.shapeName);
        },
        1000);
    EXPECT_EQ(d.nameBox().text(), QString::fromUtf8(c.boxText));
    EXPECT_EQ(stateOf(polyhedron).name, QString::fromUtf8(c.shapeName));
    EXPECT_EQ(QApplication::focusWidget(), &d.nameBox()) << "the focus does not jump";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PolyhedronKeys,
    testing::Values(
        KeyCase{"PlainLetters", [](QLineEdit &box) { QTest::keyClicks(&box, QStringLiteral(" pump unit")); },
                "ab pump unit", "多面体"},
        KeyCase{"ShiftAndControl",
                [](QLineEdit &box) {
                    QTest::keyClick(&box, 'P', Qt::ShiftModifier);
                    QTest::keyClick(&box, 'U', Qt::ShiftModifier);
                    // Ctrl+P must neither type nor press: the box ends at "abPU" from the two
                    // shifted letters, and the shape keeps its name.
                    QTest::keyClick(&box, Qt::Key_P, Qt::ControlModifier);
                },
                "abPU", "多面体"},
        KeyCase{"AltPPressesPreview", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_P, Qt::AltModifier); }, "ab",
                "ab"},
        KeyCase{"AltUPressesRestore", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_U, Qt::AltModifier); },
                "多面体", "多面体"}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

struct FocusKeyCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool edited; ///< the box was typed into first (Restore is usable only then)
    const char *focusAfter; ///< "preview", "restore" or "box"
};

class PolyhedronFocusKeys : public TypeDialogFixture, public testing::WithParamInterface<FocusKeyCase> {};

TEST_P(PolyhedronFocusKeys, FromANumberBoxMoveTheFocusWithoutPressingOrTyping)
{
    const FocusKeyCase &c = GetParam();
    PolyhedronDialog &d = open<PolyhedronDialog>(polyhedron, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Taken before anything is typed, so the later comparison covers the typing as well as the
    // key.
    const ShapeState before = stateOf(polyhedron);
    QLineEdit &box = d.locateBox(0);
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }));
    if (c.edited)
        QTest::keyClicks(&box, QStringLiteral("5"));
    // Read before the key is sent, so that the position is compared with the typed number and not
    // with what the box holds once it has been left.
    const QString typed = box.text();
    QTest::keyClick(&box, c.key, c.modifiers);

    // A widget outside these three gives "other", which no row expects, so a jump elsewhere fails
    // too.
    const QString focus = QApplication::focusWidget() == d.buttons().previewButton()   ? QStringLiteral("preview")
                          : QApplication::focusWidget() == d.buttons().restoreButton() ? QStringLiteral("restore")
                          : QApplication::focusWidget() == &box                        ? QStringLiteral("box")
                                                                                       : QStringLiteral("other");
    EXPECT_EQ(focus, QString::fromLatin1(c.focusAfter));
    EXPECT_FALSE(box.text().contains(QRegularExpression(QStringLiteral("[PpUu]"))))
        << "the letter is typed nowhere: " << box.text().toStdString();
    EXPECT_EQ(stateOf(polyhedron), before) << "no button was pressed";
    // Only a box that was edited and then left has something new to hand over. The position record
    // takes it while the shape itself, checked above, stays unchanged.
    if (c.edited && focus != QLatin1String("box")) {
        EXPECT_EQ(nameOffset.record().g_EditPosition.x, typed.toFloat()) << "leaving the box read the dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PolyhedronFocusKeys,
    testing::Values(FocusKeyCase{"P", Qt::Key_P, Qt::NoModifier, false, "preview"},
                    FocusKeyCase{"ShiftPAfterTyping", Qt::Key_P, Qt::ShiftModifier, true, "preview"},
                    FocusKeyCase{"ControlP", Qt::Key_P, Qt::ControlModifier, true, "preview"},
                    FocusKeyCase{"UAfterTyping", Qt::Key_U, Qt::NoModifier, true, "restore"},
                    FocusKeyCase{"UWhileRestoreIsNotUsable", Qt::Key_U, Qt::NoModifier, false, "box"}),
    [](const testing::TestParamInfo<FocusKeyCase> &info) { return std::string(info.param.name); });

TEST_F(TypeDialogFixture, ThePolyhedronSwitchesReachTheShapeOnlyAtPreview)
{
    PolyhedronDialog &d = open<PolyhedronDialog>(polyhedron, 0);
    d.smoothSwitch().click();
    // The first field follows the smooth switch: still 0 after the click, 1 once Preview is
    // pressed.
    EXPECT_EQ(recordOf(polyhedron), QStringLiteral("0 0"));
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled()) << "a switch is an edit";
    d.buttons().previewButton()->click();
    EXPECT_EQ(recordOf(polyhedron), QStringLiteral("1 0"));
}

} // namespace
} // namespace sora::test
