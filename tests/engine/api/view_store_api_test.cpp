// The view store through the flat interface: registered views keep their
// handles while others come and go (the dialogs select by handle), the
// enumerations walk the store in order for each kind, bad kinds and handles
// fail and change nothing, a view set by angles reads back as it was set,
// registered views keep their handles through a save and a load, and the
// camera mode and the panning reach the panes' draw stamps.

#include "api_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

struct StoredPose {
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
};

// Uses EXPECT because the fatal ASSERT macros need a function returning void. After a failed read
// the test goes on with whatever the pose holds.
StoredPose viewOf(int kind, int handle)
{
    StoredPose p;
    EXPECT_EQ(Qvi_GetView(kind, handle, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name), 0);
    return p;
}

// Names are left out, so callers check them separately. The direction gets a tighter tolerance
// because its components are at most 1, while the positions are in the thousands.
void expectSamePose(const StoredPose &a, const StoredPose &b)
{
    expectVec(a.eye, b.eye);
    expectVec(a.direction, b.direction, 1e-5f);
    EXPECT_FLOAT_EQ(a.angle, b.angle);
    EXPECT_FLOAT_EQ(a.tilt, b.tilt);
    EXPECT_FLOAT_EQ(a.distance, b.distance);
}

// The equality lets whole lists be compared in one EXPECT_EQ, and the stream operator makes a
// mismatch print handles and names.
struct Entry {
    int handle;
    QString name;
    friend bool operator==(const Entry &, const Entry &) = default;
    friend std::ostream &operator<<(std::ostream &os, const Entry &e)
    {
        return os << e.handle << " " << e.name.toStdString();
    }
};

// Collects one kind in the store's own order. A negative handle ends the walk, so a kind that is
// empty or unknown gives an empty vector.
std::vector<Entry> listOf(int kind)
{
    std::vector<Entry> out;
    QString name;
    for (int h = Qvi_GetViewNameTop(kind, name); h >= 0; h = Qvi_GetViewNameNext(kind, name))
        out.push_back({h, name});
    return out;
}

// A new view has a pose but no name, and Qvi_SetView writes both together. The pose is therefore
// read first and handed back unchanged with the name.
int registerView(const QString &name)
{
    const int h = Qvi_CreateView(1);
    StoredPose p = viewOf(1, h);
    p.name = name;
    EXPECT_EQ(Qvi_SetView(1, h, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name), 0);
    return h;
}

class ViewStoreApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        // The direction is the eye's position divided by -1000, so the view looks at the origin.
        // No component of either is zero, so a lost or swapped one would show in the comparisons.
        setCurrent({-4000, -3000, 2500}, {4, 3, -2.5f}, 50, 0, 5000);
    }
    static void setCurrent(Vector3 eye, Vector3 direction, float angle, float tilt, float distance)
    {
        QString name;
        ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    }
};

TEST_F(ViewStoreApi, ANewViewTakesTheCurrentPoseAndNoName)
{
    const int h = Qvi_CreateView(1);
    ASSERT_GE(h, 0);
    const StoredPose registered = viewOf(1, h);
    expectSamePose(registered, viewOf(0, 0));
    EXPECT_TRUE(registered.name.isEmpty());
    // Kind 0 answers with a fixed name, although setCurrent passed an empty one.
    EXPECT_EQ(viewOf(0, 0).name, QStringLiteral("現在の視点"));
}

/// A run of registrations and deletions, and the list of kind 1 after each.
TEST_F(ViewStoreApi, HandlesStayWhileOtherViewsComeAndGo)
{
    // One registration or deletion, with the complete list expected after it.
    struct Step {
        const char *what;
        int remove;             ///< handle to delete, -1: register `name` instead
        QString name;
        std::vector<Entry> list;
    };
    const QString a = QStringLiteral("玄関"), b = QStringLiteral("居間"), c = QStringLiteral("庭"),
                  d = QStringLiteral("二階");
    // The steps build on each other, so their order matters. Deleting handle 1 leaves 0 and 2
    // alone, and the next registration gets 1 again and is listed between them: the list runs by
    // handle, not by age.
    const Step steps[] = {
        {"first", -1, a, {{0, a}}},
        {"second", -1, b, {{0, a}, {1, b}}},
        {"third", -1, c, {{0, a}, {1, b}, {2, c}}},
        {"the middle one goes", 1, {}, {{0, a}, {2, c}}},
        {"a new one takes the free handle", -1, d, {{0, a}, {1, d}, {2, c}}},
        {"the first goes", 0, {}, {{1, d}, {2, c}}},
        {"the new one goes", 1, {}, {{2, c}}},
        {"the last goes", 2, {}, {}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.remove >= 0)
            EXPECT_EQ(Qvi_DeleteView(1, s.remove), 0);
        else
            EXPECT_GE(registerView(s.name), 0);
        EXPECT_EQ(listOf(1), s.list);
        // Looks each view up by its handle as well, so that the enumeration and the direct access
        // are known to agree.
        for (const Entry &e : s.list)
            EXPECT_EQ(viewOf(1, e.handle).name, e.name);
    }
}

