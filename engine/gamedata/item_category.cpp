/*
 * Maps item kind codes to categories and their German names, and icon codes to a sprite sheet and
 * an image index. itemCategory's result indexes kCategoryNames, whose 15 entries follow the
 * category order, with 14 for every other code.
 */
#include "engine/gamedata/item_category.h"

#include <iterator>

namespace halvex {
namespace {

constexpr const char* kCategoryNames[] = {
    "Kugel",         "Fernwaffe", "Wurfwaffe",    "Handwaffe",  "Schild",
    "Spezialangriff", "Trank",    "Phiole",       "Nahrung",    "Schlüssel",
    "magische Waffe", "Ring/Amulett", "Beschwörung", "Story",   "anderes",
};

struct IconRange {
  std::int32_t first;
  std::int32_t count;
  const char* sheet;
};

// Ranges are in units of half the icon code, covering first to first + count − 1.
constexpr IconRange kIconRanges[] = {
    {0, 56, "p_main"},
    {80, 48, "p_pack"},
    {180, 13, "c_items"},
    {200, 17, "p_misc"},
};

}  // namespace

std::uint8_t itemCategory(std::int32_t kindCode) {
  switch (kindCode) {
    case 6: return 0;
    case 2: return 1;
    case 11: return 2;
    case 1: return 3;
    case 3: return 4;
    case 10: return 5;
    case 4: return 6;
    case 5: return 7;
    case 8: return 8;
    case 13: return 9;
    case 7: return 10;
    case 12: return 11;
    case 9: return 12;
    case 14:
    case 15:
    case 16: return 13;
    default: return kItemCategoryOther;
  }
}

const char* itemCategoryName(std::uint8_t category) {
  return category < std::size(kCategoryNames) ? kCategoryNames[category] : "?";
}

ItemIcon itemIcon(std::int32_t code) {
  // Code 0, negative, odd or above 65535 gives an empty sheet and index -1.
  if (code < 1 || code > 65535 || code % 2 != 0) return {};
  // For example, code 170 gives o = 85, which lies in p_pack (80 to 127), giving image 5.
  const std::int32_t o = code / 2;
  for (const IconRange& range : kIconRanges) {
    if (o >= range.first && o < range.first + range.count) return {range.sheet, o - range.first};
  }
  return {};
}

}  // namespace halvex
