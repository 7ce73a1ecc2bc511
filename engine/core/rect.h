#pragma once

namespace halvex {

// An integer rectangle; x or y may be negative.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool operator==(const Rect&) const = default;
};

}  // namespace halvex
