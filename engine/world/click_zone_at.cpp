/*
 * Finds the click zone under a picture pixel: each zone's 3D outline is projected through the room
 * camera and the click point is tested against it. Of the zones hit, the one whose projected
 * centre has the smallest depth is kept.
 */
#include "engine/world/click_zone_at.h"

#include <vector>

#include "engine/formats/room_camera.h"
#include "engine/world/picture_outline.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr float kEdgeReach = 4.0f;  // pixels around an outline that still hit
constexpr float kFarthest = 1e30f;

}  // namespace

std::int32_t clickZoneAt(const World& world, std::int32_t x, std::int32_t y) {
  if (world.room == nullptr) return -1;
  const ImageCamera& camera = world.room->camera;
  // The pixel's centre is tested, so pixel (10, 4) becomes the point (10.5, 4.5).
  const PicturePoint click{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  std::int32_t best = -1;
  float bestDepth = kFarthest;
  std::vector<PicturePoint> outline;
  for (const ClickZone& zone : world.room->clickZones) {
    if (zone.outline.size() < 3) continue;
    outline.clear();
    float depth = 0.0f;
    for (const Vec3& corner : zone.outline) {
      PicturePoint pixel;
      if (!camera.project(corner, pixel.x, pixel.y, depth, kRoomCameraNear)) break;
      outline.push_back(pixel);
    }
    // A shorter outline means a corner failed to project, so the zone is left out.
    if (outline.size() != zone.outline.size() || !outlineHit(outline, click, kEdgeReach)) continue;
    PicturePoint centre;
    // A zone whose centre does not project is left out even when its outline was hit; on equal
    // depth the earlier zone stays.
    if (camera.project(zone.centre, centre.x, centre.y, depth, kRoomCameraNear) && depth < bestDepth) {
      bestDepth = depth;
      best = zone.id;
    }
  }
  return best;
}

}  // namespace halvex::game
