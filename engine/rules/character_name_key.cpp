/*
 * Builds a party member's item owner key from its animation set's folder name or, failing that, a
 * normalised form of its name.
 */
#include "engine/rules/character_name_key.h"

#include <string_view>

#include "common/files.h"

namespace halvex {
namespace {

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string characterNameKey(const game::Character& character) {
  if (character.animationSet != nullptr && !character.animationSet->folder.empty()) {
    return character.animationSet->folder;
  }
  std::string key = toLower(character.name);
  // For example "Bkorr9" lowers to "bkorr9", drops the leading b, then the trailing 9, giving
  // "korr".
  if (key.size() > 1 && std::string_view("hnfbi").find(key.front()) != std::string_view::npos) key.erase(0, 1);
  while (!key.empty() && !asciiLetter(key.back())) key.pop_back();
  return key;
}

}  // namespace halvex
