// The parts' compatibility records through the flat functions: each half
// present or not on its own, bad parts refused, copies and saved documents
// carrying them.

#include "api_fixture.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Gives each test a part that has no compatibility record yet, and one filled record of each half
// to store on it.
class CompatibilityApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        part = addCuboidPart(0, {0, 0, 0});
        light.colour = -1;
        // Two positions far apart with opposite signs make a shifted, shortened or sign-losing
        // copy show up in the comparison.
        light.values[0] = 11;
        light.values[24] = -25;
        // Non-ASCII, one-letter and null strings cover encoding as well as the empty case.
        light.texts = {QStringLiteral("昼光色"), QStringLiteral("x"), QString()};
    }

    int part = -1;
    // The six numbers all differ, so two swapped fields would make the comparison fail.
    qv::CompatParams params{1, 2, 3, 4, 5, -6};
    qv::CompatLight light;
};

// A getter answers 0 when the part has the record and 1 when it has none; -1 is kept for bad
// parts. The steps set and clear one half at a time and check that the other does not change with
// it.
TEST_F(CompatibilityApi, ParametersAndLightAreKeptAndClearedEachOnItsOwn)
{
    qv::CompatParams gotParams{};
    qv::CompatLight gotLight;
    EXPECT_EQ(Qvi_GetIDParam2(part, gotParams), 1);
    EXPECT_EQ(Qvi_GetIDLight(part, gotLight), 1);

    ASSERT_EQ(Qvi_SetIDParam2(part, params), 0);
    EXPECT_EQ(Qvi_GetIDLight(part, gotLight), 1) << "parameters bring no light";
    ASSERT_EQ(Qvi_SetIDLight(part, light), 0);
    ASSERT_EQ(Qvi_GetIDParam2(part, gotParams), 0);
    ASSERT_EQ(Qvi_GetIDLight(part, gotLight), 0);
    EXPECT_EQ(gotParams, params);
    EXPECT_TRUE(gotLight == light);

    ASSERT_EQ(Qvi_ClearIDParam(part), 0);
    EXPECT_EQ(Qvi_GetIDParam2(part, gotParams), 1);
    EXPECT_EQ(Qvi_GetIDLight(part, gotLight), 0) << "the light stays";
    ASSERT_EQ(Qvi_ClearIDLight(part), 0);
    EXPECT_EQ(Qvi_GetIDLight(part, gotLight), 1);
}

TEST_F(CompatibilityApi, AGetOfNothingLeavesTheOutputAlone)
{
    // Both outputs are filled beforehand, so a getter that reset its output before finding no
    // record would be caught.
    qv::CompatParams out{9, 9, 9, 9, 9, 9};
    qv::CompatLight lightOut = light;
    EXPECT_EQ(Qvi_GetIDParam2(part, out), 1);
    EXPECT_EQ(Qvi_GetIDLight(part, lightOut), 1);
    EXPECT_EQ(out, (qv::CompatParams{9, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(lightOut == light);
}

struct BadPartCall {
    const char *name;
    std::function<int(int part)> call;
};

// Deriving from `CompatibilityApi` keeps its `SetUp`, so a valid part exists in the scene while
// the bad indexes are tried.
class CompatibilityBadPart : public CompatibilityApi, public testing::WithParamInterface<BadPartCall> {};

TEST_P(CompatibilityBadPart, FailsWithMinusOne)
{
    // An index that was valid until the deletion must be refused just like a negative one or one
    // far out of range.
    const int gone = Qvi_CreateChildParts(0);
    Qvi_DeleteParts(gone);
    for (int bad : {-1, gone, 99999}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GetParam().call(bad), -1);
    }
}

// The lambdas bring functions with different arguments to one `int(int)` form; the getters get a
// local output that is thrown away.
INSTANTIATE_TEST_SUITE_P(
    Calls, CompatibilityBadPart,
    testing::Values(BadPartCall{"GetIDParam2", [](int p) { qv::CompatParams v{}; return Qvi_GetIDParam2(p, v); }},
                    BadPartCall{"SetIDParam2", [](int p) { return Qvi_SetIDParam2(p, {}); }},
                    BadPartCall{"ClearIDParam", [](int p) { return Qvi_ClearIDParam(p); }},
                    BadPartCall{"GetIDLight", [](int p) { qv::CompatLight l; return Qvi_GetIDLight(p, l); }},
                    BadPartCall{"SetIDLight", [](int p) { return Qvi_SetIDLight(p, qv::CompatLight{}); }},
                    BadPartCall{"ClearIDLight", [](int p) { return Qvi_ClearIDLight(p); }}),
    [](const testing::TestParamInfo<BadPartCall> &info) { return std::string(info.param.name); });

TEST_F(CompatibilityApi, APastedCopyCarriesTheRecordAsItWasCopied)
{
    Qvi_SetIDParam2(part, params);
    Qvi_SetIDLight(part, light);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(part, 0), 0);
    Qvi_ClearIDLight(part); // the buffer holds its own copy
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GE(copy, 0);

    qv::CompatParams gotParams{};
    qv::CompatLight gotLight;
    ASSERT_EQ(Qvi_GetIDParam2(copy, gotParams), 0);
    ASSERT_EQ(Qvi_GetIDLight(copy, gotLight), 0);
    EXPECT_EQ(gotParams, params);
    EXPECT_TRUE(gotLight == light);
}

TEST_F(CompatibilityApi, ASavedDocumentBringsTheRecordBack)
{
    // Only the light is stored, so the load has to bring back one half without inventing the
    // other: the parameters must still answer 1.
    Qvi_SetIDLight(part, light);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("部屋.qrm"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, file, comment, 0, 0), 0);
    // Emptying the engine ensures that what is read below comes from the file. `part` is used
    // unchanged afterwards, so the test also relies on the loaded part having its old index.
    qv::engine().reset();
    int flags = 0;
    ASSERT_GE(Qvi_LoadFile(-1, file, comment, 0, flags), 0);

    qv::CompatParams gotParams{};
    qv::CompatLight gotLight;
    EXPECT_EQ(Qvi_GetIDParam2(part, gotParams), 1);
    ASSERT_EQ(Qvi_GetIDLight(part, gotLight), 0);
    EXPECT_TRUE(gotLight == light);
}

} // namespace
