// The item start options (-item, -equip, -gold, -drop with their values)
// and the item report the HUD controller writes after them and at every
// room change.
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/world/screen_points.h"

namespace halvex {
namespace {

constexpr std::int32_t kMoneyTypeHudItemOptions = 85;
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
Vec3 dropPoint(const game::World& world, Vec3 hero) {
  for (const Vec3& offset : kDropOffsets) {
    const Vec3 above{hero.x + offset.x, hero.y + kDropProbeHeight, hero.z + offset.z};
    const game::FloorHit hit = world.room->navMesh.intersectRay(above, Vec3{0, -1, 0});
    if (hit.hit && std::fabs(hit.point.y - hero.y) <= kDropHeightSlack) return hit.point;
  }
  return hero;
}

}  // namespace

bool isItemOption(const std::string& arg) {
  return arg == "-item" || arg == "-equip" || arg == "-gold" || arg == "-drop";
}

void HudController::applyItemOptions(const std::vector<std::string>& options, game::World& world) {
  const game::Character* hero = world.selectedCharacter();
  if (items_ == nullptr || hero == nullptr) return;
  const std::string key = characterNameKey(*hero);
  for (std::size_t i = 0; i + 1 < options.size(); i += 2) {
    const std::string& option = options[i];
    const std::int32_t n = optionValue(options[i + 1]);
    if (option == "-item" || option == "-equip") {
      items_->giveItem(key, n, 1, option == "-equip");
    } else if (option == "-gold") {
      items_->giveItem(key, kMoneyTypeHudItemOptions, n, false);
    } else if (option == "-drop" && world.room != nullptr) {
      const std::int32_t id = items_->giveItem(key, n, 1, false);
      if (id != 0) items_->dropItem(world, id, dropPoint(world, hero->position));
    }
  }
  logItems(world);
}

void HudController::logItems(game::World& world) {
  if (items_ == nullptr || world.room == nullptr) return;
  const ImageCamera& camera = world.room->camera;
  for (const ItemRecord* record : items_->itemsInRoom(world.room->name)) {
    const ItemDef* item = items_->definition(record->type);
    const Vec3& p = record->position;
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    long screenX = 0;
    long screenY = 0;
    if (camera.project(p, x, y, depth, game::kPointerCameraNear)) {
      screenX = std::lround(x) - world.scrollX;
      screenY = std::lround(y) - world.scrollY;
    }
    logLine("  Gegenstand %d %s am Boden bei %.0f %.0f %.0f, im Bild %ld,%ld", record->type,
            item != nullptr ? krv::latin1ToUtf8(item->key).c_str() : "?", static_cast<double>(p.x),
            static_cast<double>(p.y), static_cast<double>(p.z), screenX, screenY);
  }
  for (const auto& [id, character] : world.characters) {
    const std::vector<const ItemRecord*> held = items_->itemsHeldBy(id);
    if (held.empty()) continue;
    std::string list;
    for (const ItemRecord* record : held) list += " " + std::to_string(record->type) + (record->equipped ? "*" : "");
    logLine("  Figur %s trägt:%s", krv::latin1ToUtf8(character.name).c_str(), list.c_str());
  }
}

}  // namespace halvex
