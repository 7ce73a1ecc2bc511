/*
 * Logs the World's current room: each item record lying there with its room position and its point
 * projected into the frame, then each character holding items as a list of types, with an asterisk
 * after each equipped one.
 */
#include "engine/ui/hud/item_report.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/item_system.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex {

void logItemReport(const game::World& world, const game::ItemSystem& items) {
  if (world.room == nullptr) return;
  for (const ItemRecord* record : items.itemsInRoom(world.room->name)) {
    const ItemDef* item = items.definition(record->type);
    const Vec3& p = record->position;
    const game::FramePoint at =
        game::roomPointInFrame(world, p, kRoomCameraNear, game::PixelRounding::nearest).value_or(game::FramePoint{});
    logLine("  Gegenstand %d %s am Boden bei %.0f %.0f %.0f, im Bild %ld,%ld", record->type,
            item != nullptr ? krv::latin1ToUtf8(item->key).c_str() : "?", static_cast<double>(p.x),
            static_cast<double>(p.y), static_cast<double>(p.z), static_cast<long>(at.x), static_cast<long>(at.y));
  }
  for (const auto& [id, character] : world.characters) {
    const std::vector<const ItemRecord*> held = items.itemsHeldBy(id);
    // Characters holding nothing are left out of the report.
    if (held.empty()) continue;
    std::string list;
    for (const ItemRecord* record : held) list += " " + std::to_string(record->type) + (record->equipped ? "*" : "");
    logLine("  Figur %s trägt:%s", krv::latin1ToUtf8(character.name).c_str(), list.c_str());
  }
}

}  // namespace halvex
