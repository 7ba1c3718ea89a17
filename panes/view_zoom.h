#pragma once
// The arithmetic of the panes' zoom: the click and rubber-band zoom of the
// orthographic panes (their common scale, display units per pixel), the
// zoom of the perspective pane along the ray under the pointer, the wheel,
// and the walk palette's read-outs of the eye height and the angle of view.
// Plain functions; a result that is not a sane number is refused, so the
// caller keeps its view.

#include "qvi.h"

#include <QRectF>

#include <optional>

namespace sora {

/// One zoom step: the square root of two, both ways.
inline constexpr float ZoomStep = 1.41421356f;
/// The scale of the orthographic panes is changed only within these limits.
inline constexpr float MinUnitFactor = 0.00001f;
inline constexpr float MaxUnitFactor = 8e10f;
/// A band whose sides are both this short or shorter is no band: no zoom.
inline constexpr float ZoomBandThreshold = 5;
/// The band is drawn and read this far up and left of the pointer.
inline constexpr float ZoomBandOffset = 4;

/// The scale after a zoom click: in divides by ZoomStep while the scale is
/// above MinUnitFactor, out multiplies while it is below MaxUnitFactor;
/// nothing when it is at its limit or not a number (the scale stays).
std::optional<float> ClickZoomFactor(float factor, bool zoomIn);

/// The scale after a band of w x h pixels in a pane of W x H: the band's
/// larger share of the pane, f x max(w / W, h / H), so that the whole band
/// fills the pane. Choosing the side by the margins left around the band
/// (the height when H - h <= W - w) would cut off a band as wide as 180 x 100
/// in a 400 x 300 pane, and would zoom a band without height to a scale of 0.
/// Nothing when the scale is not strictly between the
/// limits, the pane has no size, or the result is not strictly between the
/// limits (a band with no width or height, a tiny band at a small scale).
std::optional<float> BandZoomFactor(float factor, float w, float h, float W, float H);

/// The rubber band between the press point and the current point, both
/// ZoomBandOffset up and left, in pane pixels.
QRectF ZoomBandRect(float pressX, float pressY, float lastX, float lastY);

/// The centre of the orthographic panes after their scale changed by
/// `ratio` (new / old) while the world point `anchor` stays under the
/// pointer in pane 0..2; the coordinate along the pane's depth stays that
/// of `centre`. Nothing for a bad pane or a result that is not finite.
std::optional<Vector3> ZoomCentreKeeping(int pane, const Vector3 &centre, const Vector3 &anchor, float ratio);

/// The perspective zoom at a point: the eye, the looked-at distance.
struct PerspectiveZoom {
    Vector3 eye;
    float distance = 0;
};
/// Zoom of the perspective view from eye `eye` looking along `direction`
/// at the world point `point` under the pointer: d is `hitDistance` when the
/// ray from the eye through the point met something, else the distance from
/// the eye to `sceneCentre`; T = eye + ray x d is zoomed at.
/// - recentre (a click): the new eye looks at T along the unchanged
///   direction from d / ZoomStep (in) or d x ZoomStep (out); distance d.
/// - otherwise (the wheel): the eye moves along the ray towards T (in) or
///   away from it (out), so T stays under the pointer; distance shortened or
///   lengthened likewise.
/// Nothing when the point is the eye or a result is not finite.
std::optional<PerspectiveZoom> PerspectiveZoomAt(const Vector3 &eye, const Vector3 &direction, float distance,
                                                 const Vector3 &point, std::optional<float> hitDistance,
                                                 const Vector3 &sceneCentre, bool zoomIn, bool recentre);

} // namespace sora
