#pragma once
// Where the ring menu's sectors stand: n sectors on a circle around
// (320, 230), sector 0 straight above the centre, the others following
// clockwise on the screen.

#include <cstdint>

namespace halvex {

inline constexpr int kRingCentreX = 320;
inline constexpr int kRingCentreY = 230;
inline constexpr long long kRingInnerSquared = 28 * 28;  // inside it the hero switches

struct RingPoint {
  int x = 0;
  int y = 0;
};

// max(84, n × 50 / 2π truncated).
int ringRadius(int n);
// The centre of sector i of n, rounded half away from zero.
RingPoint ringSectorCentre(int i, int n);
// The squared distance of the point from the ring's centre.
long long ringDistanceSquared(int x, int y);
// The sector of n under the point, −1 for none (no sectors, the point
// inside radius 28 or beyond the radius plus 40).
std::int32_t ringSectorAt(int x, int y, int n);

}  // namespace halvex
