// The attribute dialog over the real engine: what its boxes show, what OK,
// Restore, Delete and Cancel leave in the record of the part's group, and a
// refusal of the engine said rather than swallowed.

#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "engine.h"
#include "output/atr_set_form.h"
#include "qvi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// What a record holds, gathered so a test can compare maker, text and tally in one step. The
// stream operator is there for the test library, which prints both sides with it when a comparison
// fails.
struct StoredAttribute {
    QString maker, text;
    int tally = 0;
    friend bool operator==(const StoredAttribute &, const StoredAttribute &) = default;
    friend std::ostream &operator<<(std::ostream &os, const StoredAttribute &a)
    {
        return os << "{" << a.maker.toStdString() << " | \"" << a.text.toStdString() << "\" | " << a.tally << "}";
    }
};

class AttributeDialog : public testing::Test {
protected:
    // The engine is one object shared by the whole process, so it is emptied first; otherwise
    // parts and groups of an earlier test would still be there.
    void SetUp() override
    {
        qv::engine().reset();
        part = Qvi_CreateChildParts(0);
    }

    /// The part's group with a record of `text`, `tally` and `maker`.
    int giveAttribute(int of, const QString &text, int tally, const QString &maker = {})
    {
        // The group is hung on the part before the record is hung on the group, and the record is
        // filled last. The index returned is the record's, not the group's, so that a test can go
        // on to add linked files to it.
        const int group = Qvi_CreateModel();
        EXPECT_EQ(Qvi_AddModel(of, group), 0);
        const int record = Qvi_CreateAttribute();
        EXPECT_EQ(Qvi_AddAttribute(group, record), 0);
        EXPECT_EQ(Qvi_SetAttribute(record, text, tally), 0);
        EXPECT_EQ(Qvi_SetMakerAttribute(record, maker), 0);
        return record;
    }

    /// The record of the part's group; nothing when it has none.
    std::optional<StoredAttribute> stored(int of) const
    {
        // A part without a group gives a negative index, which is passed on as record -1 instead
        // of being used for a lookup. The checks below stop at the first failure, so the engine is
        // not asked to read from a negative record.
        const int group = Qvi_GetPartsModelIndex(of);
        const int record = group < 0 ? -1 : Qvi_GetAttributeIndex(group);
        StoredAttribute a;
        if (record < 0 || Qvi_GetAttribute(record, a.text, a.tally) != 0 || Qvi_GetMakerAttribute(record, a.maker) != 0)
            return std::nullopt;
        return a;
    }

    // Builds a new dialog and loads the part into it without showing it. The previous dialog is
    // destroyed here, so a reference from an earlier call is dead afterwards; tests that open
    // twice go on through `form` or take the new reference.
    sora::Atr_SetForm &open(int of)
    {
        form = std::make_unique<sora::Atr_SetForm>(sora::Atr_SetForm::Services{messages, program, QStringLiteral("ソラベルタ")});
        form->load(of);
        return *form;
    }

    QStringList boxes() const
    {
        return {form->AtrNameText()->text(), form->AtrNoText()->text(), form->AtrMnyText()->text(),
                form->AtrBikouText()->text()};
    }

    // Lays out the four fields as one text of 48 + 48 + 16 + 144 = 256 characters: the number
    // starts at 48, the price at 96, the remark at 112. A value longer than its field is not cut
    // and would shift the ones after it.
    static QString attribute(const QString &name, const QString &number, const QString &price, const QString &remark)
    {
        return name.leftJustified(48) + number.leftJustified(48) + price.leftJustified(16) + remark.leftJustified(144);
    }

    int part = -1;
    RecordingPresenter messages;
    sora::test::RecordingProgramRequests program;
    // Declared after the two recorders, so it is destroyed before the objects it was given to
    // report to.
    std::unique_ptr<sora::Atr_SetForm> form;
};

