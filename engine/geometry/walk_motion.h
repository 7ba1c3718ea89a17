#pragma once
// The walking step of the walk-through as a pure function over a small world
// interface: the body is a vertical capsule from just above the highest step
// it climbs up to its head; it turns, moves, stops short of walls, slides
// along them (and along the next one it meets), and its eye follows the
// floor beneath.
//
// Lengths are millimetres. The rates are per nominal frame (1/30 s); the
// caller passes how many frames the step stands for.

#include "view_motion.h"

#include <optional>
#include <span>
#include <vector>

namespace qv {

/// A segment with a radius (a == b: a sphere).
struct Capsule {
    Vec3 a, b;
    float radius = 0;
};

/// Where a sweep first touches: the fraction of the move (0..1) and the unit
/// normal of the contact, pointing from the surface towards the body.
struct SweepHit {
    float time = 0;
    Vec3 normal{0, 0, 1};
};

/// Squared distance between segment pq and triangle abc, with the closest
/// points on each.
float segmentTriangleDistance2(const Vec3 &p, const Vec3 &q, const Vec3 &a, const Vec3 &b, const Vec3 &c,
                               Vec3 &onSegment, Vec3 &onTriangle);

/// The first contact of `capsule` moved by `move` with triangle abc. A body
/// that already touches the triangle counts as hit at time 0 only when the
/// move takes it further in; one that passes through it (the segment cuts
/// the triangle) is let out.
std::optional<SweepHit> sweepCapsuleTriangle(const Capsule &capsule, const Vec3 &move, const Vec3 &a, const Vec3 &b,
                                             const Vec3 &c);

/// One triangle of a world given by its corners.
struct WorldTriangle {
    Vec3 a, b, c;
};

/// The box the capsule passes through on its way along `move`.
Aabb sweptBox(const Capsule &capsule, const Vec3 &move);

/// The earliest contact of the sweep with any of `triangles`.
std::optional<SweepHit> sweepCapsule(std::span<const WorldTriangle> triangles, const Capsule &capsule,
                                     const Vec3 &move);

/// What the walking step asks of the world.
class WalkWorld {
public:
    virtual ~WalkWorld() = default;
    /// Height of the first surface straight below `from`; nothing when there is none.
    virtual std::optional<float> floorBelow(const Vec3 &from) const = 0;
    /// The first contact of `capsule` moved by `move`.
    virtual std::optional<SweepHit> sweep(const Capsule &capsule, const Vec3 &move) const = 0;
};

/// A world of loose triangles, every one tested: small scenes and tests.
class TriangleWalkWorld : public WalkWorld {
public:
    explicit TriangleWalkWorld(std::vector<WorldTriangle> triangles) : m_triangles(std::move(triangles)) {}
    /// Adds the twelve triangles of the box min..max.
    void addBox(const Vec3 &min, const Vec3 &max);
    std::optional<float> floorBelow(const Vec3 &from) const override;
    std::optional<SweepHit> sweep(const Capsule &capsule, const Vec3 &move) const override;

private:
    std::vector<WorldTriangle> m_triangles;
};

/// The walk-through's switches and sizes.
struct WalkParams {
    int wallMode = 1;            ///< 1: walls stop the body; else it passes through
    int heightMode = 1;          ///< 1 follow floors; 0 fly along the line of sight; -1 keep the height
    float eyeHeight = 1500;      ///< the eye above the floor
    float stepThreshold = 450;   ///< the highest step the body climbs
};

inline constexpr float kWalkRadius = 200;        ///< the body's radius
inline constexpr float kWalkHeadroom = 100;      ///< the body reaches this far above the eye
inline constexpr float kWalkSkin = 1;            ///< the body stops this far short of a wall
inline constexpr float kWalkMmPerUnit = 0.08f;   ///< advance per unit and frame (500: 1.2 m/s at 30 frames)
inline constexpr float kWalkDegreesPerUnit = 0.01f; ///< turn per unit and frame (500: 5 degrees)
inline constexpr float kWalkFrameSeconds = 1.0f / 30; ///< the nominal frame
inline constexpr float kWalkMaxFrames = 3;       ///< a step never stands for more frames
inline constexpr int kWalkSweeps = 4;            ///< a step meets at most this many surfaces
/// Further than any two points of a scene lie apart (a document places
/// nothing beyond 1000 km of the origin): a longer step is walked only as far
/// as this, and refused unless something holds it on the way.
inline constexpr float kWalkMaxReach = 4e9f;

struct WalkStepResult {
    CameraPose pose;
    bool blocked = false; ///< the body touched an obstacle
};

/// One walking step of `kind` (0 forwards and back: a negative advance walks
/// forwards; -1 sideways: a positive advance walks to the left) from `start`
/// standing for `frames` nominal frames: turn first (positive to the left),
/// then move. Nothing for another kind, numbers that are not finite, or a
/// step longer than kWalkMaxReach that nothing holds.
std::optional<WalkStepResult> walkStep(const WalkWorld &world, const WalkParams &params, const CameraPose &start,
                                       int kind, float turn, float advance, float frames);

/// The pose turned about the vertical through its eye by `degrees` (positive
/// to the left); the direction keeps its slope.
CameraPose turnedAbout(const CameraPose &pose, float degrees);

} // namespace qv
