#pragma once
// Outlines of room faces projected into the room picture, and whether a
// picture point hits one: the click zones and the exits under the pointer.

#include <vector>

namespace halvex::game {

struct PicturePoint {
  float x = 0.0f;
  float y = 0.0f;
};

// Inside the outline by the even-odd rule, or at most reach pixels from one
// of its edges (the last corner closing to the first). False without
// corners.
bool outlineHit(const std::vector<PicturePoint>& outline, PicturePoint point, float reach);

}  // namespace halvex::game
