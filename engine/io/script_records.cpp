/*
 * Turns the arguments of a script line into one record: a colour, a texture, a light, a view or
 * the parameters of a shape. A reader takes any fixed arguments first, then loops over option
 * words until the line ends, each option drawing its own values from the same ScriptLine. A fault
 * is thrown as ScriptError, so a half-filled record is not returned. The readers that get
 * mmPerUnit use it to store lengths in millimetres.
 */
#include "script_records.h"

#include "geometry/profile_mesh.h"
#include "geometry/shape_mesh.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

// An unknown word has to end the reading, because nothing tells how many of the following words
// are its values.
[[noreturn]] void unknownOption(const ScriptLine &line, const QString &option)
{
    line.fail(QStringLiteral("unknown option \"%1\"").arg(option));
}

} // namespace

// Expects a name and three components, then options in any order; a repeated option overwrites the
// earlier value.
Colour readScriptColour(ScriptLine &line)
{
    Colour c;
    c.name = line.word();
    c.record.colour = line.rgb(QStringLiteral("colour"));
    // Ambient follows the main colour unless the option below replaces it: "red 1 0 0" alone gives
    // an ambient of 1 0 0 too.
    c.record.ambient = c.record.colour;
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("opacity")) {
            c.record.opacity = float(line.fraction(option));
        } else if (option == QLatin1String("highlight")) {
            c.record.highlight = float(line.fraction(option));
        } else if (option == QLatin1String("ambient")) {
            c.record.ambient = line.rgb(option);
        } else if (option == QLatin1String("reflection")) {
            c.record.reflection = line.rgb(option);
        } else if (option == QLatin1String("emission")) {
            c.record.emission = line.rgb(option);
        } else if (option == QLatin1String("refraction")) {
            const double n = line.number();
            line.check(n > 0, option, QStringLiteral("above 0"), n);
            c.record.refractionIndex = float(n);
        } else if (option == QLatin1String("mirror")) {
            c.record.reflectivity = float(line.fraction(option));
            // The type changes whatever the amount, so "mirror 0" sets it as well.
            c.record.type = 1;
        } else {
            unknownOption(line, option);
        }
    }
    return c;
}

// Settles the file name first, then reads the options. A relative name becomes an absolute path
// only when the file exists in `folder`; otherwise it stays as written, and a missing file is no
// fault here.
Texture readScriptTexture(ScriptLine &line, const QString &folder)
{
    Texture t;
    t.fileName = line.word();
    // A quoted "" arrives as an empty word. Without this test it would be joined to `folder` and
    // resolve to the folder itself.
    if (t.fileName.isEmpty())
        line.fail(QStringLiteral("the file name is empty"));
    if (QFileInfo(t.fileName).isRelative() && !folder.isEmpty()) {
        const QString beside = QDir(folder).filePath(t.fileName);
        if (QFileInfo::exists(beside))
            t.fileName = QDir::cleanPath(QFileInfo(beside).absoluteFilePath());
    }
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("repeat")) {
            // Both numbers are taken before either is checked. They are stored as written, with no
            // unit factor: "repeat 500 250" gives a width of 500 and a height of 250.
            const double u = line.number(), v = line.number();
            line.check(u > 0, option, QStringLiteral("above 0"), u);
            line.check(v > 0, option, QStringLiteral("above 0"), v);
            t.info.width = float(u);
            t.info.height = float(v);
        } else if (option == QLatin1String("rotation")) {
            t.info.rotation = float(line.number());
        } else if (option == QLatin1String("mode")) {
            const int mode = line.whole();
            line.check(mode >= 0 && mode <= 7, option, QStringLiteral("0..7"), mode);
            t.info.mode = mode;
        } else {
            unknownOption(line, option);
        }
    }
    return t;
}

// Expects a name and a type, then options in any order. The options are not tied to the type, so
// "spot-angle" is accepted for a parallel light too.
Light readScriptLight(ScriptLine &line, double mmPerUnit)
{
    Light l;
    l.name = line.word();
    const QString type = line.word();
    // The comparison is exact, so "Point" with a capital is refused. fail() does not return, so
    // the type is set for certain once this chain is passed.
    if (type == QLatin1String("parallel"))
        l.record.type = std::int32_t(LightType::Parallel);
    else if (type == QLatin1String("point"))
        l.record.type = std::int32_t(LightType::Point);
    else if (type == QLatin1String("spot"))
        l.record.type = std::int32_t(LightType::Spot);
    else
        line.fail(QStringLiteral("unknown light type \"%1\"").arg(type));
    // White holds unless a colour option replaces it.
    l.record.colour = {1, 1, 1};
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("colour")) {
            l.record.colour = line.rgb(option);
        } else if (option == QLatin1String("position")) {
            // With mmPerUnit at 1000, a position of 2 0 1 is stored as 2000 0 1000. The limit in
            // number() leaves room for a factor of up to a million.
            l.record.position = line.vec3() * float(mmPerUnit);
        } else if (option == QLatin1String("elevation")) {
            const double e = line.number();
            line.check(e >= -90 && e <= 90, option, QStringLiteral("-90..90"), e);
            l.record.elevation = float(e);
        } else if (option == QLatin1String("direction")) {
            l.record.direction = float(line.number());
        } else if (option == QLatin1String("ambient")) {
            l.record.ambient = float(line.fraction(option));
        } else if (option == QLatin1String("spot-angle")) {
            const double a = line.number();
            line.check(a >= 0 && a <= 90, option, QStringLiteral("0..90"), a);
            l.record.spotAngle = float(a);
        } else if (option == QLatin1String("off")) {
            l.on = false;
        } else {
            unknownOption(line, option);
        }
    }
    return l;
}

