#include "engine/world/click_zone_at.h"

#include <vector>

#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Points nearer to the camera than this do not project, as in the room view.
constexpr float kCameraNear = 10.0f;
constexpr float kEdgeReach = 4.0f;  // pixels around an outline that still hit
constexpr float kFarthest = 1e30f;

struct Pixel {
  float x = 0.0f;
  float y = 0.0f;
};

// Squared distance from p to the segment a–b.
float squaredDistanceToSegment(Pixel p, Pixel a, Pixel b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float ex = a.x + t * dx - p.x;
  const float ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// Inside by the even-odd rule, or near an edge; edges run from the
// previous corner, starting with the last.
bool hits(const std::vector<Pixel>& outline, Pixel p) {
  bool inside = false;
  bool near = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Pixel a = outline[i];
    const Pixel b = outline[j];
    if ((p.y < a.y) != (p.y < b.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    if (squaredDistanceToSegment(p, b, a) <= kEdgeReach * kEdgeReach) near = true;
  }
  return inside || near;
}

}  // namespace

std::int32_t clickZoneAt(const World& world, std::int32_t x, std::int32_t y) {
  if (world.room == nullptr) return -1;
  const ImageCamera& camera = world.room->camera;
  const Pixel click{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  std::int32_t best = -1;
  float bestDepth = kFarthest;
  std::vector<Pixel> outline;
  for (const ClickZone& zone : world.room->clickZones) {
    if (zone.outline.size() < 3) continue;
    outline.clear();
    float depth = 0.0f;
    for (const Vec3& corner : zone.outline) {
      Pixel pixel;
      if (!camera.project(corner, pixel.x, pixel.y, depth, kCameraNear)) break;
      outline.push_back(pixel);
    }
    if (outline.size() != zone.outline.size() || !hits(outline, click)) continue;
    Pixel centre;
    if (camera.project(zone.centre, centre.x, centre.y, depth, kCameraNear) && depth < bestDepth) {
      bestDepth = depth;
      best = zone.id;
    }
  }
  return best;
}

}  // namespace halvex::game