TEST_F(ViewStoreApi, EachKindEnumeratesItsOwnList)
{
    registerView(QStringLiteral("北"));
    EXPECT_EQ(listOf(0), (std::vector<Entry>{{0, QStringLiteral("現在の視点")}}));
    EXPECT_EQ(listOf(1), (std::vector<Entry>{{0, QStringLiteral("北")}}));
    EXPECT_TRUE(listOf(2).empty()) << "no walk paths";
    // Serves as a marker: a failed enumeration must not write to the caller's name.
    QString name = QStringLiteral("untouched");
    for (int kind : {-1, 3, 100}) {
        EXPECT_EQ(Qvi_GetViewNameTop(kind, name), -1) << kind;
        EXPECT_EQ(Qvi_GetViewNameNext(kind, name), -1) << kind;
    }
    EXPECT_EQ(name, QStringLiteral("untouched"));
}

TEST_F(ViewStoreApi, BadKindsAndHandlesFailAndChangeNothing)
{
    const int kept = registerView(QStringLiteral("残す"));
    // Registered only to be deleted, which gives a handle that was valid once and is now free.
    const int gone = registerView(QStringLiteral("消す"));
    ASSERT_EQ(Qvi_DeleteView(1, gone), 0);
    const StoredPose current = viewOf(0, 0), registered = viewOf(1, kept);

    struct Address {
        int kind, handle;
    };
    // The current view exists only as kind 0, handle 0. Kind 2 has no entries, and the last
    // address pairs a living handle with a kind that does not exist, so the kind has to be checked
    // as well as the handle.
    const Address bad[] = {{0, 1}, {0, -1}, {1, -1}, {1, gone}, {1, 12345}, {2, 0}, {-1, 0}, {7, kept}};
    for (const Address &a : bad) {
        SCOPED_TRACE(testing::Message() << "kind " << a.kind << " handle " << a.handle);
        // Copied afresh for each address, because these calls take the fields by reference.
        StoredPose p = registered;
        EXPECT_EQ(Qvi_GetView(a.kind, a.handle, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name), -1);
        EXPECT_EQ(Qvi_SetView(a.kind, a.handle, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name), -1);
        float e = 0, h = 0;
        Vector3 t;
        EXPECT_EQ(Qvi_GetView2(a.kind, a.handle, e, h, t, p.angle, p.tilt, p.distance, p.name), -1);
        EXPECT_EQ(Qvi_SetView2(a.kind, a.handle, 10, 20, {0, 0, 0}, 45, 0, 1000, QStringLiteral("x")), -1);
        EXPECT_EQ(Qvi_DeleteView(a.kind, a.handle), -1);
    }
    EXPECT_EQ(Qvi_DeleteView(0, 0), -1) << "the current view is never deleted";
    for (int kind : {0, 2, -1, 5})
        EXPECT_EQ(Qvi_CreateView(kind), -1) << kind;

    // Compared once after all the refused calls, so a change made by one of them is caught here.
    expectSamePose(viewOf(0, 0), current);
    expectSamePose(viewOf(1, kept), registered);
    EXPECT_EQ(listOf(1), (std::vector<Entry>{{kept, QStringLiteral("残す")}}));
}

// The angles and the target to set, and the heading expected back, which can differ from the one
// set because it is brought into one turn.
struct AnglesCase {
    const char *name;
    float elevation, heading;
    Vector3 target;
    float distance;
    float headingBack; ///< what Qvi_GetView2 answers; NaN: lost (straight up or down)
};

std::ostream &operator<<(std::ostream &os, const AnglesCase &c) { return os << c.name; }

class ViewByAngles : public ViewStoreApi, public testing::WithParamInterface<AnglesCase> {};