// Expects "eye X Y Z direction X Y Z" in just that order, then options. A word not known here goes
// to `extra`, which returns true when it has dealt with it. The word itself has been taken by
// then, so `extra` has to read any values that belong to it from the same line.
ViewRecord readScriptView(ScriptLine &line, double mmPerUnit, const std::function<bool(const QString &)> &extra)
{
    ViewRecord v;
    if (line.word() != QLatin1String("eye"))
        line.failUsage();
    v.eye = line.vec3() * float(mmPerUnit);
    if (line.word() != QLatin1String("direction"))
        line.failUsage();
    const Vec3 direction = line.vec3();
    // A zero vector cannot be normalised. The negated form also refuses a length that is not a
    // number, which `length <= 0` would let through.
    if (!(length(direction) > 0))
        line.fail(QStringLiteral("the view direction is zero"));
    // Only the heading is kept, so no unit factor is needed: 0 0 2 becomes 0 0 1.
    v.direction = normalized(direction);
    while (!line.atEnd()) {
        const QString option = line.word();
        if (option == QLatin1String("angle")) {
            const double a = line.number();
            // Both ends are excluded, unlike the spot angle of a light, where 0 and 90 are
            // accepted.
            line.check(a > 0 && a < 180, option, QStringLiteral("above 0 and below 180"), a);
            v.fieldOfView = float(a);
        } else if (option == QLatin1String("tilt")) {
            v.tilt = float(line.number());
        } else if (option == QLatin1String("distance")) {
            const double d = line.number();
            line.check(d > 0, option, QStringLiteral("above 0"), d);
            // Scaled as a double and narrowed once, whereas the eye is narrowed first and scaled
            // as a float.
            v.distance = float(d * mmPerUnit);
        } else if (!extra || !extra(option)) {
            unknownOption(line, option);
        }
    }
    return v;
}

