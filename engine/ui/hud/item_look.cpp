/*
 * Turns item types into what the HUD shows: a symbol drawn from the definition's icon sheet, a
 * UTF-8 display name, a character's name and the log word for a use.
 */
#include "engine/ui/hud/item_look.h"

#include "engine/core/text_encoding.h"
#include "engine/rules/item_system.h"
#include "engine/world/character.h"

namespace halvex {

void drawItemSymbol(Surface& surface, AssetCache& assets, const game::ItemSystem& items, std::int32_t type, int x,
                    int y) {
  const ItemDef* item = items.definition(type);
  if (item == nullptr || item->iconSheet.empty() || item->iconIndex < 0) return;
  assets.spriteSet(item->iconSheet)->draw(surface, assets.basePalette(), item->iconIndex, x, y);
}

std::string itemDisplayName(const AssetCache& assets, const game::ItemSystem& items, std::int32_t type) {
  const ItemDef* item = items.definition(type);
  // An unknown type, including the −1 passed for a missing record, shows as its number.
  if (item == nullptr) return std::to_string(type);
  // The text table entry under the item's key wins over the internal name; both are Latin-1 and
  // converted to UTF-8.
  if (assets.hasText(item->key)) return krv::latin1ToUtf8(assets.text(item->key));
  return krv::latin1ToUtf8(item->name);
}

std::string characterDisplayName(const game::Character* character) {
  return character != nullptr ? krv::latin1ToUtf8(character->name) : std::string("?");
}

const char* useOutcome(bool worked) { return worked ? "ja" : "nichts geschieht"; }

}  // namespace halvex
