// Walk paths through the flat interface: the path list (handles from 2,
// enumeration through kind 2, deletion moving later paths down), keys
// reached by the view calls and the timed calls, the time convention (a
// key's value is the stretch after it), the pose at a time on the curve
// through the keys, inserting by time without moving later keys, the
// saved copy, path actions (stable indexes, once each, re-armed, negative
// times never), bad handles and indexes failing (path actions of a deleted
// path among them), and the paths going with
// the document through a save, a load and a new scene.

#include "api_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// Drives camera paths through the Qvi_ calls, with KeyPose carrying a pose in and out so that
// tests can compare whole keys. The fixture builds one path before each test; helpers then read it
// by key index, by time or as a total length. The reading helpers check with EXPECT, so after a
// failed call they still return whatever the struct holds and the test runs on. A handle is a
// position in the document's path list, so deleting a path changes what the handles after it mean.
struct KeyPose {
    Vector3 eye, direction{1, 0, 0};
    float angle = 45, tilt = 0, distance = 1000;
    QString name;
    double time = 0;
};

/// Appends a key to `lead` through the timed insert.
int addKey(int lead, KeyPose k)
{
    // The insert goes after the given key, so count minus one makes it an append. On an empty path
    // that is 0 - 1 = -1, which puts the key at index 0. The result is the new key's index.
    return Qvi_InsertViewWithTime(lead, Qvi_GetLeadPointNum(lead) - 1, k.eye, k.direction, k.angle, k.tilt,
                                  k.distance, k.name, k.time);
}

KeyPose keyOf(int lead, int key)
{
    KeyPose k;
    EXPECT_EQ(Qvi_GetViewWithTime(lead, key, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name, k.time), 0);
    return k;
}

KeyPose poseAt(int lead, double t)
{
    KeyPose k;
    EXPECT_EQ(Qvi_GetViewByTime(lead, t, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name), 0);
    return k;
}

double total(int lead)
{
    // Starts at a value no path length can have, so a call that returned 0 without writing its
    // result would still fail the comparison.
    double t = -1;
    EXPECT_EQ(Qvi_GetPathTime(lead, t), 0);
    return t;
}

struct Listed {
    int handle;
    QString name;
    // Lets EXPECT_EQ compare whole vectors of entries; the stream operator below makes a mismatch
    // print handles and names instead of raw bytes.
    friend bool operator==(const Listed &, const Listed &) = default;
    friend std::ostream &operator<<(std::ostream &os, const Listed &e)
    {
        return os << e.handle << " " << e.name.toStdString();
    }
};

std::vector<Listed> pathList()
{
    std::vector<Listed> out;
    QString name;
    // The first call starts the listing and each later one carries on from it until a negative
    // handle ends the loop. The next call is passed no handle, so start no other listing of this
    // kind inside the loop.
    for (int h = Qvi_GetViewNameTop(2, name); h >= 0; h = Qvi_GetViewNameNext(2, name))
        out.push_back({h, name});
    return out;
}

/// A path of four keys along X with time values 2, 3, 4 and 99 (the last
/// ends nothing): keys at 0, 2, 5 and 9 seconds.
class WalkPathsApi : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the path made next must land in the document the test
        // will use, where it is expected to be the first one, handle 2.
        EngineTest::SetUp();
        lead = Qvi_CreateLead();
        const float xs[] = {0, 2000, 3000, 6000};
        const double times[] = {2, 3, 4, 99};
        for (int i = 0; i < 4; ++i) {
            KeyPose k;
            // Y runs 0, 100, 400, 900 while X is unevenly spaced, so the keys do not lie on one
            // line and the curve between them differs from a straight blend.
            k.eye = {xs[i], float(i * i) * 100, 1500};
            // Headings come out near 0, 45, 63.4 and 71.6 degrees, so each stretch turns by a
            // different amount.
            k.direction = qv::normalized(Vector3{1, float(i), 0});
            k.angle = 40 + 10 * float(i);
            k.tilt = float(i);
            k.distance = 1000 * float(i + 1);
            // A path is listed under the name of its first key, so naming key 0 alone names the
            // path.
            k.name = i == 0 ? QStringLiteral("玄関から") : QString();
            k.time = times[i];
            // The append must return indexes 0 to 3 in turn. A fatal failure here makes the test
            // framework skip the test body, so no test runs on a half-built path.
            ASSERT_EQ(addKey(lead, k), i);
        }
    }
    int lead = -1;
};

