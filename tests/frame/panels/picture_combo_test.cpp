// The picture list as a user meets it: a click opens the entries, choosing
// one changes the text and signals, the arrow keys step through the entries.
#include "frame/panels/picture_combo.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::PictureCombo;

// Drives a PictureCombo filled with three entries through mouse clicks, menu actions, arrow keys
// and direct calls. Each test starts from a shown list with entry 0 current, then compares the
// index, the text and the number of currentChanged signals. Choices by menu or key signal when
// they change the entry, while setCurrentIndex stays silent.
class PictureComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        combo.setGeometry(0, 0, 61, 15);
        for (const char *entry : {"全体", "要素", "形状"})
            combo.addEntry(QString::fromUtf8(entry));
        combo.show();
    }

    PictureCombo combo;
};

TEST_F(PictureComboTest, TheFirstEntryIsCurrentAfterFilling)
{
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8("全体"));
}

TEST_F(PictureComboTest, AClickOpensTheEntriesWithTheCurrentOneChecked)
{
    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(10, 7));
    // The click returns while the menu is still open, so the test can inspect it and must hide it
    // itself at the end.
    QMenu *menu = combo.popup();
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[1]->text(), QString::fromUtf8("要素"));
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[2]->isChecked());
    menu->hide();
}

TEST_F(PictureComboTest, ChoosingAnotherEntryChangesTheTextAndSignals)
{
    QSignalSpy changed(&combo, &PictureCombo::currentChanged);
    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(10, 7));
    ASSERT_NE(combo.popup(), nullptr);
    // Triggering the action stands in for a click on the entry, with no need for its position on
    // screen.
    combo.popup()->actions()[2]->trigger();
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8("形状"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
}

TEST_F(PictureComboTest, ChoosingTheCurrentEntryAgainDoesNotSignal)
{
    QSignalSpy changed(&combo, &PictureCombo::currentChanged);
    combo.showPopup();
    ASSERT_NE(combo.popup(), nullptr);
    combo.popup()->actions()[0]->trigger();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PictureComboTest, ArrowKeysStepThroughTheEntriesAndStopAtTheEnds)
{
    QSignalSpy changed(&combo, &PictureCombo::currentChanged);
    QTest::keyClick(&combo, Qt::Key_Up);
    // Up at the first entry stays there and does not wrap round to the last.
    EXPECT_EQ(combo.currentIndex(), 0);
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Four keys but two changes: the Up at the start and the third Down have no effect and send no
    // signal.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PictureComboTest, ADisabledListDoesNotOpen)
{
    combo.setEnabled(false);
    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(10, 7));
    // No menu exists until the list first opens, so null proves that it stayed shut.
    EXPECT_EQ(combo.popup(), nullptr);
}

TEST_F(PictureComboTest, SettingTheIndexFromTheProgramIgnoresUnknownIndexesAndDoesNotSignal)
{
    QSignalSpy changed(&combo, &PictureCombo::currentChanged);
    combo.setCurrentIndex(1);
    // 3 is one past the last entry and -2 is below the lowest accepted index, so both leave entry
    // 1 current.
    combo.setCurrentIndex(3);
    combo.setCurrentIndex(-2);
    EXPECT_EQ(combo.currentIndex(), 1);
    // -1 is a valid request meaning no entry, and the text becomes empty.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.currentText(), QString());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PictureComboTest, ClearEmptiesTheList)
{
    combo.clear();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    // With no entries, even a direct request creates no menu.
    combo.showPopup();
    EXPECT_EQ(combo.popup(), nullptr);
}

} // namespace