TEST_P(ViewByAngles, SetsTheEyeAroundTheTargetAndReadsBack)
{
    const AnglesCase &c = GetParam();
    const int h = registerView(QStringLiteral("角度"));
    // The same angles go through the current view and a registered one, since both kinds must
    // place the eye alike and differ only in how they treat the name.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "current view" : "registered view");
        const int handle = kind == 0 ? 0 : h;
        ASSERT_EQ(Qvi_SetView2(kind, handle, c.elevation, c.heading, c.target, 35, 2, c.distance,
                               QStringLiteral("新しい名前")),
                  0);
        const StoredPose p = viewOf(kind, handle);
        const double e = c.elevation * M_PI / 180, hd = c.heading * M_PI / 180;
        // Unit vector from the target to the eye. For Oblique, elevation 30 and heading 225 give
        // about (-0.612, -0.612, 0.5); times 8000 from (1000, 2000, 0) that puts the eye near
        // (-3899, -2899, 4000).
        const Vector3 out{float(std::cos(e) * std::cos(hd)), float(std::cos(e) * std::sin(hd)),
                          float(std::sin(e))};
        expectVec(p.eye, {c.target.x + c.distance * out.x, c.target.y + c.distance * out.y,
                          c.target.z + c.distance * out.z},
                  0.05f);
        // The view looks from the eye back to the target, hence the opposite signs.
        expectVec(p.direction, {-out.x, -out.y, -out.z}, 1e-5f);
        EXPECT_FLOAT_EQ(p.angle, 35);
        EXPECT_FLOAT_EQ(p.tilt, 2);
        EXPECT_FLOAT_EQ(p.distance, c.distance);
        // The current view keeps its fixed name and ignores the one passed; a registered view
        // takes it.
        EXPECT_EQ(p.name, kind == 0 ? QStringLiteral("現在の視点") : QStringLiteral("新しい名前"));

        float elevation = 0, heading = 0, angle = 0, tilt = 0, distance = 0;
        Vector3 target;
        QString name;
        ASSERT_EQ(Qvi_GetView2(kind, handle, elevation, heading, target, angle, tilt, distance, name), 0);
        EXPECT_NEAR(elevation, c.elevation, 1e-3f);
        // A vertical direction has no horizontal part to take a heading from, so for those cases
        // the heading is not compared.
        if (!std::isnan(c.headingBack)) {
            EXPECT_NEAR(heading, c.headingBack, 1e-3f);
        }
        expectVec(target, c.target, 0.05f);
        EXPECT_FLOAT_EQ(distance, c.distance);
    }
}

// Headings come back within one turn: -90 as 270, and 400 as 400 - 360 = 40. StraightDown has the
// eye 6000 above the target; StraightUp has it 2000 below, at z 1000. In OnTheTarget the distance
// is 0 and the eye sits on the target, yet the direction must still carry both angles.
INSTANTIATE_TEST_SUITE_P(
    Angles, ViewByAngles,
    testing::Values(AnglesCase{"Oblique", 30, 225, {1000, 2000, 0}, 8000, 225},
                    AnglesCase{"Level", 0, 90, {0, 0, 1500}, 3000, 90},
                    AnglesCase{"South270", 20, 270, {0, 0, 0}, 5000, 270},
                    AnglesCase{"MinusNinetyIs270", 20, -90, {0, 0, 0}, 5000, 270},
                    AnglesCase{"PastAFullTurn", 10, 400, {0, 0, 0}, 5000, 40},
                    AnglesCase{"StraightDown", 90, 45, {500, 500, 0}, 6000, std::nanf("")},
                    AnglesCase{"StraightUp", -90, 45, {500, 500, 3000}, 2000, std::nanf("")},
                    AnglesCase{"OnTheTarget", 45, 0, {100, 200, 300}, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Each call has one bad value among good ones. A distance of -1 is refused, while 0 is accepted in
// the cases above.
TEST_F(ViewStoreApi, ViewByAnglesRefusesNumbersThatMakeNoView)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const StoredPose before = viewOf(0, 0);
    EXPECT_EQ(Qvi_SetView2(0, 0, nan, 0, {0, 0, 0}, 45, 0, 1000, {}), -1);
    EXPECT_EQ(Qvi_SetView2(0, 0, 0, inf, {0, 0, 0}, 45, 0, 1000, {}), -1);
    EXPECT_EQ(Qvi_SetView2(0, 0, 0, 0, {inf, 0, 0}, 45, 0, 1000, {}), -1);
    EXPECT_EQ(Qvi_SetView2(0, 0, 0, 0, {0, 0, 0}, nan, 0, 1000, {}), -1);
    EXPECT_EQ(Qvi_SetView2(0, 0, 0, 0, {0, 0, 0}, 45, 0, -1, {}), -1);
    EXPECT_EQ(Qvi_SetView2(0, 0, 0, 0, {0, 0, 0}, 45, 0, inf, {}), -1);
    expectSamePose(viewOf(0, 0), before);
}

TEST_F(ViewStoreApi, RegisteredViewsKeepTheirHandlesThroughASaveAndALoad)
{
    const int a = registerView(QStringLiteral("一"));
    const int gone = registerView(QStringLiteral("二"));
    // Gives the third view a pose of its own. With equal poses throughout, a load that mixed up
    // the views would go unnoticed.
    ASSERT_EQ(Qvi_SetView2(1, registerView(QStringLiteral("三")), 15, 300, {100, 200, 300}, 70, 3, 4000,
                           QStringLiteral("三")),
              0);
    // Leaves a gap, so handles 0 and 2 are saved. A load that numbered the views anew would give 0
    // and 1 and fail the comparison.
    ASSERT_EQ(Qvi_DeleteView(1, gone), 0);
    const std::vector<Entry> saved = listOf(1);
    std::vector<StoredPose> poses;
    for (const Entry &e : saved)
        poses.push_back(viewOf(1, e.handle));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("views.qrm"));
    QImage preview(8, 8, QImage::Format_RGB32);
    preview.fill(Qt::white);
    // The format is named because Qt cannot tell it from the suffix qrm. The picture must be at
    // the path first: its size is read from there and then passed to Qvi_SaveFile.
    ASSERT_TRUE(preview.save(path, "BMP"));
    int w = 0, h = 0, bits = 0, size = 0;
    ASSERT_EQ(Qvi_GetBmpSize(path, w, h, bits, size), 0);
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, path, comment, size, 0), 0);

    // Puts the engine back to its start, so that the views found afterwards come from the file.
    // The expected lists and poses are copies and outlive the reset.
    qv::engine().reset();
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, path, comment, size, flags), 0);
    EXPECT_EQ(listOf(1), saved);
    ASSERT_EQ(saved.front().handle, a);
    for (std::size_t i = 0; i < saved.size(); ++i)
        expectSamePose(viewOf(1, saved[i].handle), poses[i]);
    // The gap survives the load too: the next registration gets handle 1, as it would have before
    // the save.
    EXPECT_EQ(Qvi_CreateView(1), gone) << "the free handle is given again";
}