// The second path gets no keys, so it is listed with an empty name. Once it is deleted, the path
// that was 4 answers to 3, the old value in `third` no longer names it, and 4 is free for the next
// path created.
TEST_F(WalkPathsApi, PathsAreListedFromHandleTwoAndMoveDownWhenOneGoes)
{
    const int second = Qvi_CreateLead(), third = Qvi_CreateLead();
    EXPECT_EQ(lead, 2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(third, 4);
    EXPECT_EQ(Qvi_GetPathNum(), 3);
    KeyPose k;
    k.name = QStringLiteral("裏庭");
    ASSERT_EQ(addKey(third, k), 0);
    EXPECT_EQ(pathList(), (std::vector<Listed>{{2, QStringLiteral("玄関から")}, {3, {}}, {4, QStringLiteral("裏庭")}}));

    ASSERT_EQ(Qvi_DeleteLead(second), 0);
    EXPECT_EQ(pathList(), (std::vector<Listed>{{2, QStringLiteral("玄関から")}, {3, QStringLiteral("裏庭")}}));
    EXPECT_EQ(Qvi_GetLeadPointNum(3), 1);
    EXPECT_EQ(Qvi_GetLeadPointNum(4), -1);
    EXPECT_EQ(Qvi_CreateLead(), 4) << "a new path comes last";
}

TEST_F(WalkPathsApi, TheViewCallsReachAPathsKeys)
{
    // Create appends the current view's pose; set and get work per key.
    const int added = Qvi_CreateView(lead);
    EXPECT_EQ(added, 4);
    // The direction has length 2 on purpose: it is read back below as (0, 0, -1), so the set call
    // stores a unit vector.
    Vector3 eye{1, 2, 3}, direction{0, 0, -2};
    float angle = 60, tilt = 5, distance = 777;
    QString name = QStringLiteral("最後");
    ASSERT_EQ(Qvi_SetView(lead, added, eye, direction, angle, tilt, distance, name), 0);
    const KeyPose k = keyOf(lead, added);
    expectVec(k.eye, eye);
    expectVec(k.direction, {0, 0, -1});
    EXPECT_EQ(k.name, name);
    EXPECT_EQ(k.time, 0) << "a key made from the view has no stretch after it";

    float elevation = 0, heading = 0;
    Vector3 target;
    // Reading first fills the target, angle, tilt, distance and name with the key's own values, so
    // the set call below changes only the elevation and heading.
    ASSERT_EQ(Qvi_GetView2(lead, 1, elevation, heading, target, angle, tilt, distance, name), 0);
    ASSERT_EQ(Qvi_SetView2(lead, 1, 30, 90, target, angle, tilt, distance, name), 0);
    // A positive elevation looks down: the Z part is -sin(30 degrees) = -0.5.
    EXPECT_NEAR(keyOf(lead, 1).direction.z, -0.5f, 1e-4f) << "looking 30 degrees down at the same target";
    EXPECT_EQ(keyOf(lead, 1).time, 3) << "the view calls keep the key's time";

    const KeyPose second = keyOf(lead, 1);
    ASSERT_EQ(Qvi_DeleteView(lead, 0), 0);
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 4);
    expectVec(keyOf(lead, 0).eye, second.eye);
    EXPECT_EQ(keyOf(lead, 0).time, 3) << "later keys move down";
}

