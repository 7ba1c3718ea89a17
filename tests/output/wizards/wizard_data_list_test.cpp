// The document's wizard data at every level of its hierarchy, the look-ups
// between a part and its position, and the chooser shown when there are several.

#include "wizards_fixture.h"

#include "modal_dialog_answer.h"
#include "output/wiz_list_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>

using sora::WizardDataEntry;
using sora::WizListForm;

namespace {

// Loads documents whose parts carry wizard ids and checks how they are listed, found by position
// and offered for editing. SetUp registers wizards 3 and 5, and each test then loads its own
// document before it asks the list or the form. Both work on the document as it stands at the time
// of the question. The form hands out a single entry at once and shows a dialog for several, so a
// test with several entries has to queue its answer first.
class WizardData : public WizardsTest {
protected:
    void SetUp() override
    {
        WizardsTest::SetUp();
        writeInstalled("[WIZARD]\nWizardNum=i:2\n"
                       "[WIZARD/r]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n"
                       "[WIZARD/s]\nWizardID=i:5\nWizardName=s:階段\nExePath=s:/x/stair\n");
    }

    /// A house whose wizard parts sit at three levels, one of an unknown wizard.
    void loadHouse()
    {
        // Six parts, four of which end up in the list: "1階" carries no wizard, and wizard 9 of "謎"
        // is not registered. The "in" clauses put "棚" two levels below "1階".
        loadScript(S("qrs 1\n"
                     "part \"庭\"\nwizard 3\n"
                     "part \"1階\" as f1\n"
                     "part \"居間\" as living in f1\nwizard 3\n"
                     "part \"棚\" in living\nwizard 5\n"
                     "part \"謎\" in f1\nwizard 9\n"
                     "part \"階段\" in f1\nwizard 5\n"));
    }

