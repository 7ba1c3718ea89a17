// The polyhedron dialog's keys: letters are typed into the box that has the
// focus, P and U included; only Alt+P and Alt+U press プレビュー(&P) and
// 元に戻す(&U).

#include "type_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/polyhedron_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace sora::test {
namespace {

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
    type(d.nameBox(), QStringLiteral("ab"));
    c.keys(d.nameBox());
    // A mnemonic presses its button a moment later, as a click shows.
    (void)QTest::qWaitFor(
        [&] {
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
                    QTest::keyClick(&box, Qt::Key_P, Qt::ControlModifier);
                },
                "abPU", "多面体"},
        KeyCase{"AltPPressesPreview", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_P, Qt::AltModifier); }, "ab",
                "ab"},
        KeyCase{"AltUPressesRestore", [](QLineEdit &box) { QTest::keyClick(&box, Qt::Key_U, Qt::AltModifier); },
                "多面体", "多面体"}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(TypeDialogFixture, ThePolyhedronSwitchesReachTheShapeOnlyAtPreview)
{
    PolyhedronDialog &d = open<PolyhedronDialog>(polyhedron, 0);
    d.smoothSwitch().click();
    EXPECT_EQ(recordOf(polyhedron), QStringLiteral("0 0"));
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled()) << "a switch is an edit";
    d.buttons().previewButton()->click();
    EXPECT_EQ(recordOf(polyhedron), QStringLiteral("1 0"));
}

} // namespace
} // namespace sora::test