TEST_F(WalkPathsApi, BadHandlesAndKeysFailWithoutChange)
{
    KeyPose k;
    double t = 0;
    int part = 0;
    // The fixture's only path is handle 2, so 1 and 3 are its nearest wrong neighbours. The
    // smallest int is there for handle arithmetic: subtracting the first handle from it would
    // overflow.
    for (int bad : {-1, 0, 1, 3, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Qvi_DeleteLead(bad), -1);
        EXPECT_EQ(Qvi_GetLeadPointNum(bad), -1);
        EXPECT_EQ(Qvi_GetViewWithTime(bad, 0, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name, t), -1);
        EXPECT_EQ(Qvi_InsertViewByTime(bad, 1), -1);
        EXPECT_EQ(Qvi_GetViewByTime(bad, 1, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name), -1);
        EXPECT_EQ(Qvi_GetPathTime(bad, t), -1);
        EXPECT_EQ(Qvi_SavePath(bad), -1);
        EXPECT_EQ(Qvi_CreatePathAction(bad), -1);
        EXPECT_EQ(Qvi_GetPathActionNum(bad), -1);
        EXPECT_EQ(Qvi_DealWithPathAction(bad, 1), -1);
        EXPECT_EQ(Qvi_SetupPathAction(bad), -1);
    }
    // Keys run 0 to 3, so 4 is one past the end. No path action has been created here, so every
    // action index is a bad one too.
    for (int badKey : {-1, 4, 100}) {
        SCOPED_TRACE(badKey);
        EXPECT_EQ(Qvi_GetView(lead, badKey, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name), -1);
        EXPECT_EQ(Qvi_SetViewWithTime(lead, badKey, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name, 1), -1);
        EXPECT_EQ(Qvi_DeleteView(lead, badKey), -1);
        EXPECT_EQ(Qvi_GetPathAction(lead, badKey, part, t), -1);
        EXPECT_EQ(Qvi_DeletePathAction(lead, badKey), -1);
    }
    // Inserting after key 3 would be an append; after 4 there is no place. The insert accepts -1,
    // meaning before the first key, which is why it is not in the loop above.
    EXPECT_EQ(Qvi_InsertViewWithTime(lead, 4, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name, 1), -1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Vector3 zero{};
    // NaN compares false with everything, so a check for less than zero alone would let it in, and
    // infinity as well; either would spoil the sums that place the later keys.
    for (double badTime : {-0.5, nan, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(Qvi_SetViewWithTime(lead, 1, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name, badTime), -1);
        EXPECT_EQ(Qvi_InsertViewByTime(lead, badTime), -1);
    }
    // A zero vector has no direction to normalize, so the key is refused even though its time is
    // good.
    EXPECT_EQ(Qvi_SetViewWithTime(lead, 1, k.eye, zero, k.angle, k.tilt, k.distance, k.name, 1), -1);
    EXPECT_EQ(Qvi_GetViewByTime(lead, nan, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name), -1);
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 4);
    EXPECT_EQ(total(lead), 9);

    // A path without keys is still a valid handle: its length is 0 and the call succeeds, but it
    // has no pose to give and no curve to insert on.
    const int empty = Qvi_CreateLead();
    EXPECT_EQ(Qvi_GetViewByTime(empty, 0, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name), -1);
    EXPECT_EQ(Qvi_InsertViewByTime(empty, 0), -1);
    EXPECT_EQ(total(empty), 0);
}

TEST_F(WalkPathsApi, EachKeySitsAtTheSumOfTheValuesBeforeIt)
{
    EXPECT_EQ(total(lead), 2 + 3 + 4) << "the last key's value ends nothing";
    // Running sums of the values 2, 3 and 4: 0, 0+2, 2+3 and 5+4.
    const double starts[] = {0, 2, 5, 9};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const KeyPose at = poseAt(lead, starts[i]), key = keyOf(lead, i);
        expectVec(at.eye, key.eye);
        expectVec(at.direction, key.direction, 1e-5f);
        EXPECT_FLOAT_EQ(at.angle, key.angle);
        EXPECT_FLOAT_EQ(at.distance, key.distance);
    }
    // Reading a pose outside the path is no error: times before the start give the first key and
    // times past the end the last. Inserting at a negative time is refused, though.
    expectVec(poseAt(lead, -3).eye, keyOf(lead, 0).eye);
    expectVec(poseAt(lead, 1e9).eye, keyOf(lead, 3).eye);
}

