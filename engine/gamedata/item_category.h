#pragma once
// Item categories from an item's kind code, their German names, and the
// sprite sheet and image of an item's icon.

#include <cstdint>
#include <string>

namespace halvex {

inline constexpr std::uint8_t kItemCategoryOther = 14;

// The category of a kind code (word 1 of an item record): 0 orb, 1 ranged
// weapon, 2 throwing weapon, 3 hand weapon, 4 shield, 5 special attack,
// 6 potion, 7 phial, 8 food, 9 key, 10 magic weapon, 11 ring or amulet,
// 12 summoning, 13 story item, 14 anything else.
std::uint8_t itemCategory(std::int32_t kindCode);

// "Kugel", "Fernwaffe", ... for the categories 0 to 14; "?" for any other.
const char* itemCategoryName(std::uint8_t category);

struct ItemIcon {
  std::string sheet;  // empty: no icon
  std::int32_t index = -1;
};

// An even code c from 2 to 65534 gives image c / 2 − first of the sheet
// whose range holds c / 2: p_main 0 to 55, p_pack 80 to 127, c_items 180
// to 192, p_misc 200 to 216; any other code gives none.
ItemIcon itemIcon(std::int32_t code);

}  // namespace halvex
