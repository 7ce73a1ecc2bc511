#pragma once
// Writes the command lists' part of a saved game's session state from its
// byte layout, independently of the engine's saving code:
//   uint32 count, then count records, little-endian.
//   Record (session versions 15 and later), 49 bytes: int32 character id,
//   start address, list address, program counter, phase, counter, cycle
//   index, rounds, partner; float32 target x, y, z; uint8 stopped.
//   Short record (versions 7 to 14), 19 bytes: int32 character id, start
//   address, program counter, counter; uint8 two flags; uint8 stopped.

#include <cstdint>
#include <vector>

#include "tests/kit/byte_writer.h"

namespace kit {

struct CommandListRecord {
  std::int32_t characterId = 0;
  std::int32_t startAddress = 0;
  std::int32_t listAddress = 0;
  std::int32_t programCounter = 0;
  std::int32_t phase = 0;
  std::int32_t counter = 0;
  std::int32_t cycleIndex = -1;
  std::int32_t rounds = 0;
  std::int32_t partner = 0;
  float targetX = 0.0f;
  float targetY = 0.0f;
  float targetZ = 0.0f;
  std::uint8_t stopped = 0;
};

struct ShortCommandListRecord {
  std::int32_t characterId = 0;
  std::int32_t startAddress = 0;
  std::int32_t programCounter = 0;
  std::int32_t counter = 0;
  std::uint8_t firstFlag = 0;
  std::uint8_t secondFlag = 0;
  std::uint8_t stopped = 0;
};

// The count, then the records.
Bytes commandListPart(const std::vector<CommandListRecord>& records);
Bytes shortCommandListPart(const std::vector<ShortCommandListRecord>& records);

}  // namespace kit
