#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace halvex {

// A coordinate computed in 64 bits, brought back into the range of int; a
// value beyond it lies far off any surface either way.
inline int clampToInt(long long value) {
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// A float brought into the range of int, truncated towards zero. The clamp
// is decided on the float, so the conversion is always defined; not a
// number gives 0.
inline int clampFloatToInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// A float rounded to the nearest int, halves away from zero, saturating as
// clampFloatToInt does.
inline int roundFloatToInt(float value) { return clampFloatToInt(std::round(value)); }

// The same for a double.
inline int clampDoubleToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

// A double truncated towards zero into the range of int64; not a number
// gives 0. 2^63 is exact in a double: from there on nothing fits.
inline std::int64_t clampDoubleToInt64(double value) {
  constexpr double kLimit = 9223372036854775808.0;
  if (!(value == value)) return 0;
  if (value >= kLimit) return INT64_MAX;
  if (value <= -kLimit) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

// An integer rectangle; x or y may be negative.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  // x ≥ left, y ≥ top, x < left + width and y < top + height; computed in
  // 64 bits, so a rectangle reaching past the range of int still holds its
  // points.
  bool contains(int px, int py) const {
    return px >= x && py >= y && static_cast<long long>(px) < static_cast<long long>(x) + w &&
           static_cast<long long>(py) < static_cast<long long>(y) + h;
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace halvex
