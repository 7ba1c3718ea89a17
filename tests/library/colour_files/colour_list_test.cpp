// The scene colour list: rebuilt from the engine, grown past the engine's
// maximum, and a colour deleted only when no holder asked about uses it.

#include "engine/api/clipboard_fixture.h"

#include "core/basics/message_presenter.h"
#include "materials/colour_holders.h"
#include "materials/colour_list.h"

#include <deque>

using namespace sora;

namespace {

// Answers from a script, and with Ok once it is used up. Title and text are kept as one string,
// "title|text", so a single comparison covers both.
class ScriptedDeleteMessages : public MessagePresenter {
public:
    Answer show(const QString &title, const QString &text, Icon, Buttons buttons) override
    {
        shown << title + QLatin1Char('|') + text;
        lastButtons = buttons;
        if (answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<Answer> answers;
    QStringList shown;
    Buttons lastButtons = Buttons::Ok;
};

struct LevelCase {
    const char *name;
    qv::Rgb base;
    float level;
    qv::Rgb scaled;
};

// Each component is multiplied by level / largest component. For {0.5, 0.25, 0} at 0.8 the factor
// is 0.8 / 0.5 = 1.6, which gives {0.8, 0.4, 0}; for {0.1, 0.2, 0.4} at 1.0 it is 2.5. Black has
// no largest component to divide by and stays black at every level.
const LevelCase kLevels[] = {
    {"black_stays_black", {0, 0, 0}, 0.8f, {0, 0, 0}},
    {"red_largest", {0.5f, 0.25f, 0}, 0.8f, {0.8f, 0.4f, 0}},
    {"blue_largest", {0.1f, 0.2f, 0.4f}, 1.0f, {0.25f, 0.5f, 1.0f}},
    {"level_zero", {0.3f, 0.6f, 0.3f}, 0, {0, 0, 0}},
};

class ColourLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(ColourLevelTest, ScalesToTheLevel)
{
    const qv::Rgb got = Col_NormalizeColor(GetParam().base, GetParam().level);
    EXPECT_FLOAT_EQ(got.r, GetParam().scaled.r);
    EXPECT_FLOAT_EQ(got.g, GetParam().scaled.g);
    EXPECT_FLOAT_EQ(got.b, GetParam().scaled.b);
    // Compared with the largest expected component and not with the level, because black stays at
    // 0 even when the level is 0.8.
    EXPECT_FLOAT_EQ(Col_LargestComponent(got), Col_LargestComponent(GetParam().scaled));
}

INSTANTIATE_TEST_SUITE_P(Levels, ColourLevelTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase> &info) { return std::string(info.param.name); });

struct AmbientCase {
    const char *name;
    qv::Rgb colour;
    qv::Rgb ambient;
    qv::Rgb normalised;
};

// The level is the largest ambient component, cut to 1, and the hue comes from the colour. In the
// last row the level is 0.5 and the colour's largest component 0.8, so the factor is 0.625 and
// {0.8, 0.4, 0.2} becomes {0.5, 0.25, 0.125}. In the second row the level 2 is cut to 1.
const AmbientCase kAmbients[] = {
    {"grey_ambient_takes_the_red", {1, 0, 0}, {0.3f, 0.3f, 0.3f}, {0.3f, 0, 0}},
    {"level_above_one_is_cut", {0, 0, 0.5f}, {2, 2, 2}, {0, 0, 1}},
    {"black_colour_no_ambient", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    {"hue_of_a_mixed_colour", {0.8f, 0.4f, 0.2f}, {0.1f, 0.5f, 0.2f}, {0.5f, 0.25f, 0.125f}},
};

class AmbientTest : public testing::TestWithParam<AmbientCase> {};

TEST_P(AmbientTest, TakesTheColoursHueAtTheAmbientLevel)
{
    qv::ColourRecord record;
    record.colour = GetParam().colour;
    record.ambient = GetParam().ambient;
    Col_NormalizeAmbient(record);
    EXPECT_FLOAT_EQ(record.ambient.r, GetParam().normalised.r);
    EXPECT_FLOAT_EQ(record.ambient.g, GetParam().normalised.g);
    EXPECT_FLOAT_EQ(record.ambient.b, GetParam().normalised.b);
    EXPECT_EQ(record.colour, GetParam().colour) << "the colour itself stays";
}

INSTANTIATE_TEST_SUITE_P(Ambients, AmbientTest, testing::ValuesIn(kAmbients),
                         [](const testing::TestParamInfo<AmbientCase> &info) { return std::string(info.param.name); });

using ColourListTest = SceneObjectsTest;

// Names in list order, so one comparison checks the number of entries, their names and their
// order.
QStringList namesOf(const ColourList &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.entry(i).name;
    return names;
}

TEST_F(ColourListTest, AnEngineWithoutColoursLeavesTheListEmptyAndTheWorkingRecord)
{
    ColourList list;
    // Set before the rebuild so that the test can see it survive: with no scene colour to take
    // over, the working record must stay.
    list.Col_CurrentColor = redRecord();
    list.Col_FillColorList();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.Col_CurrentColor, redRecord());
}

TEST_F(ColourListTest, TheRebuildFollowsTheEngineAndTheListGrowsPastItsMaximum)
{
    makeColour("赤", redRecord());
    makeColour("青", {});
    ColourList list;
    list.Col_FillColorList();
    EXPECT_EQ(namesOf(list), (QStringList{QStringLiteral("赤"), QStringLiteral("青")}));
    EXPECT_EQ(list.Col_CurrentColor, redRecord()) << "the first scene colour is the working record";
    EXPECT_EQ(list.capacity(), Qvi_GetMaxColorNum());

    // Three more colours on top of the two rebuilt ones make five entries, past the capacity taken
    // from the engine. Each new colour becomes the current entry and receives the working record,
    // which is why the last one is red.
    for (int i = 0; i < 3; ++i)
        list.Col_CreateColor(QStringLiteral("新%1").arg(i));
    EXPECT_EQ(list.count(), 5);
    EXPECT_GE(list.capacity() + 1, list.count());
    EXPECT_EQ(list.currentEntry(), 4);
    qv::ColourRecord record;
    QString name;
    // A position in the list and an index in the engine are different numbers, so the entry's
    // index is used to ask the engine.
    ASSERT_EQ(Qvi_GetColor(list.entry(4).index, record, name), 0);
    EXPECT_EQ(name, QStringLiteral("新2"));
    EXPECT_EQ(record, redRecord());
}

TEST_F(ColourListTest, DeletingAsksRefusesAColourInUseAndKeepsTheOthersInOrder)
{
    // The chair brings 赤 and 青, both in use. 灰 is added after it and used by nothing, so it is the
    // one that can be deleted.
    const Chair chair = makeChair(0);
    makeColour("灰", {});
    ColourList list;
    list.Col_FillColorList();
    ASSERT_EQ(namesOf(list), (QStringList{QStringLiteral("赤"), QStringLiteral("青"), QStringLiteral("灰")}));
    ScriptedDeleteMessages messages;
    bool modified = false;

    // 灰 is free, so the No alone keeps it.
    messages.answers = {MessagePresenter::Answer::No};
    EXPECT_EQ(list.Col_DeleteColor(2, messages, ColourHeldByScene, modified), 0);
    EXPECT_EQ(messages.lastButtons, MessagePresenter::Buttons::YesNoDefaultNo);
    EXPECT_EQ(list.count(), 3);

    // A part cut to the buffer: free for the scene, held by the buffer.
    ASSERT_EQ(Qvi_CutPartsToBuffer(chair.part), 0);
    messages.answers = {MessagePresenter::Answer::Yes};
    // The mask names the holders to ask. After the cut the scene no longer uses 赤, so a check of
    // the scene alone would let it go while the buffer still needs it for a paste.
    const int mask = ColourHolderMask(0, Qvi_CheckPartsBuffer() == 1, Qvi_CheckShapeBuffer() == 1, 2);
    EXPECT_EQ(list.Col_DeleteColor(0, messages, mask, modified), 0);
    EXPECT_EQ(messages.shown.last(), QStringLiteral("確認|この色は使用中なので削除できません。"));
    EXPECT_EQ(Qvi_GetColorUsedNum(chair.red), 1) << "still there";
    // Neither a No nor a refusal may mark the scene as modified; only a real deletion sets the
    // flag.
    EXPECT_FALSE(modified);

    messages.answers = {MessagePresenter::Answer::Yes};
    // The same mask as before, but no holder uses 灰, so the result is -1 for deleted.
    EXPECT_EQ(list.Col_DeleteColor(2, messages, mask, modified), -1);
    EXPECT_TRUE(modified);
    EXPECT_EQ(namesOf(list), (QStringList{QStringLiteral("赤"), QStringLiteral("青")}));
    // Looks up the list position of an engine index: 青 is still second after the entry behind it
    // has gone.
    EXPECT_EQ(list.entryOf(chair.blue), 1);
}

} // namespace
