#pragma once
// Generated scenes for the benchmarks: rooms of furniture-like parts whose
// groups are soups of boxes and spheres.

#include "scene/scene.h"

#include <memory>

/// A scene of about `partCount` parts below the root whose drawn triangles
/// (each part counting its group's triangles) come to about
/// `triangleTarget`. Parts are grouped under room parts, some rooms inside
/// others; a quarter of the furniture parts share a group with another. Every
/// group holds polyhedron shapes. The same seed gives the same scene.
std::unique_ptr<qv::Scene> generateScene(int triangleTarget, int partCount, unsigned seed);

/// The perspective view from above one corner of the scene towards its centre.
void frameScene(qv::Scene &scene);

/// Every group's picking geometry made, as the picks of a long session leave it.
void makeEveryGroupGeometry(const qv::Scene &scene);

/// Groups whose picking geometry is made so far, and their triangles.
struct MadeGeometry {
    int groups = 0;
    double triangles = 0;
};
MadeGeometry madeGeometry(const qv::Scene &scene);