TEST_F(AttributeDialog, APartWithoutAGroupOpensEmptyAndOkMakesGroupAndAttribute)
{
    sora::Atr_SetForm &dialog = open(part);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パーツ属性設定"));
    EXPECT_EQ(boxes(), QStringList(4, QString()));
    EXPECT_FALSE(dialog.AtrSw()->isChecked());
    EXPECT_FALSE(dialog.DeleteCmd()->isEnabled());

    dialog.AtrSw()->setChecked(true);
    dialog.OKCmd()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The tally of 1 comes from the ticked box. The extra parentheses keep the macro from
    // splitting the braced values at their commas.
    EXPECT_EQ(stored(part), (StoredAttribute{QString(), QString(256, u' '), 1})) << "four empty boxes are 256 spaces";
    EXPECT_EQ(program.modified, 1);
}

TEST_F(AttributeDialog, BoxesShowTheFieldsWithoutPaddingSoTypingGoesOnAtTheEnd)
{
    const QString text = attribute(QStringLiteral("椅子"), QStringLiteral("DC-1"), QStringLiteral("12,000"),
                                   QStringLiteral("赤い座面"));
    giveAttribute(part, text, 1, QStringLiteral("ソラ家具"));
    sora::Atr_SetForm &dialog = open(part);
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("椅子"), QStringLiteral("DC-1"), QStringLiteral("12,000"),
                                    QStringLiteral("赤い座面")}));
    EXPECT_TRUE(dialog.AtrSw()->isChecked());
    EXPECT_TRUE(dialog.DeleteCmd()->isEnabled());
    EXPECT_EQ(dialog.AtrNameText()->maxLength(), 48);
    EXPECT_EQ(dialog.AtrNoText()->maxLength(), 48);
    EXPECT_EQ(dialog.AtrMnyText()->maxLength(), 16);
    EXPECT_EQ(dialog.AtrBikouText()->maxLength(), 144);

    dialog.OKCmd()->click();
    // The boxes held trimmed text, so equality here shows that OK pads each field back to its
    // width, and that the maker, which has no box among the four, survives.
    EXPECT_EQ(stored(part), (StoredAttribute{QStringLiteral("ソラ家具"), text, 1})) << "OK without a change keeps the text";

    open(part);
    form->AtrNameText()->setFocus();
    // Puts the cursor at the end without selecting, so the key adds to the name. Were the padding
    // in the box, the 48 characters would already be used up and the X would find no room.
    form->AtrNameText()->end(false);
    QTest::keyClicks(form->AtrNameText(), QStringLiteral("X"));
    EXPECT_EQ(form->AtrNameText()->text(), QStringLiteral("椅子X"));
}

TEST_F(AttributeDialog, AFullNameKeepsItsWidthAndTheNumberStartsAfterIt)
{
    sora::Atr_SetForm &dialog = open(part);
    const QString name(48, u'名');
    dialog.AtrNameText()->setText(name + QStringLiteral("はみ出し"));
    dialog.AtrNoText()->setText(QStringLiteral("N-1"));
    dialog.OKCmd()->click();
    // The 52 characters set are cut to the box's 48. The helper puts N-1 in its first field, and
    // its first 208 characters (48 + 16 + 144) stand for number, price and remark, which makes 256
    // with the name.
    EXPECT_EQ(stored(part)->text, name + attribute(QStringLiteral("N-1"), {}, {}, {}).left(208));
}

TEST_F(AttributeDialog, RestoreBringsBackWhatWasRead)
{
    giveAttribute(part, attribute(QStringLiteral("机"), QStringLiteral("T-1"), QStringLiteral("3000"), {}), 0);
    sora::Atr_SetForm &dialog = open(part);
    dialog.AtrNameText()->setText(QStringLiteral("変更"));
    dialog.AtrMnyText()->clear();
    dialog.AtrSw()->setChecked(true);
    dialog.RestoreCmd()->click();
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("机"), QStringLiteral("T-1"), QStringLiteral("3000"), QString()}));
    EXPECT_FALSE(dialog.AtrSw()->isChecked());

    // The same for a part that has no group: Restore goes back to empty boxes and a cleared tick.
    const int other = Qvi_CreateChildParts(0);
    open(other);
    form->AtrNameText()->setText(QStringLiteral("新"));
    form->AtrSw()->setChecked(true);
    form->RestoreCmd()->click();
    EXPECT_EQ(boxes(), QStringList(4, QString()));
    EXPECT_FALSE(form->AtrSw()->isChecked());
}

