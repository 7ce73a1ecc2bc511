/*
 * Places n sectors evenly on a circle around the ring centre and maps a pointer back to the sector
 * under it; ringSectorAt uses the same angles and radius as ringSectorCentre, so the hovered
 * sector is the one drawn there.
 */
#include "engine/ui/hud/ring_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/rect.h"

namespace halvex {

namespace {

constexpr double kSectorWidth = 50.0;
constexpr int kMinimumRadius = 84;
constexpr long long kOuterBand = 40;

}  // namespace

int ringRadius(int n) {
  // Gives each sector about 50 pixels of arc; 8 sectors need only 63, so the 84 minimum holds
  // until n reaches 11 (11 × 50 / 2π ≈ 87).
  const int spread = clampDoubleToInt(n * kSectorWidth / (2.0 * std::numbers::pi));
  return std::max(kMinimumRadius, spread);
}

RingPoint ringSectorCentre(int i, int n) {
  // Subtracting π/2 puts sector 0 on top; with screen y growing downward, growing angles run
  // clockwise.
  const double angle = i * 2.0 * std::numbers::pi / std::max(n, 1) - std::numbers::pi / 2.0;
  const double radius = ringRadius(n);
  return RingPoint{clampToInt(kRingCentreX + static_cast<long long>(std::round(std::cos(angle) * radius))),
                   clampToInt(kRingCentreY + static_cast<long long>(std::round(std::sin(angle) * radius)))};
}

long long ringDistanceSquared(int x, int y) {
  const long long dx = static_cast<long long>(x) - kRingCentreX;
  const long long dy = static_cast<long long>(y) - kRingCentreY;
  return dx * dx + dy * dy;
}

std::int32_t ringSectorAt(int x, int y, int n) {
  if (n <= 0) return -1;
  // The hover band reaches 40 pixels beyond the circle of centres; e.g. 8 sectors accept distances
  // from 28 to 124.
  const long long outer = ringRadius(n) + kOuterBand;
  const long long d2 = ringDistanceSquared(x, y);
  if (d2 < kRingInnerSquared || d2 > outer * outer) return -1;
  const double width = 2.0 * std::numbers::pi / n;
  double turn = std::atan2(static_cast<double>(y) - kRingCentreY, static_cast<double>(x) - kRingCentreX) +
                std::numbers::pi / 2.0;
  if (turn < 0.0) turn += 2.0 * std::numbers::pi;
  if (turn >= 2.0 * std::numbers::pi) turn -= 2.0 * std::numbers::pi;
  // Adding half a sector centres each wedge on its drawn point; the modulo folds the left half of
  // sector 0, which lands at n, back to 0, e.g. turn 6.2 with n 8 gives floor(8.39) = 8 → 0.
  const long long sector = static_cast<long long>(std::floor((turn + width / 2.0) / width));
  return static_cast<std::int32_t>(sector % n);
}

}  // namespace halvex
