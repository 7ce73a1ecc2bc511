/*
 * Turns catalogue records into single lines of space-separated fields, so tests compare whole
 * lists and a mismatch prints as readable text. The list helpers apply the one-record formatters
 * in order.
 */
#include "tests/gamedata/catalogue_text.h"

#include <cstdio>

namespace halvex {

std::string slotLine(const AnimSlot& slot) {
  // An empty file leaves two spaces before the bar, as in "Stehen  | ...".
  return std::to_string(slot.source) + " " + std::to_string(slot.slot) + " " + std::to_string(slot.group) + " " +
         std::to_string(slot.kind) + " " + slot.name + " " + slot.file + " | " + slot.origin;
}

std::vector<std::string> slotLines(const std::vector<AnimSlot>& slots) {
  std::vector<std::string> lines;
  for (const AnimSlot& slot : slots) lines.push_back(slotLine(slot));
  return lines;
}

std::vector<std::string> variableLines(const std::vector<CharacterVariable>& variables) {
  std::vector<std::string> lines;
  for (const CharacterVariable& v : variables) {
    lines.push_back(std::to_string(v.kind) + " " + std::to_string(v.offset) + " " + std::to_string(v.value) + " " +
                    v.name);
  }
  return lines;
}

std::vector<std::string> folderNames(const GameData& data) {
  std::vector<std::string> names;
  for (const CharacterFolder& folder : data.characterFolders) names.push_back(folder.name);
  return names;
}

std::string measureLine(const CharacterFolder& folder) {
  char text[160];
  // %g prints 30 rather than 30.000000, which is why expectations read "height 70". Longer text is
  // cut to the 160-byte buffer.
  std::snprintf(text, sizeof text, "nodes %d height %g width %g depth %g foot %g", folder.nodeCount,
                static_cast<double>(folder.height), static_cast<double>(folder.width),
                static_cast<double>(folder.depth), static_cast<double>(folder.footY));
  return text;
}

}  // namespace halvex
