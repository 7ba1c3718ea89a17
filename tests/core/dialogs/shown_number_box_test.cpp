// A number box gives back nothing while it shows what it was given, so the
// dialog keeps its exact value; a typed number goes through the range check.

#include "core/basics/message_presenter.h"
#include "core/dialogs/shown_number_box.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class CountingPresenter : public sora::MessagePresenter {
public:
    Answer show(const QString &, const QString &, Icon, Buttons) override
    {
        ++shown;
        if (whileShown)
            whileShown();
        return Answer::Ok;
    }
    int shown = 0;
    std::function<void()> whileShown; ///< what happens while the modal box is up
};

class ShownNumberBoxTest : public testing::Test {
protected:
    QLineEdit edit;
    sora::ShownNumberBox box{edit, QStringLiteral("####0.0")};
    CountingPresenter messages;
};

TEST_F(ShownNumberBoxTest, AnUntouchedBoxIsNotReadBackWithItsRounding)
{
    box.show(1234.5678);
    EXPECT_EQ(edit.text(), QStringLiteral("1234.6"));
    EXPECT_FALSE(box.edited());
    EXPECT_FALSE(box.readEdited(0, -1e10f, 1e10f, messages));
}

TEST_F(ShownNumberBoxTest, ATypedNumberIsCheckedOnceAndThenCountsAsShown)
{
    box.show(10);
    edit.setText(QStringLiteral("20000"));
    ASSERT_TRUE(box.edited());
    EXPECT_EQ(box.readEdited(10, 0.1f, 500, messages), 500.0f);
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("500.0"));
    EXPECT_FALSE(box.readEdited(10, 0.1f, 500, messages)) << "read once";
}

TEST_F(ShownNumberBoxTest, AReadWhileItsRangeMessageIsUpIsNoSecondEntry)
{
    // The modal message takes the focus from the box, which finishes its
    // editing again before the first check has written the bound back.
    box.show(10);
    edit.setText(QStringLiteral("-5"));
    std::optional<float> nested = 42;
    messages.whileShown = [&] {
        if (messages.shown == 1)
            nested = box.readEdited(10, 0.1f, 500, messages);
    };
    EXPECT_EQ(box.readEdited(10, 0.1f, 500, messages), 0.1f);
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(nested, std::nullopt);
    EXPECT_EQ(edit.text(), QStringLiteral("0.1"));
}

TEST_F(ShownNumberBoxTest, AZeroTakenAsOneShowsTheOne)
{
    box.show(250);
    edit.setText(QStringLiteral("0"));
    EXPECT_EQ(box.readEdited(250, 0.1f, 1e10f, messages), 1.0f);
    EXPECT_EQ(messages.shown, 0);
    EXPECT_EQ(edit.text(), QStringLiteral("1.0")) << "the box shows what the dialog took";
    EXPECT_FALSE(box.edited());
}

TEST_F(ShownNumberBoxTest, RetypingTheShownTextIsNoEdit)
{
    box.show(2.25);
    edit.setText(QStringLiteral("9"));
    edit.setText(QStringLiteral("2.3"));
    EXPECT_FALSE(box.edited());
}

TEST_F(ShownNumberBoxTest, AnUntouchedValueOutsideARangeThatMovedIsCheckedToo)
{
    box.show(1800);
    EXPECT_FALSE(box.readChecked(1800, 0, 2000, messages)) << "within the range: nothing to read";
    EXPECT_EQ(box.readChecked(1800, 0, 600, messages), 600.0f);
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("600.0"));
    EXPECT_FALSE(box.edited());
}

} // namespace
