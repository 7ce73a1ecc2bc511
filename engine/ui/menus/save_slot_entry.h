#pragma once
// One line of the save and load pages: a slot as the game fills it in.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

struct SaveSlotEntry {
  bool exists = false;
  bool damaged = false;
  std::string name;
  std::string placeLabel;    // the saved room as the pages name it
  std::string dateText;      // local date and time of saving; empty when unknown
  std::string playTimeText;  // "h:mm:ss"
  std::int32_t previewWidth = 0;
  std::int32_t previewHeight = 0;
  std::vector<std::uint32_t> previewPixels;  // 0x00RRGGBB, row by row
};

}  // namespace halvex
