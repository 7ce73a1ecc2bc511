/*
 * Turns a room's "area/room" name into a display label by looking up its upper-cased parts in the
 * global texts.
 */
#include "engine/game/room_label.h"

#include <cctype>

namespace halvex::game {
namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string roomLabel(const GlobalTexts& texts, const std::string& roomName) {
  const std::size_t slash = roomName.find('/');
  const std::string area = roomName.substr(0, slash);
  // Without a slash the whole name is the area and there is no room part; "castle/hall" tries
  // HALL, then CASTLE followed by " (hall)".
  const std::string rest = slash == std::string::npos ? std::string() : roomName.substr(slash + 1);
  if (!rest.empty()) {
    const auto room = texts.find(upper(rest));
    if (room != texts.end()) return room->second;
  }
  const auto areaText = texts.find(upper(area));
  const std::string label = areaText != texts.end() ? areaText->second : area;
  return rest.empty() ? label : label + " (" + rest + ")";
}

}  // namespace halvex::game
