// The floor items and chests under a room point, as the World's item sink
// knows them.
#include <cmath>
#include <string>

#include "engine/formats/room_camera.h"
#include "engine/world/item_sink.h"
#include "engine/world/pointer_targets.h"

namespace halvex::game {
namespace {

constexpr float kItemRise = 20.0f;   // floor items are aimed at this height
constexpr float kItemReach = 24.0f;  // pixels around a floor item that still hit
constexpr float kChestRise = 50.0f;  // chests are aimed at this height
constexpr float kChestReachX = 40.0f;
constexpr float kChestReachY = 45.0f;

// A chest by its name: beginning with 'b' or 'B'.
bool chestName(const std::string& name) { return !name.empty() && (name[0] == 'b' || name[0] == 'B'); }

}  // namespace

std::int32_t floorItemAt(World& world, std::int32_t x, std::int32_t y) {
  if (world.room == nullptr) return 0;
  const ImageCamera& camera = world.room->camera;
  const auto px = static_cast<float>(x);
  const auto py = static_cast<float>(y);
  std::int32_t best = 0;
  float bestDepth = 0.0f;
  for (const FloorItem& item : world.itemSink().floorItems(world.room->name)) {
    const Vec3 aim{item.position.x, item.position.y + kItemRise, item.position.z};
    float ix = 0.0f;
    float iy = 0.0f;
    float depth = 0.0f;
    if (!camera.project(aim, ix, iy, depth, kRoomCameraNear)) continue;
    if (std::fabs(ix - px) > kItemReach || std::fabs(iy - py) > kItemReach) continue;
    if (best == 0 || depth < bestDepth) {
      best = item.id;
      bestDepth = depth;
    }
  }
  return best;
}

std::int32_t chestAt(World& world, std::int32_t x, std::int32_t y) {
  if (world.room == nullptr) return 0;
  const ImageCamera& camera = world.room->camera;
  const auto px = static_cast<float>(x);
  const auto py = static_cast<float>(y);
  const ItemSink& items = world.itemSink();
  std::int32_t found = 0;
  for (const auto& [id, character] : world.characters) {
    if (isPartyMember(world, character) || !chestName(character.name) || !items.chestHasContents(world, id)) continue;
    const Vec3 aim{character.position.x, character.position.y + kChestRise, character.position.z};
    float cx = 0.0f;
    float cy = 0.0f;
    float depth = 0.0f;
    if (!camera.project(aim, cx, cy, depth, kRoomCameraNear)) continue;
    if (std::fabs(cx - px) <= kChestReachX && std::fabs(cy - py) <= kChestReachY) found = id;
  }
  return found;
}

}  // namespace halvex::game
