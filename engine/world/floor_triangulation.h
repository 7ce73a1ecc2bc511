#pragma once
// The triangles of one floor outline in x-z: ear clipping, then a fan of
// whatever corners remain.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec3.h"

namespace halvex::game {

// Three corner numbers of a floor's outline.
struct CornerTriangle {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
};

// Point-in-triangle tests the ear clipping of one floor may spend: more
// than a floor of 256 corners can use, too few for a hostile floor of
// thousands to stall room loading.
inline constexpr std::uint32_t kEarTestBudget = 1u << 24;

// Steep floors are not ear-clipped, only fanned. The ear clipping also
// ends after 4,096 rounds, at a round that clips nothing, or when the
// budget of tests runs out; the corners left are then fanned from the
// first. Collinear corners are dropped on the way. An outline of fewer
// than 3 corners gives no triangles.
std::vector<CornerTriangle> triangulateFloor(std::span<const Vec3> corners, bool steep,
                                             std::uint32_t budget = kEarTestBudget);

}  // namespace halvex::game
