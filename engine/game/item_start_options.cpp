#include "engine/game/item_start_options.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/rules/character_name_key.h"
#include "engine/rules/item_record.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/item_report.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr float kDropProbeHeight = 500.0f;  // the ray down starts so far above the hero
constexpr float kDropHeightSlack = 40.0f;   // the floor found may lie so far from the hero's height
constexpr std::array<Vec3, 6> kDropOffsets = {
    Vec3{250, 0, 0}, Vec3{-250, 0, 0}, Vec3{0, 0, 250}, Vec3{0, 0, -250}, Vec3{250, 0, 250}, Vec3{-250, 0, -250}};

// The decimal value, 0 for text that is no number.
std::int32_t optionValue(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The first of the offsets beside the hero with floor at about its height.
Vec3 dropPoint(const World& world, Vec3 hero) {
  for (const Vec3& offset : kDropOffsets) {
    const Vec3 above{hero.x + offset.x, hero.y + kDropProbeHeight, hero.z + offset.z};
    const FloorHit hit = world.room->navMesh.intersectRay(above, Vec3{0, -1, 0});
    if (hit.hit && std::fabs(hit.point.y - hero.y) <= kDropHeightSlack) return hit.point;
  }
  return hero;
}

}  // namespace

bool isItemOption(const std::string& arg) {
  return arg == "-item" || arg == "-equip" || arg == "-gold" || arg == "-drop";
}

void applyItemOptions(const std::vector<std::string>& options, World& world, ItemSystem& items) {
  const Character* hero = world.selectedCharacter();
  if (hero == nullptr) return;
  const std::string key = characterNameKey(*hero);
  for (std::size_t i = 0; i + 1 < options.size(); i += 2) {
    const std::string& option = options[i];
    const std::int32_t n = optionValue(options[i + 1]);
    if (option == "-item" || option == "-equip") {
      items.giveItem(key, n, 1, option == "-equip");
    } else if (option == "-gold") {
      items.giveItem(key, kMoneyItem, n, false);
    } else if (option == "-drop" && world.room != nullptr) {
      const std::int32_t id = items.giveItem(key, n, 1, false);
      if (id != 0) items.dropItem(world, id, dropPoint(world, hero->position));
    }
  }
  logItemReport(world, items);
}

}  // namespace halvex::game