    sora::WizardDataList list;
};

TEST_F(WizardData, EveryLevelIsListedParentsFirstAndUnknownWizardsLeftOut)
{
    loadHouse();
    ASSERT_EQ(list.LoadWizardDataList(), 4);
    // The walk goes down before it goes on: "棚" follows its parent "居間" and comes ahead of "階段",
    // which sits one level higher.
    const std::vector<WizardDataEntry> expected{
        {partNamed(S("庭")), 3, S("部屋"), S("/x/room")},
        {partNamed(S("居間")), 3, S("部屋"), S("/x/room")},
        {partNamed(S("棚")), 5, S("階段"), S("/x/stair")},
        {partNamed(S("階段")), 5, S("階段"), S("/x/stair")},
    };
    EXPECT_EQ(list.entries(), expected);
    EXPECT_EQ(list.GetWizardDataPos(partNamed(S("棚"))), 2);
    EXPECT_EQ(list.GetWizardDataPos(partNamed(S("謎"))), -1) << "its wizard is not installed";
    EXPECT_EQ(list.GetWizardDataPos(partNamed(S("1階"))), -1);
    EXPECT_EQ(list.GetWizardPartsIndex(3), partNamed(S("階段")));
    EXPECT_EQ(list.GetWizardPartsIndex(4), -1) << "the count itself lies outside";
    EXPECT_EQ(list.GetWizardPartsIndex(-1), -1);
}

TEST_F(WizardData, EveryQuestionReadsTheDocumentAsItIsNow)
{
    loadHouse();
    const int shelf = partNamed(S("棚"));
    // No load call comes first, as the look-up builds the list itself. The part keeps its index
    // when "庭" is deleted, but its position moves from 2 to 1.
    EXPECT_EQ(list.GetWizardDataPos(shelf), 2);
    ASSERT_EQ(Qvi_DeleteParts(partNamed(S("庭"))), 0);
    EXPECT_EQ(list.GetWizardDataPos(shelf), 1);
}

TEST_F(WizardData, ADocumentWithoutWizardPartsAsksNothing)
{
    loadScript(S("qrs 1\npart \"物置\"\n"));
    WizListForm form;
    // Values no look-up would give, so finding -7 again shows that the arguments were left alone.
    // No answer is queued either, because no dialog may open.
    int part = -7, id = -7;
    QString name, exe;
    EXPECT_FALSE(form.GetEditWizardInfo(part, id, name, exe));
    EXPECT_EQ(part, -7);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(list.GetWizardDataPos(partNamed(S("物置"))), -1);
}

TEST_F(WizardData, OneWizardPartIsHandedOutWithoutTheList)
{
    loadScript(S("qrs 1\npart \"1階\" as f1\npart \"居間\" in f1\nwizard 3\n"));
    WizListForm form;
    int part = -1, id = 0;
    QString name, exe;
    ASSERT_TRUE(form.GetEditWizardInfo(part, id, name, exe));
    EXPECT_EQ(part, partNamed(S("居間")));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(name, S("部屋"));
    EXPECT_EQ(exe, S("/x/room"));
    // An empty list box shows that the single entry was handed out without filling the chooser.
    EXPECT_EQ(form.WizardDataListBox()->count(), 0);
}

TEST_F(WizardData, SeveralAreListedAndTheChosenOneIsHandedOut)
{
    loadHouse();
    WizListForm form;
    // Starts as true, so the check for false below also proves that the callback ran.
    bool okEnabledBeforeChoice = true;
    QStringList lines;
    answerNextDialog<WizListForm>([&](WizListForm &shown) {
        // The list taking the focus makes a row current; that is no choice yet.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        // sendEvent delivers at once, so the row and the button can be read on the next lines.
        QApplication::sendEvent(shown.WizardDataListBox(), &focusIn);
        EXPECT_EQ(shown.WizardDataListBox()->currentRow(), 0);
        okEnabledBeforeChoice = shown.OKCmd()->isEnabled();
        for (int i = 0; i < shown.WizardDataListBox()->count(); ++i)
            lines << shown.WizardDataListBox()->item(i)->text();
        // Choosing row 2, the third entry, has to enable the OK button first, since click() does
        // nothing on a disabled one.
        shown.WizardDataListBox()->setCurrentRow(2);
        shown.OKCmd()->click();
    });
    int part = -1, id = 0;
    QString name, exe;
    ASSERT_TRUE(form.GetEditWizardInfo(part, id, name, exe));
    EXPECT_FALSE(okEnabledBeforeChoice);
    EXPECT_EQ(form.windowTitle(), S("ウィザードデータ一覧"));
    ASSERT_EQ(lines.size(), 4);
    // A line is made of the wizard's name, the part's index and the part's own name, which tells
    // apart two parts of the same wizard.
    EXPECT_EQ(lines.at(2), S("階段データ　(%1:棚)").arg(partNamed(S("棚"))));
    EXPECT_EQ(part, partNamed(S("棚")));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(name, S("階段"));
    EXPECT_EQ(exe, S("/x/stair"));
}

TEST_F(WizardData, CancelHandsOutNothing)
{
    loadHouse();
    WizListForm form;
    answerNextDialog<WizListForm>([](WizListForm &shown) {
        // A row is chosen before cancelling, so that there is a real choice to discard.
        shown.WizardDataListBox()->setCurrentRow(0);
        shown.CancelCmd()->click();
    });
    int part = -3, id = 0;
    QString name, exe;
    EXPECT_FALSE(form.GetEditWizardInfo(part, id, name, exe));
    EXPECT_EQ(part, -3);
    // Shown again, it starts without a choice.
    answerNextDialog<WizListForm>([](WizListForm &shown) {
        EXPECT_FALSE(shown.OKCmd()->isEnabled());
        shown.CancelCmd()->click();
    });
    // The same form object is used again, so a choice left over from the first showing would come
    // to light here.
    EXPECT_FALSE(form.GetEditWizardInfo(part, id, name, exe));
}

} // namespace
