#pragma once
// Degrees and radians: the game's headings, turns and rolls are degrees,
// the trigonometry of <cmath> takes and gives radians.

#include <concepts>
#include <numbers>

namespace halvex {

// Degrees × π / 180, in the angle's own type.
template <std::floating_point T>
constexpr T radiansOf(T degrees) {
  return degrees * std::numbers::pi_v<T> / T{180};
}

// Radians × 180 / π, in the angle's own type.
template <std::floating_point T>
constexpr T degreesOf(T radians) {
  return radians * T{180} / std::numbers::pi_v<T>;
}

}  // namespace halvex
