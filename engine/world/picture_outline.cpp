/*
 * Tests a picture point against a polygon outline in one pass over its edges: an even-odd crossing
 * flag decides inside, and any edge within reach also counts as a hit.
 */
#include "engine/world/picture_outline.h"

namespace halvex::game {
namespace {

// Squared distance from p to the segment a–b.
float squaredDistanceToSegment(PicturePoint p, PicturePoint a, PicturePoint b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  // The point is projected onto the edge's line and clamped to the segment; an edge whose ends
  // coincide uses a, giving the plain distance to that corner.
  float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float ex = a.x + t * dx - p.x;
  const float ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

}  // namespace

bool outlineHit(const std::vector<PicturePoint>& outline, PicturePoint p, float reach) {
  bool inside = false;
  bool near = false;
  // j trails i by one corner, starting at the last, so the last edge closes the outline; with no
  // corners the loop never runs.
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const PicturePoint a = outline[i];
    const PicturePoint b = outline[j];
    // The division runs only when the edge straddles p.y, so b.y − a.y is never zero there.
    if ((p.y < a.y) != (p.y < b.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    if (squaredDistanceToSegment(p, b, a) <= reach * reach) near = true;
  }
  return inside || near;
}

}  // namespace halvex::game