// The alternative that `params` holds decides which words are allowed, and its values are the
// starting point: a parameter the line does not name keeps the value passed in. `type` serves only
// the wording of one fault. Single values are checked as they are read; rules that involve several
// values wait until the line is used up.
ShapeParams readScriptParams(ScriptLine &line, ShapeType type, ShapeParams params)
{
    // The lower bound depends on the shape: 2 for spheres, 3 for cylinders, poles and rings. With
    // 3, a value of 2 gives "divisions must be 3..512, not 2".
    const auto divisions = [&](const QString &what, int lo) {
        const int n = line.whole();
        line.check(n >= lo && n <= 512, what, QStringLiteral("%1..512").arg(lo), n);
        return std::int32_t(n);
    };
    const auto flag = [&](const QString &what) {
        const int n = line.whole();
        line.check(n == 0 || n == 1, what, QStringLiteral("0 or 1"), n);
        return std::int32_t(n);
    };
    // Angles have no range of their own here. Those of a solid of revolution are judged with the
    // rest of its record at the end.
    const auto angle = [&]() { return float(line.number()); };
    const auto unknown = [&](const QString &what, const char *typeName) {
        line.fail(QStringLiteral("unknown parameter \"%1\" for a %2").arg(what, QLatin1String(typeName)));
    };
    // Comes before the test for missing arguments, so a cuboid gets this message even when the
    // line names no parameter.
    if (std::holds_alternative<std::monostate>(params))
        line.fail(QStringLiteral("a %1 has no parameters").arg(type == ShapeType::Cuboid ? QStringLiteral("cuboid")
                                                                                         : QStringLiteral("shape of this type")));
    // `highest` is itself a valid value.
    const auto choice = [&](const QString &what, int highest) {
        const int n = line.whole();
        line.check(n >= 0 && n <= highest, what, QStringLiteral("0..%1").arg(highest), n);
        return std::int32_t(n);
    };
    // A list's count, bounded before anything is read for it.
    const auto listCount = [&](const QString &what) {
        const int n = line.whole();
        // This must precede the cast below: a count of -1 would turn into a huge std::size_t, and
        // the lists would be sized by it.
        line.check(n >= kLeastProfilePoints && n <= kMaxProfilePoints, what,
                   QStringLiteral("%1..%2").arg(kLeastProfilePoints).arg(kMaxProfilePoints), n);
        return std::size_t(n);
    };
    // A list of points, each its coordinates and its flag.
    const auto points = [&](const QString &what, auto &list, std::vector<std::int32_t> &flags) {
        const std::size_t n = listCount(what);
        // Assigning replaces the whole list, so a second "profile" on the line overrides the first
        // instead of adding to it. Both lists get the same length, which keeps flags[i] paired
        // with list[i].
        list.assign(n, {});
        flags.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            // The point type decides at compile time how many coordinates are read. With the flag,
            // a point takes three words without z and four with it, so a count of 4 uses up 12 or
            // 16 words. The braces matter: they guarantee evaluation from left to right, so x is
            // read before y.
            if constexpr (requires { list[i].z; })
                list[i] = {float(line.number()), float(line.number()), float(line.number())};
            else
                list[i] = {float(line.number()), float(line.number())};
            flags[i] = flag(what);
        }
    };
    // A line that names no parameter at all is a usage fault, not a request for the defaults.
    if (line.atEnd())
        line.failUsage();
    while (!line.atEnd()) {
        const QString what = line.word();
        // The pointer leads into the local `params`, so what is written through it is what gets
        // returned. The variant keeps the same alternative throughout, so every pass of the loop
        // takes the same branch.
        if (auto *vp = std::get_if<RevolveParams>(&params)) {
            if (what == QLatin1String("divisions")) {
                const int n = line.whole();
                // A solid of revolution has its own limits instead of the 512 that `divisions`
                // allows.
                line.check(n >= kLeastRevolveDivisions && n <= kMaxRevolveDivisions, what,
                           QStringLiteral("%1..%2").arg(kLeastRevolveDivisions).arg(kMaxRevolveDivisions), n);
                vp->divisions = n;
            } else if (what == QLatin1String("start"))
                vp->startAngle = angle();
            else if (what == QLatin1String("end"))
                vp->endAngle = angle();
            else if (what == QLatin1String("smoothing"))
                vp->smoothing = flag(what);
            else if (what == QLatin1String("section-faces"))
                vp->sectionFaces = flag(what);
            else if (what == QLatin1String("profile"))
                points(what, vp->profile, vp->profileFlags);
            else
                unknown(what, "solid of revolution");
            continue;
        }
        if (auto *ep = std::get_if<ExtrusionParams>(&params)) {
            // Unlike a solid of revolution, an extrusion accepts no angles, divisions or
            // smoothing.
            if (what == QLatin1String("section-faces"))
                ep->sectionFaces = flag(what);
            else if (what == QLatin1String("profile"))
                points(what, ep->profile, ep->profileFlags);
            else
                unknown(what, "extrusion");
            continue;
        }
        if (auto *wp = std::get_if<SweepParams>(&params)) {
            // Profile and route are separate lists, each with its own count and flags, and may
            // come in either order.
            if (what == QLatin1String("section-faces"))
                wp->sectionFaces = flag(what);
            else if (what == QLatin1String("profile"))
                points(what, wp->profile, wp->profileFlags);
            else if (what == QLatin1String("route"))
                points(what, wp->route, wp->routeFlags);
            else
                unknown(what, "sweep");
            continue;
        }
        if (auto *sp = std::get_if<SphereParams>(&params)) {
            // Two divisions are enough in each direction here, where the round shapes below need
            // three.
            if (what == QLatin1String("vertical-divisions"))
                sp->verticalDivisions = divisions(what, 2);
            else if (what == QLatin1String("horizontal-divisions"))
                sp->horizontalDivisions = divisions(what, 2);
            else if (what == QLatin1String("vertical-start"))
                sp->verticalStart = angle();
            else if (what == QLatin1String("vertical-end"))
                sp->verticalEnd = angle();
            else if (what == QLatin1String("horizontal-start"))
                sp->horizontalStart = angle();
            else if (what == QLatin1String("horizontal-end"))
                sp->horizontalEnd = angle();
            else if (what == QLatin1String("section-faces"))
                sp->sectionFaces = flag(what);
            else
                unknown(what, "sphere");
        } else if (auto *cp = std::get_if<CylinderParams>(&params)) {
            // The ratio stays within 0..1, so a value such as 1.5 is refused. At least three
            // divisions are needed because fewer sides enclose no area.
            if (what == QLatin1String("top-ratio"))
                cp->topRadiusRatio = float(line.fraction(what));
            else if (what == QLatin1String("divisions"))
                cp->divisions = divisions(what, 3);
            else if (what == QLatin1String("start"))
                cp->startAngle = angle();
            else if (what == QLatin1String("end"))
                cp->endAngle = angle();
            else if (what == QLatin1String("section-faces"))
                cp->sectionFaces = flag(what);
            else
                unknown(what, "cylinder");
        } else if (auto *pp = std::get_if<PoleParams>(&params)) {
            // The corner count goes through `divisions`, so it too is limited to 3..512.
            if (what == QLatin1String("top-ratio"))
                pp->topRatio = float(line.fraction(what));
            else if (what == QLatin1String("corners"))
                pp->cornerCount = divisions(what, 3);
            else if (what == QLatin1String("section-faces"))
                pp->sectionFaces = flag(what);
            else
                unknown(what, "pole");
        } else if (auto *rp = std::get_if<RingParams>(&params)) {
            // Section and rotation each have their own divisions, start and end, so the prefix of
            // the word matters: a plain "divisions" or "start" is unknown here.
            if (what == QLatin1String("inner-ratio"))
                rp->innerRatio = float(line.fraction(what));
            else if (what == QLatin1String("section-divisions"))
                rp->sectionDivisions = divisions(what, 3);
            else if (what == QLatin1String("rotation-divisions"))
                rp->rotationDivisions = divisions(what, 3);
            else if (what == QLatin1String("section-start"))
                rp->sectionStart = angle();
            else if (what == QLatin1String("section-end"))
                rp->sectionEnd = angle();
            else if (what == QLatin1String("rotation-start"))
                rp->rotationStart = angle();
            else if (what == QLatin1String("rotation-end"))
                rp->rotationEnd = angle();
            else if (what == QLatin1String("section-faces"))
                rp->sectionFaces = flag(what);
            else
                unknown(what, "ring");
        } else if (auto *wp = std::get_if<WallParams>(&params)) {
            // kWindowOpening is the highest opening accepted; a kind numbered above it would need
            // this limit raised. Each fraction is checked here on its own, and how they combine is
            // tested after the loop.
            if (what == QLatin1String("opening"))
                wp->openingType = choice(what, kWindowOpening);
            else if (what == QLatin1String("width"))
                wp->widthFraction = float(line.fraction(what));
            else if (what == QLatin1String("height"))
                wp->heightFraction = float(line.fraction(what));
            else if (what == QLatin1String("left"))
                wp->leftFraction = float(line.fraction(what));
            else if (what == QLatin1String("sill"))
                wp->sillFraction = float(line.fraction(what));
            else if (what == QLatin1String("section-faces"))
                wp->sectionFaces = flag(what);
            else if (what == QLatin1String("inner-offset"))
                wp->innerOffset = flag(what);
            else
                unknown(what, "wall");
        } else if (auto *fp = std::get_if<RoofParams>(&params)) {
            // The thickness is a fraction from 0 to 1, not a length, and "direction" is a 0 or 1
            // switch, not an angle as it is for a light.
            if (what == QLatin1String("type"))
                fp->roofType = choice(what, kGableRoof);
            else if (what == QLatin1String("x-fraction"))
                fp->xFraction = float(line.fraction(what));
            else if (what == QLatin1String("y-fraction"))
                fp->yFraction = float(line.fraction(what));
            else if (what == QLatin1String("thickness"))
                fp->thickness = float(line.fraction(what));
            else if (what == QLatin1String("direction"))
                fp->direction = flag(what);
            else
                unknown(what, "roof");
        } else if (auto *hp = std::get_if<PolyhedronParams>(&params)) {
            // These two switches are all a script line can set on a polyhedron.
            if (what == QLatin1String("smoothing"))
                hp->smoothing = flag(what);
            else if (what == QLatin1String("back-faces-hidden"))
                hp->backFacesHidden = flag(what);
            else
                unknown(what, "polyhedron");
        }
    }
    // Tested once the line is used up, because the parameters come in any order: a width of 1 may
    // be read while the height still has the value passed in, and judging the wall then could
    // refuse a sound line.
    if (const auto *wp = std::get_if<WallParams>(&params); wp && !acceptsParams(*wp))
        line.fail(QStringLiteral("the opening fills the whole wall"));
    // Applies to the records that have a `profile` member. The choice is made at compile time, so
    // the lambda also compiles for alternatives without one, std::monostate among them, and gives
    // false for those.
    const bool badProfile = std::visit(
        [](const auto &record) {
            if constexpr (requires { record.profile; })
                return !acceptsParams(record);
            else
                return false;
        },
        params);
    // acceptsParams() answers only yes or no, so the message has to name everything that may be at
    // fault.
    if (badProfile)
        line.fail(QStringLiteral("the profile, the route or the angles are out of range"));
    return params;
}

} // namespace qv
