#include "engine/ui/hud/item_report.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/item_system.h"
#include "engine/world/world.h"
#include "engine/world/screen_points.h"

namespace halvex {

void logItemReport(const game::World& world, const game::ItemSystem& items) {
  if (world.room == nullptr) return;
  const ImageCamera& camera = world.room->camera;
  for (const ItemRecord* record : items.itemsInRoom(world.room->name)) {
    const ItemDef* item = items.definition(record->type);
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
    const std::vector<const ItemRecord*> held = items.itemsHeldBy(id);
    if (held.empty()) continue;
    std::string list;
    for (const ItemRecord* record : held) list += " " + std::to_string(record->type) + (record->equipped ? "*" : "");
    logLine("  Figur %s trägt:%s", krv::latin1ToUtf8(character.name).c_str(), list.c_str());
  }
}

}  // namespace halvex