TEST_F(ViewStoreApi, TheCameraModeShowsTheCameraInTheOrthographicPanes)
{
    // The stamps are only compared for equality; their values mean nothing to the test.
    auto stamp = [](int pane) {
        quint64 s = 0;
        EXPECT_EQ(Qvi_GetPaneDrawStamp(pane, s), 0);
        return s;
    };
    auto moveEye = [] {
        StoredPose p = viewOf(0, 0);
        p.eye.x += 500;
        EXPECT_EQ(Qvi_SetView(0, 0, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name), 0);
    };
    const quint64 top = stamp(2);
    moveEye();
    EXPECT_EQ(stamp(2), top) << "off: the top pane does not show the camera";
    ASSERT_EQ(Qvi_SetCameraMode(1), 0);
    EXPECT_EQ(Qvi_GetCameraMode(), 1);
    const quint64 shown = stamp(2);
    EXPECT_NE(shown, top);
    moveEye();
    EXPECT_NE(stamp(2), shown) << "on: the camera's mark moves with the eye";
    ASSERT_EQ(Qvi_SetCameraMode(0), 0);
    EXPECT_EQ(Qvi_GetCameraMode(), 0);
    // The eye has moved twice since this stamp was first read. Getting the same value back shows
    // that the stamp depends on what the pane draws and does not count changes.
    EXPECT_EQ(stamp(2), top);
}

TEST_F(ViewStoreApi, PanningTurnsThePerspectivePicturesLookButNotTheView)
{
    const StoredPose before = viewOf(0, 0);
    quint64 straight = 0, panned = 0, other = 0;
    Qvi_GetPaneDrawStamp(3, straight);
    // Pane 0 is the control: panning concerns the perspective pane 3, so this stamp must stay the
    // same.
    Qvi_GetPaneDrawStamp(0, other);
    ASSERT_EQ(Qvi_SetPanning(10, -30), 0);
    Qvi_GetPaneDrawStamp(3, panned);
    EXPECT_NE(panned, straight);
    quint64 otherAfter = 0;
    Qvi_GetPaneDrawStamp(0, otherAfter);
    EXPECT_EQ(otherAfter, other);
    // Panning is kept apart from the view, so the stored pose has to read back unchanged.
    expectSamePose(viewOf(0, 0), before);
    EXPECT_EQ(Qvi_SetPanning(std::nanf(""), 0), -1);
    ASSERT_EQ(Qvi_SetPanning(0, 0), 0);
    Qvi_GetPaneDrawStamp(3, panned);
    EXPECT_EQ(panned, straight) << "(0, 0) looks along the view again";
    EXPECT_EQ(Qvi_CheckProfile(0, 1), 0);
}

} // namespace
