#pragma once
// A character template of chars/chartemp.sct: the kind of enemy that
// scripts create by its enemy type number.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

// One inventory tuple of a template.
struct TemplateItem {
  std::int32_t item = 0;
  std::int32_t equipped = 0;  // non-zero: a new character of the template wears it
  std::int32_t flags = 0;
  std::int32_t extra = 0;     // only items 0 to 7 (the spell orbs) have it

  bool operator==(const TemplateItem&) const = default;
};

struct CharacterTemplate {
  std::int32_t index = 0;   // the enemy type number
  std::string name;         // kind letter + folder name, as written
  char kindLetter = 0;      // first character of the name
  std::string folder;       // the matching character folder's name
  std::string secondName;
  std::vector<std::int32_t> words;  // the whole body
  std::int32_t kind = -1;           // body words 0, 1 and 2
  std::int32_t effectA = -1;
  std::int32_t effectB = -1;
  std::vector<TemplateItem> items;
  std::vector<std::int32_t> aiWords;  // the words after the tuples' terminator
  std::int32_t aiFirst = -1;
  std::int32_t levelAi = -1;      // the value after the first key 7 of aiWords
  std::int32_t folderIndex = -1;  // position of the matching folder
  std::int32_t roomUses = 0;      // calls of the room scripts that create it
};

}  // namespace halvex
