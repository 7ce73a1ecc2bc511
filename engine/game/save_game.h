#pragma once
// A saved game in memory: the head of the file (name, time, room, tick),
// the small picture of the screen, the session state and the item
// records, as the save file holds them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex::game {

// The version of the save file container that this engine writes and reads.
inline constexpr std::uint32_t kSaveFormatVersion = 1;
// The longest save name in bytes.
inline constexpr std::size_t kSaveNameLimit = 32;

// Five words of the ITEM chunk, kept as read and written back unchanged.
using SaveItemRecord = std::array<std::uint32_t, 5>;

struct SaveGame {
  std::string name;
  std::int64_t savedAt = 0;  // seconds since 1970-01-01 UTC
  std::string roomName;      // "area/room"; empty without a room
  std::int64_t tick = 0;     // the World's tick
  std::uint32_t formatVersion = kSaveFormatVersion;
  std::int32_t previewWidth = 0;  // 0: no picture
  std::int32_t previewHeight = 0;
  std::vector<std::uint32_t> previewPixels;  // 0x00RRGGBB, row by row
  std::vector<std::uint8_t> sessionState;
  std::vector<SaveItemRecord> itemRecords;

  bool operator==(const SaveGame&) const = default;
};

// The head of a save.
struct SaveInfo {
  std::string name;
  std::int64_t savedAt = 0;
  std::string roomName;
  std::int64_t tick = 0;
  std::uint32_t formatVersion = kSaveFormatVersion;

  bool operator==(const SaveInfo&) const = default;
};

// A picture of 0x00RRGGBB pixels, row by row; empty: 0 × 0.
struct PreviewImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;

  bool operator==(const PreviewImage&) const = default;
};

}  // namespace halvex::game