TEST_F(AttributeDialog, DeleteTakesTheAttributeAndLeavesTheMakerAndLinkedFiles)
{
    const int record = giveAttribute(part, attribute(QStringLiteral("机"), {}, {}, {}), 1, QStringLiteral("ソラ家具"));
    ASSERT_EQ(Qvi_SetObject(record, 0, QStringLiteral("/家/見積書.pdf")), 0);
    open(part).DeleteCmd()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(program.modified, 1);
    // Delete empties the text and sets the tally to 0 but leaves the record in place, because the
    // maker and the linked file belong to the same record.
    EXPECT_EQ(stored(part), (StoredAttribute{QStringLiteral("ソラ家具"), QString(), 0}));
    EXPECT_EQ(Qvi_GetObjectNum(record), 1);

    sora::Atr_SetForm &again = open(part);
    EXPECT_EQ(boxes(), QStringList(4, QString()));
    EXPECT_FALSE(again.AtrSw()->isChecked());
    EXPECT_FALSE(again.DeleteCmd()->isEnabled()) << "nothing left to delete";
    again.AtrNameText()->setText(QStringLiteral("机"));
    again.OKCmd()->click();
    // A new record in its place would not carry the maker and the linked file that Delete left
    // behind.
    EXPECT_EQ(Qvi_GetAttributeIndex(Qvi_GetPartsModelIndex(part)), record) << "the record is used again";
}

TEST_F(AttributeDialog, CancelStoresNothing)
{
    const QString text = attribute(QStringLiteral("机"), {}, {}, {});
    giveAttribute(part, text, 0);
    sora::Atr_SetForm &dialog = open(part);
    dialog.AtrNameText()->setText(QStringLiteral("変更"));
    dialog.AtrSw()->setChecked(true);
    dialog.CancelCmd()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(stored(part), (StoredAttribute{QString(), text, 0}));
    EXPECT_EQ(program.modified, 0);
}

TEST_F(AttributeDialog, PartsSharingAGroupShareTheAttribute)
{
    giveAttribute(part, attribute(QStringLiteral("椅子"), {}, {}, {}), 1);
    const int copy = Qvi_CreateChildParts(0);
    // Both parts now point to one group and so to one record, which is why an edit made through
    // the copy is read back through the first part.
    ASSERT_EQ(Qvi_AddModel(copy, Qvi_GetPartsModelIndex(part)), 0);
    open(copy);
    EXPECT_EQ(form->AtrNameText()->text(), QStringLiteral("椅子"));
    form->AtrNameText()->setText(QStringLiteral("肘掛け椅子"));
    form->OKCmd()->click();
    open(part);
    EXPECT_EQ(form->AtrNameText()->text(), QStringLiteral("肘掛け椅子"));
}

TEST_F(AttributeDialog, AnAttributeTheEngineCannotMakeIsSaidAndTheDialogStaysOpen)
{
    const int gone = Qvi_CreateChildParts(0);
    // The index of a deleted part gives the dialog something to open on for which the engine
    // refuses a new group.
    ASSERT_EQ(Qvi_DeleteParts(gone), 0);
    sora::Atr_SetForm &dialog = open(gone);
    // Shown here, unlike in the other tests, because a dialog that was never shown is not visible
    // and the check below could not tell open from closed.
    dialog.show();
    dialog.AtrNameText()->setText(QStringLiteral("机"));
    dialog.OKCmd()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sora::Atr_SetForm::createFailedText());
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.AtrNameText()->text(), QStringLiteral("机")) << "what was typed is kept";
    EXPECT_EQ(program.modified, 0);
}

} // namespace
