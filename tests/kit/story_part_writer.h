#pragma once
// The story part of a saved game, written from its byte layout for the
// tests of its reader. All integers little-endian, strings a uint32 length
// and the bytes, in this order:
//   arrival door       int32
//   visited rooms      uint32 count, then each name: string
//   map unlocked       uint8
//   game ended         uint8
//   old records        uint32 count, then each: string, int32, int32
//   sent character     int32
//   prepared request   name: string, has position: uint8, position: three
//                      float32, door: int32, arrival door: int32, set
//                      state: uint8, state value: int32, reason: string
//   history names      uint32 count, then each name: string
//   history handles    int32 each, in the names' order
// A part may end after the prepared request (older saves: no history) or
// after the history names (every handle 0). Counts are written as the
// lists are long unless a count is given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

struct StoryPartRequest {
  std::string name;
  std::uint8_t hasPosition = 0;
  Point3 position;
  std::int32_t door = -1;
  std::int32_t arrivalDoor = -1;
  std::uint8_t setState = 0;
  std::int32_t stateValue = 0;
  std::string reason;
};

struct StoryPartOldRecord {
  std::string text;
  std::int32_t first = 0;
  std::int32_t second = 0;
};

struct StoryPartHistory {
  std::string name;
  std::int32_t handle = 0;
};

enum class StoryPartEnd { Whole, AfterRequest, AfterNames };

struct StoryPart {
  std::int32_t arrivalDoor = -1;
  std::vector<std::string> visited;
  std::uint8_t mapUnlocked = 0;
  std::uint8_t gameEnded = 0;
  std::vector<StoryPartOldRecord> oldRecords;
  std::int32_t sentCharacter = 0;
  StoryPartRequest prepared;
  std::vector<StoryPartHistory> history;

  StoryPartEnd end = StoryPartEnd::Whole;
  Bytes extra;  // appended after the end
  // Counts written instead of the lists' lengths.
  std::optional<std::uint32_t> visitedCount;
  std::optional<std::uint32_t> oldRecordCount;
  std::optional<std::uint32_t> historyCount;
};

Bytes storyPartBytes(const StoryPart& part);

}  // namespace kit
