// The flat Qvi_ functions called in a random order with random indexes and
// arguments (dead, negative and huge indexes, NaN and infinite floats) on a
// scene with content: none of them may crash or trip the sanitizers,
// whatever the caller hands them. Drawing (it needs a GL context), sounds and
// the single-instance lock are left out.

#include "fuzz_support.h"

#include "qvi.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Turns the fuzzer's bytes into typed arguments. Nothing is drawn ahead: each method takes its
// bytes from the shared provider at the moment of the call, so adding, dropping or moving one draw
// changes the values that the later draws and steps get from the same input.
class Arguments {
public:
    explicit Arguments(FuzzedDataProvider &input) : in(input) {}

    /// Mostly small numbers, the ones near the live indexes; sometimes any.
    int index()
    {
        // The first draw picks the kind of number, the second its value. Draws 3 to 7, five of
        // eight, end in the small range. Once the input is used up, ConsumeIntegralInRange returns
        // its lower bound, so the switch sees 0 and index() keeps returning the smallest int.
        switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0: return std::numeric_limits<int>::min();
        case 1: return std::numeric_limits<int>::max();
        case 2: return in.ConsumeIntegral<int>();
        // Fifteen values, two of them negative. A given one, such as 0, therefore comes up in
        // about one draw of 24 (5/8 times 1/15). The rows that act only on `a.index() == 0` rely
        // on this to make that action rare.
        default: return in.ConsumeIntegralInRange(-2, 12);
        }
    }

    // Half of the draws (5 to 9) are ordinary values up to 100000 in size, three of ten are not
    // finite, and the rest are the largest float, zero or any finite value. With no input left the
    // first draw is 0, so every further number is NaN.
    float number()
    {
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity();
        case 2: return -std::numeric_limits<float>::infinity();
        // Finite itself, but doubling it already gives infinity. It reaches code that tests its
        // arguments for finiteness and then overflows in its own sums and products.
        case 3: return std::numeric_limits<float>::max();
        case 4: return 0;
        // Covers the whole range from the lowest to the largest float but gives finite values
        // only, which is why NaN and the infinities need cases of their own above.
        case 5: return in.ConsumeFloatingPoint<float>();
        default: return in.ConsumeFloatingPointInRange<float>(-1e5f, 1e5f);
        }
    }

    // Braces make the three draws run from left to right. As arguments of an ordinary function
    // call their order would be unspecified, and one input could give different vectors with
    // different compilers.
    Vector3 vec() { return Vector3{number(), number(), number()}; }

    // At most 64 bytes are taken, and a backslash followed by another character ends the string
    // sooner, so empty and short texts are common. fromUtf8 puts replacement characters in place
    // of malformed bytes: the functions get odd text, but a well-formed QString.
    QString text() { return QString::fromUtf8(in.ConsumeRandomLengthString(64)); }

    // Builds a record from raw input bytes, so its fields can hold bit patterns that no setter
    // would produce, NaN among them. It suits plain records only; one that holds a QString or a
    // vector has to be filled field by field.
    template <typename Record>
    Record record()
    {
        // Copying bytes over an object is defined only for trivially copyable types. A record that
        // later gains a string member stops the build here instead of corrupting memory at run
        // time.
        static_assert(std::is_trivially_copyable_v<Record>);
        Record r{};
        // Returns fewer bytes than asked for when the input runs short, so the size of the result,
        // not sizeof(Record), must bound the copy below.
        const std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(sizeof(Record));
        // An empty vector may return a null data(), and memcpy must not be given a null pointer
        // even for a length of zero.
        if (!bytes.empty())
            std::memcpy(&r, bytes.data(), bytes.size());
        // After a short draw the tail keeps what the value initialisation of `r` gave it. With 10
        // bytes left for a 40-byte record, 10 bytes are random and the other 30 are as
        // initialised, so no indeterminate field is handed on.
        return r;
    }

    /// A file name in the scratch folder (one of a few, so that one call
    /// reads what another wrote).
    QString file(const char *suffix)
    {
        // Three names for each suffix, such as "api1.qrm". Two draws with the same suffix agree
        // about once in three times, which is what lets a load find an earlier save. The numbers
        // must stay those for which writeSampleFiles writes its files.
        return sorafuzz::scratchFolder() + "/api" + QString::number(in.ConsumeIntegralInRange(0, 2)) + suffix;
    }

private:
    // A reference, because the main loop draws its row numbers from the same provider. A copy
    // would hand the same bytes out twice, once as row numbers and once as arguments. The provider
    // must outlive this object.
    FuzzedDataProvider &in;
};

using Call = std::function<void(Arguments &)>;

