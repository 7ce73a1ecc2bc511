#pragma once
// How the HUD shows an item and its use: the item type's symbol from its
// icon sheet, its name for the player, the name of the character who uses
// it and the word for whether the use worked.

#include <cstdint>
#include <string>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"

namespace halvex {

namespace game {
class ItemSystem;
struct Character;
}  // namespace game

// Draws the type's symbol at (x, y); nothing for a type without definition
// or icon.
void drawItemSymbol(Surface& surface, AssetCache& assets, const game::ItemSystem& items, std::int32_t type, int x,
                    int y);

// The item's global text, else its internal name, else its number.
std::string itemDisplayName(const AssetCache& assets, const game::ItemSystem& items, std::int32_t type);

// The character's name in UTF-8, "?" for none.
std::string characterDisplayName(const game::Character* character);

// The word for an item's use that worked or did nothing.
const char* useOutcome(bool worked);

}  // namespace halvex
