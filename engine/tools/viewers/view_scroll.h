#pragma once

#include <algorithm>

namespace halvex {

// The scroll of a view onto a picture: at most picture − view, at least 0.
inline int clampScroll(int value, int picture, int view) { return std::max(std::min(value, picture - view), 0); }

}  // namespace halvex
