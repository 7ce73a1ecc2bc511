/*
 * Cuts the text at each separator with find and substr; a trailing separator adds no empty piece,
 * because the loop stops once start reaches the end.
 */
#include "engine/game/text_fields.h"

namespace halvex::game {

std::vector<std::string> splitFields(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Checking start against the size is what makes "" give no pieces and "3," stop after "3".
  while (start < text.size()) {
    const std::size_t cut = text.find(separator, start);
    if (cut == std::string::npos) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  return fields;
}

}  // namespace halvex::game