// The rows are picked by position, with a number drawn from the input. Adding, removing or moving
// a row therefore changes what a saved input does, and such an input may no longer reproduce what
// it was kept for.
const std::vector<Call> &calls()
{
    // Built on the first call and reused for every later input. The lambdas capture nothing, so a
    // row carries no state of its own from step to step; what one step leaves for the next lies in
    // the engine, the files and the provider.
    static const std::vector<Call> table = {
        // ---- parts
        [](Arguments &a) { Qvi_GetChildPartsNum(a.index()); },
        [](Arguments &a) { Qvi_GetChildPartsIndex(a.index(), a.index()); },
        [](Arguments &a) { Qvi_GetParentPartsIndex(a.index()); },
        [](Arguments &) { Qvi_GetTopPartsIndex(); Qvi_GetNextPartsIndex(); Qvi_GetNextPartsIndex(); },
        [](Arguments &) { Qvi_GetNextPartsIndex(); },
        [](Arguments &) { Qvi_GetPartsNum(); },
        [](Arguments &a) { Qvi_CreateChildParts(a.index()); },
        [](Arguments &a) { Qvi_DeleteParts(a.index()); },
        [](Arguments &a) { QString n; Qvi_GetPartsName(a.index(), n); },
        [](Arguments &a) { const int p = a.index(); QString n = a.text(); Qvi_SetPartsName(p, n); },
        [](Arguments &a) { Vector3 l, r, s; Qvi_GetPartsOffset(a.index(), l, r, s); },
        [](Arguments &a) {
            // Drawn in a statement of its own because C++ leaves the order in which function
            // arguments are evaluated open. Named draws before the call keep the meaning of an
            // input fixed; many rows below follow the same pattern.
            const int p = a.index();
            Vector3 l = a.vec(), r = a.vec(), s = a.vec();
            Qvi_SetPartsOffset(p, l, r, s);
        },
        [](Arguments &a) { Vector3 v; const int p = a.index(); Qvi_GetPartsBoundary(p, a.index(), v); },
        [](Arguments &a) { const int p = a.index(); Qvi_SetPartsDisp(p, a.index()); },
        [](Arguments &a) { int d = 0; Qvi_GetPartsDisp(a.index(), d); },
        [](Arguments &a) { int m = 0, r = 0, s = 0; Qvi_GetPartsHandleControlSW(a.index(), m, r, s); },
        [](Arguments &a) {
            // The declarators of one declaration are evaluated in order, so three draws can share
            // this line. The fourth may stay inside the call, where it is the only draw and has
            // nothing to be reordered with.
            const int p = a.index(), m = a.index(), r = a.index();
            Qvi_SetPartsHandleControlSW(p, m, r, a.index());
        },
        [](Arguments &a) { Qvi_GetWizardID(a.index()); },
        [](Arguments &a) { Qvi_ClearWizardPartsID(a.index()); },
        // ---- wizard records
        [](Arguments &a) {
            const int p = a.index(), id = a.index();
            QString n = a.text(), e = a.text(), f = a.file(".qrp");
            Qvi_SetWizard(p, id, n, e, f);
        },
        [](Arguments &a) {
            int id = 0;
            // The path is an argument for the call, not a result, and comes from the same three
            // names as in the row above. A get can thus name the file that an earlier
            // Qvi_SetWizard was given, or one that never existed.
            QString n, e, f = a.file(".qrp");
            Qvi_GetWizard(a.index(), id, n, e, f);
        },
        [](Arguments &a) { Qvi_GetWizardPartsID(a.index()); },
        [](Arguments &a) { Qvi_GetWizardPartsNumEx(a.index()); },
        [](Arguments &a) { Qvi_DeleteWizParts2(a.index()); },
        [](Arguments &) { Qvi_ReArrangeParts(); },
        [](Arguments &) { float t = 0, h = 0, f = 0; Qvi_GetHouseInfo(t, h, f); },
        [](Arguments &a) { Qvi_SetCurrentParts(a.index()); },
        [](Arguments &a) { Qvi_SetAllocateLayer(a.index()); },
        [](Arguments &a) { const int p = a.index(); Qvi_SetPartsColor(p, a.index()); },
        [](Arguments &a) { int c = 0; Qvi_GetPartsColor(a.index(), c); },
        [](Arguments &a) { int l = 0; Qvi_GetPartsLayerDispSW(a.index(), l); },
        [](Arguments &a) { const int p = a.index(); Qvi_SetPartsLayerDispSW(p, a.index()); },
        [](Arguments &) { Qvi_GetCurrentParts(); Qvi_GetAllocateLayer(); },
        [](Arguments &a) { qv::Mat4 m; Qvi_GetPartsWorldMatrix(a.index(), m); },
        [](Arguments &a) {
            Vector3 l = a.vec(), r = a.vec(), s = a.vec();
            Qvi_WorldOffsetToParts(a.index(), l, r, s);
        },
        // ---- instance groups
        [](Arguments &a) { Qvi_GetPartsModelIndex(a.index()); },
        [](Arguments &) { Qvi_CreateModel(); },
        [](Arguments &a) { const int p = a.index(); Qvi_AddModel(p, a.index()); },
        [](Arguments &a) { Qvi_DeleteModel(a.index()); },
        [](Arguments &a) { Qvi_GetShapeNum(a.index()); },
        [](Arguments &a) { Qvi_GetParentPartsNum(a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_GetModelParentPartsIndex(m, a.index()); },
        [](Arguments &a) { QString n; Qvi_GetModelName(a.index(), n); },
        [](Arguments &a) { const int m = a.index(); QString n = a.text(); Qvi_SetModelName(m, n); },
        // ---- shapes
        [](Arguments &a) { const int m = a.index(); Qvi_CreateShape(m, a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_DeleteShape(m, a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_GetShapeType(m, a.index()); },
        [](Arguments &a) { const int m = a.index(); QString n; Qvi_GetShapeName(m, a.index(), n); },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            QString n = a.text();
            Qvi_SetShapeName(m, s, n);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            Vector3 l, r, z;
            Qvi_GetShapeOffset(m, s, l, r, z);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            Vector3 l = a.vec(), r = a.vec(), z = a.vec();
            Qvi_SetShapeOffset(m, s, l, r, z);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index(), c = a.index();
            Vector3 v;
            Qvi_GetShapeBoundary(m, s, c, v);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int mv = 0, r = 0, z = 0;
            Qvi_GetShapeHandleControlSW(m, s, mv, r, z);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index(), mv = a.index(), r = a.index();
            Qvi_SetShapeHandleControlSW(m, s, mv, r, a.index());
        },
        [](Arguments &a) { const int m = a.index(), s = a.index(); Qvi_SetShapeColor(m, s, a.index()); },
        [](Arguments &a) { const int m = a.index(), s = a.index(); int c = 0; Qvi_GetShapeColor(m, s, c); },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int v = 0, h = 0, t = 0;
            float f0 = 0, f1 = 0, f2 = 0, f3 = 0;
            Qvi_GetSphereParameter(m, s, v, h, f0, f1, f2, f3, t);
        },
        [](Arguments &a) {
            // The whole-number parameters come from index() just like the handles, so the largest
            // int can arrive as a parameter together with NaN floats in one call. Nothing is
            // brought into range here; the setter gets the values as drawn.
            const int m = a.index(), s = a.index(), v = a.index(), h = a.index();
            float f0 = a.number(), f1 = a.number(), f2 = a.number(), f3 = a.number();
            Qvi_SetSphereParameter(m, s, v, h, f0, f1, f2, f3, a.index());
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int d = 0, t = 0;
            float r = 0, f0 = 0, f1 = 0;
            Qvi_GetCylinderParameter(m, s, r, d, f0, f1, t);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            float r = a.number();
            // Drawn between the floats so that the draws follow the order of the parameters. It
            // also keeps every draw but the last out of the argument list.
            const int d = a.index();
            float f0 = a.number(), f1 = a.number();
            Qvi_SetCylinderParameter(m, s, r, d, f0, f1, a.index());
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int c = 0, t = 0;
            float r = 0;
            Qvi_GetPoleParameter(m, s, r, c, t);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            float r = a.number();
            const int c = a.index();
            Qvi_SetPoleParameter(m, s, r, c, a.index());
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int sd = 0, rd = 0, t = 0;
            float r = 0, f0 = 0, f1 = 0, f2 = 0, f3 = 0;
            Qvi_GetRingParameter(m, s, r, sd, rd, f0, f1, f2, f3, t);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            float r = a.number();
            const int sd = a.index(), rd = a.index();
            float f0 = a.number(), f1 = a.number(), f2 = a.number(), f3 = a.number();
            Qvi_SetRingParameter(m, s, r, sd, rd, f0, f1, f2, f3, a.index());
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int t = 0, sect = 0, off = 0;
            float w = 0, h = 0, l = 0, d = 0;
            Qvi_GetWallParameter(m, s, t, w, h, l, d, sect, off);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index(), t = a.index();
            float w = a.number(), h = a.number(), l = a.number(), d = a.number();
            const int sect = a.index();
            Qvi_SetWallParameter(m, s, t, w, h, l, d, sect, a.index());
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int t = 0, dir = 0;
            float x = 0, y = 0, th = 0;
            Qvi_GetRoofParameter(m, s, t, x, y, th, dir);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index(), t = a.index();
            float x = a.number(), y = a.number(), th = a.number();
            Qvi_SetRoofParameter(m, s, t, x, y, th, a.index());
        },
        [](Arguments &a) {
            // Arrays of a size of their own and counts of another.
            const int m = a.index(), s = a.index(), count = a.index();
            // The clamp keeps the allocation small: the smallest int gives an empty array, 5 gives
            // five points and the largest int gives 64. Without it a negative number turned into
            // std::size_t would ask for an enormous vector, and the run would end here, not in the
            // function under test.
            std::vector<qv::ProfilePoint> points(std::size_t(std::clamp(a.index(), 0, 64)));
            // Both arrays have the same length, while `count` is independent of it. A count of 12
            // may come with three points, and a negative one with 64.
            std::vector<int> flags(points.size());
            int d = 0, sm = 0, t = 0;
            float f0 = 0, f1 = 0;
            // The revolve and the pull getters run one after the other on the same pair of
            // indexes, without asking Qvi_GetShapeType first. A getter thus also meets shapes of
            // another kind and indexes with no shape behind them.
            Qvi_GetRevolvePointNum(m, s, d);
            Qvi_GetRevolveParameter(m, s, d, f0, f1, sm, t, count, points, flags);
            Qvi_GetPullPointNum(m, s, d);
            Qvi_GetPullParameter(m, s, t, count, points, flags);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index(), d = a.index(), count = a.index();
            std::vector<qv::ProfilePoint> points(std::size_t(std::clamp(a.index(), 0, 64)));
            // Points are drawn one by one and not checked, so an outline may cross itself, repeat
            // a point or hold NaN. For an empty array the loop draws nothing, and the bytes go to
            // the values that follow.
            for (qv::ProfilePoint &p : points)
                p = {a.number(), a.number()};
            std::vector<int> flags(points.size());
            for (int &f : flags)
                f = a.index();
            float f0 = a.number(), f1 = a.number();
            const int sm = a.index(), t = a.index();
            // Both setters get the same arrays and the same count, whatever the first one
            // answered. A refusal by the first therefore does not keep the second from being
            // tried.
            Qvi_SetRevolveParameter(m, s, d, f0, f1, sm, t, count, points, flags);
            Qvi_SetPullParameter(m, s, t, count, points, flags);
        },
        [](Arguments &a) {
            // The route and the section each have a count and an array length, all four drawn
            // separately. One may be empty while the other is full, and either count may be larger
            // than its array.
            const int m = a.index(), s = a.index(), routeCount = a.index(), count = a.index();
            std::vector<Vector3> route(std::size_t(std::clamp(a.index(), 0, 64)));
            for (Vector3 &v : route)
                v = a.vec();
            // One flag for each route point. Being drawn with index(), the flags are not limited
            // to 0 and 1.
            std::vector<int> routeFlags(route.size());
            for (int &f : routeFlags)
                f = a.index();
            std::vector<qv::ProfilePoint> points(std::size_t(std::clamp(a.index(), 0, 64)));
            for (qv::ProfilePoint &p : points)
                p = {a.number(), a.number()};
            // These flags are all zero and take nothing from the input, unlike the route's. A row
            // that already spends up to 64 vectors, flags and points leaves more bytes for later
            // steps this way.
            std::vector<int> flags(points.size(), 0);
            int rc = 0, pc = 0, t = 0;
            // Runs before the setters and so reports the shape as earlier steps left it. Its two
            // results do not bound the counts used below, which stay as drawn.
            Qvi_GetSweepPointNum(m, s, rc, pc);
            const int section = a.index();
            // The whole sweep is set first, then its route alone, and the getters follow on the
            // same shape. If the setters accept, the getters work on data stored a moment ago; if
            // they refuse, on the previous shape or none. The arrays are not resized between the
            // calls.
            Qvi_SetSweepParameter(m, s, section, routeCount, route, routeFlags, count, points, flags);
            Qvi_SetSweepPoint(m, s, routeCount, route, routeFlags);
            Qvi_GetSweepPoint(m, s, routeCount, route, routeFlags);
            Qvi_GetSweepParameter(m, s, t, routeCount, route, routeFlags, count, points, flags);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int sm = 0, b = 0;
            Qvi_GetPolygonParameter(m, s, sm, b);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index(), sm = a.index();
            Qvi_SetPolygonParameter(m, s, sm, a.index());
        },
        [](Arguments &a) { const int m = a.index(); Qvi_GetPrimitiveListNum(m, a.index()); },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            QString n;
            Qvi_GetPrimitiveName(m, s, a.index(), n);
        },
        [](Arguments &a) {
            const int m = a.index(), s = a.index();
            int t = 0;
            Qvi_GetPrimitiveTexture(m, s, a.index(), t);
        },
        // ---- colours, textures, lights
        [](Arguments &) { Qvi_CreateColor(); },
        [](Arguments &a) { Qvi_DelColor(a.index()); },
        [](Arguments &a) { qv::ColourRecord r; QString n; Qvi_GetColor(a.index(), r, n); },
        [](Arguments &a) {
            const int c = a.index();
            // Filled with raw bytes rather than through number(), so each float field can be any
            // bit pattern. If Qvi_SetColor accepts the record, it becomes part of the scene that
            // the save and read-back check at the end of the input covers.
            qv::ColourRecord r = a.record<qv::ColourRecord>();
            QString n = a.text();
            Qvi_SetColor(c, r, n);
        },
        [](Arguments &) { QString n; Qvi_GetTopColorIndex(n); Qvi_GetNextColorIndex(n); },
        [](Arguments &a) { Qvi_CreateTexture(a.text()); },
        [](Arguments &a) { Qvi_DeleteTexture(a.index()); },
        [](Arguments &a) { const int m = a.index(), s = a.index(); Qvi_SetShapeTexture(m, s, a.index()); },
        [](Arguments &a) { const int m = a.index(), s = a.index(); int t = 0; Qvi_GetShapeTexture(m, s, t); },
        [](Arguments &a) { const int p = a.index(); Qvi_SetPartsTexture(p, a.index()); },
        [](Arguments &a) { Qvi_RemovePartsTexture(a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_RemoveShapeTexture(m, a.index()); },
        [](Arguments &a) { QString f; Qvi_GetTextureFilename(a.index(), f); },
        [](Arguments &a) { QString f; Qvi_GetUnloadedImageTop(f); Qvi_GetUnloadedImageNext(f); Qvi_ClearUnloadedTexture(a.index()); },
        [](Arguments &a) { const int t = a.index(); Qvi_ChangeTextureImage(t, a.text()); },
        [](Arguments &) { Qvi_CreateLight(); },
        [](Arguments &a) { Qvi_DelLight(a.index()); },
        [](Arguments &a) { qv::LightRecord r; QString n; Qvi_GetLight(a.index(), r, n); },
        [](Arguments &a) {
            const int l = a.index();
            qv::LightRecord r = a.record<qv::LightRecord>();
            QString n = a.text();
            Qvi_SetLight(l, r, n);
        },
        [](Arguments &) { QString n; Qvi_GetTopLightIndex(n); Qvi_GetNextLightIndex(n); },
        [](Arguments &a) { const int l = a.index(); Qvi_GetLightSwitch(l); Qvi_OnLight(l); Qvi_OffLight(a.index()); },
        [](Arguments &a) { Qvi_TurnLights(a.index()); },
        [](Arguments &) { Qvi_OffAllLights(); },
        // ---- views and panes
        [](Arguments &a) {
            const int k = a.index(), h = a.index();
            Vector3 e, d;
            float an = 0, t = 0, di = 0;
            QString n;
            Qvi_GetView(k, h, e, d, an, t, di, n);
        },
        [](Arguments &a) {
            const int k = a.index(), h = a.index();
            Vector3 e = a.vec(), d = a.vec();
            float an = a.number(), t = a.number(), di = a.number();
            QString n = a.text();
            Qvi_SetView(k, h, e, d, an, t, di, n);
        },
        [](Arguments &a) {
            Vector3 e = a.vec(), d = a.vec();
            const float an = a.number(), t = a.number(), di = a.number();
            QString n = a.text();
            Qvi_CreateView(e, d, an, t, di, n);
        },
        [](Arguments &a) { const int k = a.index(); Qvi_DeleteView(k, a.index()); },
        [](Arguments &a) { const int k = a.index(); QString n; Qvi_GetViewNameTop(k, n); Qvi_GetViewNameNext(k, n); },
        [](Arguments &) { Qvi_ViewInitialize(); },
        [](Arguments &a) { const int m = a.index(), r = a.index(); Qvi_ViewWholePerspective(m, r, a.number()); },
        [](Arguments &a) { Qvi_ViewWholeOrthogonal(a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_ViewWholeOrthogonalEx(m, a.number()); },
        [](Arguments &a) { Vector3 c = a.vec(); Qvi_SetTheCenter(c); Qvi_GetTheCenter(c); },
        [](Arguments &a) { float f = a.number(); Qvi_SetUnitFactor(f); Qvi_GetUnitFactor(f); },
        [](Arguments &a) { float w = 0, h = 0; Qvi_GetVirtualWindowSize(a.index(), w, h); },
        [](Arguments &a) {
            const int p = a.index();
            float x = a.number(), y = a.number();
            Vector3 v;
            Qvi_GetVirtualCoordinates(p, x, y, v);
        },
        [](Arguments &a) { const int p = a.index(); Vector3 v = a.vec(); int x = 0, y = 0; Qvi_GetPosInWindow(p, v, x, y); },
        [](Arguments &a) { int m = 0; Qvi_SetShadingMode(a.index()); Qvi_GetShadingMode(m); },
        [](Arguments &a) { int m = 0; Qvi_SetTextureMode(a.index()); Qvi_GetTextureMode(m); },
        [](Arguments &a) { const int p = a.index(); int c = 0; Qvi_SetBackColor(p, a.index()); Qvi_GetBackColor(p, c); },
        [](Arguments &a) { Qvi_SetUnit(a.index()); },
        [](Arguments &a) { Qvi_SetPartsDispMode(a.index()); Qvi_SetPartsDrawDepth(a.index()); Qvi_SetLevelOfDetail(a.index()); },
        [](Arguments &a) { Qvi_SetDragMode(a.index()); },
        [](Arguments &a) { float f = a.number(); Qvi_SetGridMode(a.index()); Qvi_SetGridInterval(f); },
        [](Arguments &a) { float f = a.number(); Qvi_SetBaseSizeMode(a.index()); Qvi_SetBaseSize(f); },
        [](Arguments &a) { float f = a.number(); Qvi_SetUnitDegree(f); },
        [](Arguments &a) { float f = a.number(); const int w = a.index(); Qvi_SetWalkThroughMode(w, a.index()); Qvi_SetTall(f); },
        [](Arguments &a) { Qvi_SetThreshold(a.number()); },
        [](Arguments &a) {
            float d = 0, s = 0, f = 0;
            Qvi_SetFogMode(a.index());
            Qvi_SetFogDensity(a.number());
            // Given a name so that it is drawn before the second parameter; two draws inside the
            // call could come in either order.
            const float scale = a.number();
            Qvi_SetFogExpParam(scale, a.number());
            Qvi_GetFogMode();
            Qvi_GetFogDensity(d);
            Qvi_GetFogExpParam(s, f);
        },
        [](Arguments &a) {
            // The two distances are drawn independently, so near may lie beyond far, for example
            // 50000 against 10, and either may be zero, negative or NaN.
            float nearD = a.number(), farD = a.number(), got = 0;
            Qvi_SetFixedNearClip(nearD);
            Qvi_SetFixedFarClip(farD);
            // The mode changes after both distances are in place, so the switch itself meets them.
            // The two getters below then each ask with an index of their own, which need not be a
            // live one.
            Qvi_SetClippingMode(a.index());
            Qvi_GetClippingMode();
            Qvi_GetNearClip(a.index(), got);
            Qvi_GetFarClip(a.index(), got);
        },
        [](Arguments &a) {
            // The same two variables serve as input for the setter and as output for the getter.
            // They need no zeroing, since the draws have given them values.
            float ambient = a.number(), diffuse = a.number();
            Qvi_SetColorAdjustParam(ambient, diffuse);
            Qvi_GetColorAdjustParam(ambient, diffuse);
        },
        [](Arguments &) {
            float a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;
            Qvi_GetAxisOnPersView(a0, a1, a2, a3, a4, a5);
        },
        // ---- picking and selection
        [](Arguments &a) {
            const int l = a.index();
            // The vectors go in without being normalised. One number in ten is the plain zero, so
            // about one vector in a thousand is all zeros, and far more have an infinite or NaN
            // component.
            Vector3 o = a.vec(), d = a.vec();
            int p = 0, m = 0, s = 0, pr = 0, r1 = 0, r2 = 0;
            float di = 0;
            Qvi_Select(l, o, d, 0, p, m, s, pr, r1, r2, di);
        },
        [](Arguments &a) {
            const int without = a.index();
            Vector3 o = a.vec(), d = a.vec();
            int p = 0, m = 0, s = 0, pr = 0, r1 = 0, r2 = 0;
            float di = 0;
            Qvi_SelectWithout(without, o, d, 0, p, m, s, pr, r1, r2, di);
        },
        [](Arguments &a) {
            const int wm = a.index(), ws = a.index();
            Vector3 o = a.vec(), d = a.vec();
            int p = 0, m = 0, s = 0, pr = 0, r1 = 0, r2 = 0;
            float di = 0;
            Qvi_SelectWithoutShape(wm, ws, o, d, 0, p, m, s, pr, r1, r2, di);
        },
        [](Arguments &) {
            // No pick is made in this row. The two calls continue from whatever selection earlier
            // steps left, or from none when this row comes first.
            int p = 0, m = 0, s = 0, pr = 0, r1 = 0, r2 = 0;
            float di = 0;
            Qvi_SelectNum();
            Qvi_NextSelection(p, m, s, pr, r1, r2, di);
        },
        [](Arguments &a) { Qvi_SelectParts(a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_SelectShape(m, a.index()); },
        [](Arguments &a) { const int m = a.index(), r = a.index(); Qvi_SetHandleControlSW(m, r, a.index()); },
        [](Arguments &) { int p = 0, m = 0, s = 0; Qvi_GetSelection(p, m, s); Qvi_GetHandleControlSW(p, m, s); },
        [](Arguments &a) { Vector3 o = a.vec(), d = a.vec(); int k = 0, i = 0; Qvi_SelectHandle(o, d, a.index(), k, i); },
        [](Arguments &a) { const int m = a.index(); Qvi_FixShape(m, a.index()); },
        [](Arguments &) { Vector3 b0, b1, x, y, z; Qvi_GetHandleInfo(b0, b1, x, y, z); },
        // ---- drag geometry
        [](Arguments &a) {
            Vector3 o = a.vec(), d = a.vec(), p = a.vec(), h;
            Qvi_LinePlaneIntersect(o, d, p, a.index(), h);
        },
        [](Arguments &a) {
            // Nothing makes `x` and `y` perpendicular, of unit length or even different from zero.
            // They may be parallel, so that they span no plane at all.
            Vector3 o = a.vec(), d = a.vec(), p = a.vec(), x = a.vec(), y = a.vec(), h;
            Qvi_LinePlaneIntersectEx(o, d, p, x, y, h);
        },
        [](Arguments &a) { Vector3 o = a.vec(), d = a.vec(), p = a.vec(), e = a.vec(), h; Qvi_LineLineIntersect(o, d, p, e, h); },
        [](Arguments &a) { Vector3 p = a.vec(), s; Qvi_AdjustToGrid(p, a.number(), s); },
        [](Arguments &a) {
            // The six vectors are drawn independently, so `b0` need not be below `b1` in any
            // component and `hit` need not lie near either of them.
            Vector3 p = a.vec(), s = a.vec(), axis = a.vec(), b0 = a.vec(), b1 = a.vec(), hit = a.vec();
            const int handle = a.index();
            Vector3 np, ns;
            Qvi_RelocateBySize(p, s, axis, b0, b1, handle, hit, a.number(), np, ns);
        },
        [](Arguments &a) { Vector3 c = a.vec(), n = a.vec(), f = a.vec(), s = a.vec(); float an = 0; Qvi_GetAngle(c, n, f, s, an); },
        [](Arguments &a) {
            Vector3 r = a.vec(), x = a.vec(), y = a.vec(), z = a.vec(), out;
            const int axis = a.index();
            // `unit` is exactly zero in about one call of ten, and it can also be negative or NaN.
            // A division by it inside the function has to cope with all of these.
            const float angle = a.number(), unit = a.number();
            Qvi_CalcRotAngle(r, x, y, z, axis, angle, unit, out);
        },
        // ---- files
        [](Arguments &a) {
            // The saved file keeps one of the three .qrm names, where the load row and the
            // Qvi_GetBmpSize row can find it in a later step. This is how one input comes to read
            // a document that it has written itself.
            const int level = a.index();
            QString comment = a.text();
            Qvi_SaveFile(level, a.file(".qrm"), comment, 0, a.index());
        },
        [](Arguments &a) {
            // The offset in the call is drawn, not measured with Qvi_GetBmpSize as the document
            // target does. It is 0, the value that target uses when no picture is measured, in
            // about one call of 24; otherwise reading usually starts at an arbitrary place in the
            // file.
            const int parent = a.index();
            QString comment;
            int flags = 0;
            const QString path = a.file(".qrm");
            Qvi_LoadFile(parent, path, comment, a.index(), flags);
        },
        [](Arguments &a) { int w = 0, h = 0, b = 0, s = 0; Qvi_GetBmpSize(a.file(".qrm"), w, h, b, s); },
        [](Arguments &a) { const int p = a.index(); Qvi_PartsDirInfFileOut(p, a.file(".dat")); },
        [](Arguments &a) { const int l = a.index(), i = a.index(); Qvi_SetSearchPath(l, i, a.text()); },
        [](Arguments &a) { const int l = a.index(); Qvi_DeleteSearchPath(l, a.index()); },
        [](Arguments &a) { const int l = a.index(); QString f; Qvi_GetSearchPathNum(l); Qvi_GetSearchPath(l, a.index(), f); },
        [](Arguments &a) { Qvi_ClearSearchPath(a.index()); },
        [](Arguments &a) { const int l = a.index(), i = a.index(); Qvi_ChangeSearchPath(l, i, a.text()); },
        [](Arguments &a) { const int l = a.index(), i = a.index(); Qvi_SwapSearchPath(l, i, a.index()); },
        [](Arguments &a) { const int l = a.index(); Qvi_FindSearchPath(l, a.text()); },
        [](Arguments &a) { QString p; Qvi_FindFile(a.text(), p); },
        [](Arguments &a) { const int p = a.index(); Qvi_LoadScript(p, a.file(".qrs"), 0); },
        [](Arguments &a) { const int p = a.index(); QString f = a.file(".qrs"); Qvi_LoadWizardScript(p, f, 0); },
        [](Arguments &a) {
            // The path may be one of the scripts written by writeSampleFiles, so the loader gets
            // text to parse even if no step has made any. The three indexes say where the result
            // goes and are often dead.
            const int level = a.index(), model = a.index(), shape = a.index();
            Qvi_LoadPluginScript(level, model, shape, a.file(".qrs"), 0);
        },
        [](Arguments &a) {
            const int model = a.index(), shape = a.index(), id = a.index();
            const QString name = a.text();
            Qvi_SetPlugin(model, shape, id, name, a.text(), a.file(".qrp"));
        },
        [](Arguments &a) {
            const int model = a.index(), shape = a.index();
            int id = 0;
            QString name, exePath;
            Qvi_GetPlugin(model, shape, id, name, exePath, a.file(".qrp"));
        },
        [](Arguments &a) {
            // The DXF target passes 0 or 1 for the kinds and 0 to 3 for the unit. Here all the
            // numbers come from index(), so values outside those ranges reach the function
            // together with a file that can be parsed.
            const int f = a.index(), p = a.index(), m = a.index(), u = a.index();
            Qvi_DXFRead(a.file(".dxf"), f, p, m, u, a.index());
        },
        [](Arguments &a) {
            Vector3 size;
            QString attribute, maker;
            const QString path = a.file(".v3i");
            Qvi_MeasurePartsFile(path, a.index(), size, attribute, maker);
        },
        [](Arguments &a) { Vector3 size; Qvi_MeasureDXFFile(a.file(".dxf"), size); },
        // ---- settings store
        [](Arguments &a) { Qvi_RegSetDefaultRoot(a.index()); },
        [](Arguments &a) { const int h = Qvi_RegOpenKey(a.text()); Qvi_RegCloseKey(a.index() == 0 ? h : a.index()); },
        [](Arguments &a) {
            // One handle and one name serve all three reads, so the same value is asked for as a
            // number, as a string and for its existence, whatever type it was stored with.
            const int h = a.index();
            int v = 0;
            QString s;
            const QString name = a.text();
            Qvi_RegGetValueLong(h, name, v);
            Qvi_RegGetValueString(h, name, s);
            Qvi_RegCheckValue(h, name);
        },
        [](Arguments &a) { const int h = a.index(); const QString n = a.text(); Qvi_RegSetValueLong(h, n, a.index()); },
        [](Arguments &a) { const int h = a.index(); const QString n = a.text(); Qvi_RegSetValueString(h, n, a.text()); },
        [](Arguments &a) { const int h = a.index(); Qvi_RegDeleteValue(h, a.text()); },
        [](Arguments &a) { Qvi_RegDeleteKey(a.text()); Qvi_RegCheckKey(a.text()); },
        [](Arguments &a) {
            const int h = a.index();
            QString n, d;
            Qvi_RegEnumValueString(h, a.index(), n, d);
            Qvi_RegEnumKeyString(h, a.index(), n);
        },
        // ---- object buffer, delete and undo
        [](Arguments &a) { const int m = a.index(); Qvi_CopyShapeToBuffer(m, a.index()); },
        [](Arguments &a) { const int p = a.index(); Qvi_CopyPartsToBuffer(p, a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_CutShapeToBuffer(m, a.index()); },
        [](Arguments &a) { Qvi_CutPartsToBuffer(a.index()); },
        [](Arguments &a) { Qvi_PasteShapeFromBuffer(a.index()); },
        [](Arguments &a) { Qvi_PastePartsFromBuffer(a.index()); },
        [](Arguments &a) { Qvi_RestorePartsFromBuffer(a.index()); },
        [](Arguments &) { Qvi_CheckShapeBuffer(); Qvi_CheckPartsBuffer(); Qvi_GetHiddenNum(); },
        [](Arguments &a) { Qvi_HideParts(a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_HideShape(m, a.index()); },
        [](Arguments &a) { const int last = a.index(); Qvi_ShowParts(last, a.index()); },
        [](Arguments &a) { const int last = a.index(); int m = a.index(); Qvi_ShowShape(last, m); },
        [](Arguments &a) { Qvi_BackupParts(a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_BackupShape(m, a.index()); },
        [](Arguments &a) { const int m = a.index(); Qvi_BackupShapeTexture(m, a.index()); },
        [](Arguments &a) { Qvi_RestoreParts(a.index()); },
        [](Arguments &a) { Qvi_RestoreShape(a.index()); },
        [](Arguments &) { Qvi_UndoMaterial(); },
        [](Arguments &a) { const int m = a.index(), s = a.index(); Qvi_RemovePrimitiveTexture(m, s, a.index()); },
        [](Arguments &a) { Qvi_SetCurrentLight(a.index()); Qvi_GetCurrentLight(); },
        [](Arguments &a) {
            const int l = a.index(), p = a.index(), m = a.index(), s = a.index();
            Vector3 o = a.vec(), d = a.vec();
            int hp = 0, hm = 0, hs = 0, pr = 0, r1 = 0, r2 = 0;
            float di = 0;
            Qvi_SelectInLevelWithout(l, p, m, s, o, d, 0, hp, hm, hs, pr, r1, r2, di);
        },
        // ---- compatibility records of parts
        [](Arguments &a) { qv::CompatParams p{}; Qvi_GetIDParam2(a.index(), p); },
        [](Arguments &a) { const int part = a.index(); Qvi_SetIDParam2(part, {a.index(), a.index()}); },
        [](Arguments &a) { Qvi_ClearIDParam(a.index()); },
        [](Arguments &a) { qv::CompatLight l; Qvi_GetIDLight(a.index(), l); },
        [](Arguments &a) {
            qv::CompatLight l;
            const int part = a.index();
            // Only this field is drawn; the others keep the defaults of the record. The index may
            // be dead or huge, so a part can be offered a colour that the scene does not have.
            l.colour = a.index();
            Qvi_SetIDLight(part, l);
        },
        [](Arguments &a) { Qvi_ClearIDLight(a.index()); },
        // ---- draw types of parts
        [](Arguments &) { Qvi_GetPartsDrawTypeEnabled(); },
        [](Arguments &a) { Qvi_SetPartsDrawTypeEnabled(a.index()); },
        [](Arguments &a) { int code = 0; Qvi_GetPartsDrawType(a.index(), code); },
        [](Arguments &a) {
            const int part = a.index(), code = a.index();
            Qvi_SetPartsDrawType(part, code, a.index());
        },
        // ---- attribute records of groups
        [](Arguments &a) { Qvi_GetAttributeIndex(a.index()); },
        [](Arguments &) { Qvi_CreateAttribute(); },
        [](Arguments &a) { const int group = a.index(); Qvi_AddAttribute(group, a.index()); },
        [](Arguments &a) {
            QString text;
            int tally = 0;
            Qvi_GetAttribute(a.index(), text, tally);
        },
        [](Arguments &a) {
            const int record = a.index();
            const QString text = a.text();
            Qvi_SetAttribute(record, text, a.index());
        },
        [](Arguments &a) { QString maker; Qvi_GetMakerAttribute(a.index(), maker); },
        [](Arguments &a) { const int record = a.index(); Qvi_SetMakerAttribute(record, a.text()); },
        [](Arguments &a) { Qvi_DelAttributeInf(a.index()); },
        [](Arguments &a) { const int root = a.index(); Qvi_AttributeInfFileOut(root, a.file(".tmp")); },
        // camera motions and the numbers of the panes
        [](Arguments &a) {
            const int kind = a.index();
            Vector3 eye = a.vec(), direction = a.vec();
            const float angle = a.number(), tilt = a.number(), distance = a.number(), turn = a.number();
            Qvi_WalkAlong(kind, eye, direction, angle, tilt, distance, turn, a.number());
        },
        [](Arguments &a) {
            Vector3 eye = a.vec(), direction = a.vec();
            const float distance = a.number();
            Vector3 centre = a.vec();
            const float dx = a.number();
            Qvi_RotateViewAgainstSelection(eye, direction, distance, centre, dx, a.number());
        },
        [](Arguments &a) { const int pane = a.index(); Vector3 to = a.vec(), from = a.vec(); Qvi_MoveCamera(pane, to, from); },
        [](Arguments &a) { const int pane = a.index(); float dx = a.number(); Qvi_RotateCamera(pane, dx); },
        [](Arguments &a) {
            const int pane = a.index();
            Vector3 from = a.vec(), to = a.vec();
            Qvi_WalkOrthogonal(pane, from, to);
        },
        [](Arguments &a) {
            const int kind = a.index(), handle = a.index();
            float elevation = 0, heading = 0, angle = 0, tilt = 0, distance = 0;
            Vector3 target{};
            QString name;
            Qvi_GetView2(kind, handle, elevation, heading, target, angle, tilt, distance, name);
        },
        [](Arguments &) { Vector3 low{}, high{}; Qvi_GetCurrentBoundary(low, high); },
        [](Arguments &a) { Qvi_GetPartsPrimitiveNum(a.index()); },
        [](Arguments &a) { quint64 stamp = 0; Qvi_GetPaneDrawStamp(a.index(), stamp); },
        // ---- walk paths
        [](Arguments &) { Qvi_CreateLead(); },
        [](Arguments &a) { Qvi_DeleteLead(a.index()); },
        [](Arguments &a) { Qvi_GetLeadPointNum(a.index()); Qvi_GetPathNum(); },
        [](Arguments &a) { Qvi_CreateView(a.index()); },
        [](Arguments &a) {
            // One pair of indexes is used for setting, inserting and reading back. Each of the two
            // writing calls draws its own time, so the inserted key may lie before the one just
            // set. The getter then receives the same variables for its results.
            const int lead = a.index(), key = a.index();
            Vector3 e = a.vec(), d = a.vec();
            float an = a.number(), t = a.number(), di = a.number();
            QString n = a.text();
            Qvi_SetViewWithTime(lead, key, e, d, an, t, di, n, double(a.number()));
            Qvi_InsertViewWithTime(lead, key, e, d, an, t, di, n, double(a.number()));
            double time = 0;
            Qvi_GetViewWithTime(lead, key, e, d, an, t, di, n, time);
        },
        [](Arguments &a) {
            const int lead = a.index();
            Qvi_InsertViewByTime(lead, double(a.number()));
        },
        [](Arguments &a) {
            // The total from Qvi_GetPathTime does not limit the time asked for afterwards. With a
            // path of 3 seconds the query may be for -5, for 100000 or for NaN, so both ends of
            // the path are passed.
            const int lead = a.index();
            Vector3 e, d;
            float an = 0, t = 0, di = 0;
            QString n;
            double total = 0;
            Qvi_GetPathTime(lead, total);
            Qvi_GetViewByTime(lead, double(a.number()), e, d, an, t, di, n);
        },
        [](Arguments &a) { Qvi_SavePath(a.index()); },
        [](Arguments &a) { Qvi_RestorePath(a.index()); },
        [](Arguments &a) {
            // The index is drawn before the action is created and is not taken from the result of
            // that call. The setter thus sometimes hits an existing action and sometimes none, and
            // the getter asks for the same index again.
            const int lead = a.index(), index = a.index(), part = a.index();
            Qvi_CreatePathAction(lead);
            Qvi_SetPathAction(lead, index, part, double(a.number()));
            int p = 0;
            double t = 0;
            Qvi_GetPathAction(lead, index, p, t);
            Qvi_GetPathActionNum(lead);
        },
        [](Arguments &a) { const int lead = a.index(); Qvi_DeletePathAction(lead, a.index()); },
        [](Arguments &a) {
            // Set-up comes first so that the two timed calls have a prepared path to work on.
            // Their times are drawn separately, so the second may lie before the first, as if time
            // ran backwards.
            const int lead = a.index();
            Qvi_SetupPathAction(lead);
            Qvi_SetDisplayTime(lead, double(a.number()));
            Qvi_DealWithPathAction(lead, double(a.number()));
        },
        // Part actions: the store and the play-back.
        [](Arguments &a) {
            // Every call of the row uses the same index, and the action is created before it is
            // changed. With a live index the setters have something to work on; with a dead one
            // each of them has to cope by itself.
            const int model = a.index();
            Qvi_CheckAction(model);
            Qvi_CreateNewAction(model);
            // Nothing here limits the number of keys, which can be negative or the largest int.
            // The offset below is given its own index, which may lie outside the number just set.
            Qvi_SetActionNum(model, a.index());
            Qvi_SetActionOffset(model, a.index(), a.number(), a.vec(), a.vec(), a.vec());
            Qvi_SetActionType(model, a.index(), a.index());
            Qvi_SetSoundSwitch(model, a.index());
        },
        [](Arguments &a) {
            const int model = a.index();
            float time = 0;
            Vector3 l, r, s;
            int type = 0, loops = 0;
            Qvi_GetActionNum(model);
            Qvi_GetActionOffset(model, a.index(), time, l, r, s);
            // The time is a float widened to double, so NaN and the infinities pass through
            // unchanged. The same three vectors receive both this result and that of the call
            // before it.
            Qvi_GetActionOffsetByTime(model, double(a.number()), l, r, s);
            Qvi_GetActionType(model, type, loops);
            Qvi_GetSoundSwitch(model);
        },
        [](Arguments &a) { Qvi_DeleteAction(a.index()); },
        [](Arguments &a) {
            // The action is queued, the clock is set and the status is asked for in this order, so
            // the status call can meet an action that has only just been started. The row leaves
            // the action queued for the steps after it.
            const int part = a.index();
            Qvi_QueAction(part);
            Qvi_SetCurrentTime();
            Qvi_GetActionStatus(part);
            // Drawn before the call, which draws its first vector itself. This fixes which bytes
            // become which vector.
            Vector3 v = a.vec();
            Qvi_GetRotatedVector(a.vec(), v);
        },
        [](Arguments &a) { Qvi_StopAction(a.index()); },
        [](Arguments &a) { Qvi_NeglectActionOffset(a.index()); },
        [](Arguments &a) { Qvi_SetHandleSW(a.index()); },
        // Sensors, routes, sounds and linked files.
        [](Arguments &a) {
            // The five calls share one level, but each draws new sensor indexes. Setting, swapping
            // and deleting therefore may or may not hit the sensor just added, and the last call
            // changes the number of sensors again after the deletion.
            const int level = a.index();
            Qvi_AddSensor(level, a.index(), a.text(), a.vec(), a.vec(), a.index(), a.index());
            Qvi_SetSensor(level, a.index(), a.text(), a.vec(), a.vec(), a.index(), a.index());
            Qvi_SwapSensor(level, a.index(), a.index());
            Qvi_DelSensor(level, a.index());
            Qvi_SetSensorNum(level, a.index());
        },
        [](Arguments &a) {
            const int level = a.index();
            QString name;
            Vector3 c, s, eye = a.vec(), origin = a.vec(), direction = a.vec();
            int event = 0, target = 0, index = 0;
            Qvi_GetSensorNum(level);
            Qvi_GetSensor(level, a.index(), name, c, s, event, target);
            Qvi_GetSensorBoundary(level, a.index(), a.index(), c);
            Qvi_CheckSensor(level, eye, a.index());
            // Changes the current part in the middle of the row, with an index that may be dead.
            // The sensor pick and the calls after it run with that choice, and so do the later
            // steps of this input.
            Qvi_SetCurrentParts(a.index());
            Qvi_SelectSensor(origin, direction, index);
            Qvi_SetSelectSensor(a.index());
            Qvi_SetSensorDefineMode(a.index());
            Qvi_CheckPartsIndex(a.index());
            Qvi_GetLastPartsIndex();
        },
        [](Arguments &a) {
            const int part = a.index();
            // The answer is not used to hold back the next call, and that call draws an index of
            // its own. A route that the check would have turned down can therefore still be handed
            // to Qvi_addActionRoute.
            Qvi_checkLoopActionRoute(part, a.index());
            Qvi_addActionRoute(part, a.index());
            Qvi_GetActionRoute(part, a.index());
            Qvi_GetActionRouteNum(part);
            // Clears in about one run of 24 only. Routes can thus pile up over the steps and still
            // be there when the scene is saved and read back at the end.
            if (a.index() == 0)
                Qvi_clearActionRoute(part);
        },
        [](Arguments &a) {
            const int model = a.index();
            int param = 0;
            QString file;
            Qvi_SetSound(model, a.index(), a.index(), a.text());
            Qvi_GetSound(model, a.index(), param, file);
            // Drawn separately from `model`, because the linked files belong to another kind of
            // record than the sound. The set, get, count and rare delete below all use this one
            // index.
            const int record = a.index();
            Qvi_SetObject(record, a.index(), a.text());
            Qvi_GetObject(record, a.index(), file);
            Qvi_GetObjectNum(record);
            if (a.index() == 0)
                Qvi_DelObejectInf(record);
        },
        // ---- movies: any size and rate to open; frames small enough to encode
        [](Arguments &a) {
            // No image is made here, so the sizes need no limit: the recorder may be asked for the
            // largest int by the smallest. A recording that is opened stays open for later steps.
            const int w = a.index(), h = a.index();
            Qvi_InitAVIRecording(a.file(".avi"), w, h, a.index());
        },
        [](Arguments &a) {
            // The remainder keeps the sign, so sizes run from -39 to 39: the largest int gives 7,
            // the smallest gives -8 and 12 stays 12. The size is independent of the recording that
            // happens to be open, if one is.
            const int w = a.index() % 40, h = a.index() % 40;
            // A width or height of zero or less gives a null image. Filling it does nothing, and
            // the recorder is then handed a frame without pixels.
            QImage frame(w, h, QImage::Format_ARGB32);
            frame.fill(0x80402010);
            Qvi_WriteAVIFrame(frame, a.index());
        },
        [](Arguments &a) {
            // Opens a recording and writes frames of exactly its size, so that with a positive
            // width and height the encoder gets matching input. When opening is refused the frames
            // are sent all the same.
            const int w = a.index() % 40, h = a.index() % 40;
            Qvi_InitAVIRecording(a.file(".avi"), w, h, a.index());
            // Three bytes a pixel, unlike the row above. QImage pads its lines to four bytes, so a
            // frame 7 pixels wide has lines of 24 bytes for 21 bytes of colour, and code that
            // takes the lines as packed would read the wrong pixels.
            QImage frame(w, h, QImage::Format_RGB888);
            frame.fill(Qt::darkCyan);
            // The running number `k` is used only when the first draw is 0. Otherwise a second
            // draw supplies the frame number, so numbers can repeat, go backwards or jump far
            // ahead.
            for (int k = 0; k < 3; ++k)
                Qvi_WriteAVIFrame(frame, a.index() == 0 ? k : a.index());
            QString message;
            Qvi_GetAVIRecordingMessage(message);
            // The recording mostly stays open, so that later steps can write to it, open another
            // over it or end it. The call after the main loop closes whatever is left.
            if (a.index() == 0)
                Qvi_TerminateAVIRecording();
        },
        [](Arguments &) { Qvi_TerminateAVIRecording(); },
    };
    return table;
}

// Scripts and DXF files the file calls can read, written once.
void writeSampleFiles()
{
    // The initialiser of a local static runs once in the process, so the six files are written for
    // the first input only and later inputs skip the work.
    static const bool done = [] {
        // Holds a part, a shape and its parameters, so a loader has more than one kind of line to
        // read. The two names lie outside ASCII and bring multi-byte text into the parser.
        const QByteArray script = "qrs 1\npart \"棚\" as shelf\nshape sphere \"球\"\n"
                                  "params vertical-divisions 4 horizontal-divisions 5\n";
        // Pairs of a group code and a value, one to a line. They describe a single 3DFACE on layer
        // 0, the unit square with the corners (0,0,0), (1,0,0), (1,1,0) and (0,1,0). The line
        // breaks count: losing one would shift every code after it into the place of a value.
        const QByteArray dxf = "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n"
                               "11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n"
                               "0\nENDSEC\n0\nEOF\n";
        // Must cover the same numbers that Arguments::file() draws, 0 to 2. If that range grows
        // and this loop does not, some of the script and drawing names have no sample behind them.
        for (int i = 0; i < 3; ++i) {
            sorafuzz::writeScratchFile("api" + QString::number(i) + ".qrs", script);
            sorafuzz::writeScratchFile("api" + QString::number(i) + ".dxf", dxf);
        }
        // The value carries no meaning; it only gives the static something to be initialised with.
        return true;
    }();
    (void)done;
}

} // namespace

// Runs one input as a sequence of calls on a freshly filled scene. The input decides both which
// rows run and what arguments they get. The return codes of the calls are ignored: what counts is
// that the process survives and that the final scene can be saved and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    writeSampleFiles();
    // Fills the scene anew for each input, so that the parts and shapes one input has changed do
    // not carry over into the next. It also gives the small indexes something live to hit.
    sorafuzz::resetWithContent();
    // The provider keeps a pointer to the fuzzer's buffer and does not copy it, so it must not be
    // used after this function returns.
    FuzzedDataProvider input(data, size);
    Arguments arguments(input);
    const std::vector<Call> &table = calls();
    // The limit of 64 steps bounds the time a long input can take. The test for remaining bytes
    // matters as well: an empty provider would draw row 0 again and again with the same index. A
    // call that runs out of bytes halfway still finishes, with the smallest int and NaN for the
    // rest.
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step)
        table[input.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)](arguments);
    // A movie is the process's, not the scene's: none stays open into the next input.
    Qvi_TerminateAVIRecording();
    // Whatever the calls accepted, the user must be able to save and open again.
    sorafuzz::expectReadsBack("a scene the flat functions built does not read back after saving");
    // libFuzzer expects 0 from an input that was run normally; -1 would tell it to keep the input
    // out of the corpus.
    return 0;
}
