#pragma once
// Single values of the creation settings, for the rows of the tests' tables.

#include "shapes/creation_settings.h"

inline float wallHeight(const sora::CreationSettings &s) { return s.g_WallDefaultHeight; }
inline float floorThickness(const sora::CreationSettings &s) { return s.g_FloorDefaultHeight; }
