/*
 * Lookups the HUD needs: a hero name's place in a fixed portrait list, an item definition's symbol
 * as a pair, and a Latin-1 upper-casing that cuts notice text into the words the party bar stacks
 * line by line.
 */
#include "engine/ui/hud/hud_words.h"

#include <array>

namespace halvex {

namespace {

// The position in this array is the image index in the portrait sets, so reordering or inserting
// names shifts every hero's portrait.
constexpr std::array<std::string_view, 6> kPortraitNames = {"pirev", "ravund", "vemur", "nerilune", "mub", "ismera"};

}  // namespace

std::int32_t heroPortraitIndex(std::string_view name) {
  for (std::size_t i = 0; i < kPortraitNames.size(); ++i) {
    if (kPortraitNames[i] == name) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::pair<std::string, std::int32_t> itemSymbolOf(const ItemDef* item) {
  if (item == nullptr || item->iconSheet.empty()) return {std::string(), -1};
  return {item->iconSheet, item->iconIndex};
}

char upperLatin1(char c) {
  const auto u = static_cast<unsigned char>(c);
  const bool ascii = u >= 'a' && u <= 'z';
  const bool latin = u >= 0xE0 && u <= 0xFE && u != 0xF7;
  // Each lower-case letter here sits 0x20 above its upper-case one, e.g. 'a' at 0x61 becomes 'A'
  // at 0x41; every other byte is returned unchanged.
  return ascii || latin ? static_cast<char>(u - 0x20) : c;
}

std::vector<std::string> splitUpperWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    word += upperLatin1(c);
    // The hyphen is appended before this check, so "ice-orb" becomes "ICE-" and "ORB".
    if (c == '-') {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace halvex
