#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Engine::Detail {

/// The most corners that a hull keeps: one for each face, edge and corner of a cube. Every support that the
/// collision tests ask of a hull walks all of its corners, and a hull of a couple of dozen corners looks and rolls
/// as the full one does.
inline constexpr std::size_t mostHullCorners = 26;

/// The corners of the hull of the points, at most `mostHullCorners` of them: points inside the hull and repeats of
/// a corner (a mesh has one for each face that meets there) are left out, and a hull with more corners is replaced
/// by the hull of its supports along the directions of a cube's faces, edges and corners, which lies within it and
/// touches it at those corners. Points with fewer than four corners, along a line or all in one, are kept as they
/// are.
std::vector<Vector3> ComputeHullCorners(std::span<const Vector3> points);

}  // namespace Engine::Detail