TEST_F(WalkPathsApi, BetweenKeysTheEyeFollowsTheCurveAndTheRestBlends)
{
    struct Case {
        double t;
        int segment;
        float s;
    };
    // s is the share of the stretch already passed. 3.5 lies between the keys at 2 and 5, so s =
    // 1.5 / 3 = 0.5; 6 lies between 5 and 9, so s = 1 / 4 = 0.25.
    const Case cases[] = {{1, 0, 0.5f}, {3.5, 1, 0.5f}, {4.25, 1, 0.75f}, {6, 2, 0.25f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        const int i = c.segment;
        const KeyPose a = keyOf(lead, i), b = keyOf(lead, i + 1);
        // The curve needs a key on either side of the stretch. At the ends the end key stands in
        // for the missing one, so segment 0 uses key 0 twice and segment 2 uses key 3 twice.
        const KeyPose before = keyOf(lead, std::max(i - 1, 0)), after = keyOf(lead, std::min(i + 2, 3));
        Vector3 curve;
        ASSERT_EQ(Qvi_Complete(before.eye, a.eye, b.eye, after.eye, c.s, curve), 0);
        const KeyPose p = poseAt(lead, c.t);
        expectVec(p.eye, curve, 0.05f);
        EXPECT_NEAR(p.angle, a.angle + (b.angle - a.angle) * c.s, 1e-3f);
        EXPECT_NEAR(p.tilt, a.tilt + (b.tilt - a.tilt) * c.s, 1e-4f);
        EXPECT_NEAR(p.distance, a.distance + (b.distance - a.distance) * c.s, 0.05f);
        EXPECT_NEAR(qv::length(p.direction), 1, 1e-5f);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp. At t = 1 the expected turn is half of 45 degrees, 22.5.
        const float turned = std::acos(std::clamp(qv::dot(a.direction, p.direction), -1.0f, 1.0f));
        const float whole = std::acos(std::clamp(qv::dot(a.direction, b.direction), -1.0f, 1.0f));
        EXPECT_NEAR(turned, whole * c.s, 1e-3f) << "the direction turns at an even pace";
    }
    // The curve passes through its middle points and bends with the neighbours.
    Vector3 out;
    ASSERT_EQ(Qvi_Complete({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f, out), 0);
    expectVec(out, {1.5f, 0, 0}, 1e-6f);
    // A straight blend of the middle points would leave Y at 0; with both outer points pulled down
    // to -1, the curve must bulge upwards between them.
    ASSERT_EQ(Qvi_Complete({0, -1, 0}, {1, 0, 0}, {2, 0, 0}, {3, -1, 0}, 0.5f, out), 0);
    EXPECT_GT(out.y, 0.05f);
}

TEST_F(WalkPathsApi, InsertingByTimeKeepsTheLaterKeysTimes)
{
    // Taken before the insert, so the new key is compared with the curve as it was without it.
    const KeyPose there = poseAt(lead, 3.5);
    EXPECT_EQ(Qvi_InsertViewByTime(lead, 3.5), 2);
    ASSERT_EQ(Qvi_GetLeadPointNum(lead), 5);
    // Key 1 covered 2 to 5 seconds. Cutting at 3.5 leaves it 1.5 and gives the new key the other
    // 1.5, so the total stays 9.
    EXPECT_DOUBLE_EQ(keyOf(lead, 1).time, 1.5);
    EXPECT_DOUBLE_EQ(keyOf(lead, 2).time, 1.5);
    EXPECT_EQ(total(lead), 9);
    const KeyPose inserted = keyOf(lead, 2);
    expectVec(inserted.eye, there.eye);
    expectVec(inserted.direction, there.direction, 1e-5f);
    EXPECT_TRUE(inserted.name.isEmpty());
    for (auto [t, key] : {std::pair{5.0, 3}, std::pair{9.0, 4}})
        expectVec(poseAt(lead, t).eye, keyOf(lead, key).eye);

    // Past the end: the new key comes last, the stretch before it reaching to the time.
    EXPECT_EQ(Qvi_InsertViewByTime(lead, 12), 5);
    // The old last key sits at 9 and its unused 99 becomes 12 - 9 = 3. The new key repeats its
    // pose, since the path holds still past its end.
    EXPECT_EQ(total(lead), 12);
    expectVec(keyOf(lead, 5).eye, keyOf(lead, 4).eye);

    // Beside a key: after it, the key keeping its place.
    KeyPose k;
    k.eye = {-1, -1, -1};
    k.time = 0.5;
    EXPECT_EQ(Qvi_InsertViewWithTime(lead, -1, k.eye, k.direction, k.angle, k.tilt, k.distance, k.name, k.time), 0);
    // Unlike an insert by time, this one shifts everything: the new first key's 0.5 moves the old
    // first key from 0 to 0.5 and the end from 12 to 12.5.
    EXPECT_EQ(total(lead), 12.5);
    expectVec(poseAt(lead, 0.5).eye, {0, 0, 1500});
}

TEST_F(WalkPathsApi, ARestoredPathIsTheSavedOne)
{
    const int action = Qvi_CreatePathAction(lead);
    ASSERT_EQ(Qvi_SetPathAction(lead, action, -1, 4), 0);
    EXPECT_EQ(Qvi_RestorePath(lead), -1) << "nothing saved yet";
    ASSERT_EQ(Qvi_SavePath(lead), 0);
    // Deleting one key and inserting another leaves the count at 4, so the count alone cannot show
    // a restore. The length can: without key 0 it is 3 + 4 = 7, and the restore has to bring back
    // 9.
    Qvi_DeleteView(lead, 0);
    Qvi_InsertViewByTime(lead, 1);
    Qvi_DeletePathAction(lead, action);
    const int other = Qvi_CreateLead();
    Qvi_CreateView(other);
    // The refused restore must not use up the copy, because the next line still restores the first
    // path from it.
    EXPECT_EQ(Qvi_RestorePath(other), -1) << "the copy is of another path";
    ASSERT_EQ(Qvi_RestorePath(lead), 0);
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 4);
    EXPECT_EQ(total(lead), 9);
    int part = 0;
    double t = 0;
    EXPECT_EQ(Qvi_GetPathAction(lead, action, part, t), 0);
    EXPECT_EQ(t, 4);
}

TEST_F(WalkPathsApi, PathActionsKeepTheirIndexesAndFireOnceEach)
{
    const int door = namedPart(0, "扉"), lamp = namedPart(0, "灯り");
    struct Action {
        int part;
        double time;
    };
    // Times are out of order on purpose: indexes follow creation, not time. The negative time is
    // accepted when set, although it never comes due.
    const Action actions[] = {{door, 1}, {lamp, 2}, {door, -1}, {lamp, 0}};
    std::vector<int> indexes;
    for (const Action &a : actions) {
        indexes.push_back(Qvi_CreatePathAction(lead));
        ASSERT_EQ(Qvi_SetPathAction(lead, indexes.back(), a.part, a.time), 0);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(Qvi_DeletePathAction(lead, 1), 0);
    EXPECT_EQ(Qvi_CreatePathAction(lead), 4) << "a deleted index is not given again";
    // The count includes the deleted action, so a caller looping from 0 to the count must expect
    // -1 for some indexes.
    EXPECT_EQ(Qvi_GetPathActionNum(lead), 5);
    int part = 0;
    double t = 0;
    EXPECT_EQ(Qvi_GetPathAction(lead, 1, part, t), -1);
    ASSERT_EQ(Qvi_GetPathAction(lead, 3, part, t), 0);
    EXPECT_EQ(part, lamp);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(Qvi_SetPathAction(lead, 3, 999, 1), -1) << "no such part";
    EXPECT_EQ(Qvi_SetPathAction(lead, 3, lamp, std::numeric_limits<double>::quiet_NaN()), -1);

    // Of the live actions only the lamp at 0 and the door at 1 can come due. Index 4 was created
    // but never set, and it adds nothing to the counts below.
    ASSERT_EQ(Qvi_SetupPathAction(lead), 0);
    ASSERT_EQ(Qvi_SetDisplayTime(lead, 0.5), 0);
    EXPECT_EQ(Qvi_DealWithPathAction(lead, 0.5), 1) << "the lamp at 0";
    EXPECT_EQ(Qvi_DealWithPathAction(lead, 0.5), 0) << "once only";
    EXPECT_EQ(Qvi_DealWithPathAction(lead, 1e9), 1) << "the door at 1; the one at -1 never";
    EXPECT_EQ(Qvi_DealWithPathAction(lead, 1e9), 0);
    ASSERT_EQ(Qvi_SetupPathAction(lead), 0);
    EXPECT_EQ(Qvi_DealWithPathAction(lead, 1e9), 2) << "armed again";

    EXPECT_EQ(Qvi_QueAction(door), 1) << "the door has no action";
    EXPECT_EQ(Qvi_QueAction(-1), -1);
}

TEST_F(WalkPathsApi, PathActionCallsOnADeletedPathFailQuietly)
{
    const int door = namedPart(0, "扉");
    const int action = Qvi_CreatePathAction(lead);
    // The action is made valid first, so the failures below come from the path being gone and not
    // from a bad part or index.
    ASSERT_EQ(Qvi_SetPathAction(lead, action, door, 0.5), 0);
    ASSERT_EQ(Qvi_DeleteLead(lead), 0);
    // With no path left, nothing has moved down into the old handle. Had there been a later path,
    // the same number would now reach that one and the calls could succeed.
    ASSERT_EQ(Qvi_GetPathNum(), 0);
    int part = 0;
    double t = 0;
    EXPECT_EQ(Qvi_DeletePathAction(lead, action), -1);
    EXPECT_EQ(Qvi_GetPathActionNum(lead), -1);
    EXPECT_EQ(Qvi_GetPathAction(lead, action, part, t), -1);
    EXPECT_EQ(Qvi_SetPathAction(lead, action, door, 1), -1);
    EXPECT_EQ(Qvi_CreatePathAction(lead), -1);
}

TEST_F(WalkPathsApi, PathsGoWithTheDocument)
{
    const int door = namedPart(0, "扉");
    const int action = Qvi_CreatePathAction(lead);
    ASSERT_EQ(Qvi_SetPathAction(lead, action, door, 2.5), 0);
    // Copied out before the save, because the document they come from is replaced further down.
    std::vector<KeyPose> keys;
    for (int i = 0; i < 4; ++i)
        keys.push_back(keyOf(lead, i));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.qrm"));
    QImage preview(8, 8, QImage::Format_RGB32);
    preview.fill(Qt::white);
    // The format is given by name because Qt cannot tell it from the .qrm ending. The document is
    // saved to this same file, using the size read from the picture.
    ASSERT_TRUE(preview.save(path, "BMP"));
    int w = 0, h = 0, bits = 0, size = 0;
    ASSERT_EQ(Qvi_GetBmpSize(path, w, h, bits, size), 0);
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, path, comment, size, 0), 0);

    ASSERT_EQ(Qvi_Initialize(), 0);
    EXPECT_EQ(Qvi_GetPathNum(), 0) << "a new document has no paths";
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, path, comment, size, flags), 0);
    // The list must hold this one path under its first key's name. The literal 2 is used from here
    // on because `lead` was handed out by the earlier document.
    ASSERT_EQ(pathList(), (std::vector<Listed>{{2, QStringLiteral("玄関から")}}));
    for (int i = 0; i < 4; ++i) {
        const KeyPose k = keyOf(2, i);
        expectVec(k.eye, keys[std::size_t(i)].eye);
        EXPECT_EQ(k.time, keys[std::size_t(i)].time);
    }
    int part = -1;
    double t = 0;
    ASSERT_EQ(Qvi_GetPathAction(2, action, part, t), 0);
    EXPECT_EQ(part, door);
    EXPECT_EQ(t, 2.5);
}

} // namespace
