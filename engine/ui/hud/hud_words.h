#pragma once
// Small lookups of the HUD: the portrait of a hero, an item's symbol and
// the upper-case words of a notice text.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gamedata/item_def.h"

namespace halvex {

// The place of the lower-case name in "pirev", "ravund", "vemur",
// "nerilune", "mub", "ismera" (compared exactly), else -1; also the image
// of the portrait sets c_ports, c_gports and bigports.
std::int32_t heroPortraitIndex(std::string_view name);

// The definition's symbol as (sprite-set name, image); ("", -1) for no
// definition or an empty symbol name.
std::pair<std::string, std::int32_t> itemSymbolOf(const ItemDef* item);

// a to z and the Latin-1 letters 0xE0 to 0xFE but 0xF7 lose 0x20.
char upperLatin1(char c);

// The text upper-cased, cut into words: a blank ends a word that is not
// empty; a hyphen stays the last character of its word and ends it.
std::vector<std::string> splitUpperWords(std::string_view text);

}  // namespace halvex
