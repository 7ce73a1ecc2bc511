#pragma once

#include <climits>

namespace halvex {

// A coordinate computed in 64 bits, brought back into the range of int; a
// value beyond it lies far off any surface either way.
inline int clampToInt(long long value) {
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// An integer rectangle; x or y may be negative.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool operator==(const Rect&) const = default;
};

}  // namespace halvex
