#pragma once
// The item block of a saved game ("ITEM"), written from its byte layout for
// the tests of its reader. Little-endian; a string is a uint32 byte count
// and the bytes; int64 low word first; bool and place one byte:
//   magic "ITEM" (0x4D455449), version uint32
//   record count uint32, then per record: id, type, count (int32), place
//     (uint8), owner key (string), owner id (int32), room (string), x, y,
//     z (float32), equipped, no drop (uint8), charge, level, reserved,
//     shield hits, script value (int32)
//   next serial, money (int32)
//   counters: count, then name (string), value (int32)
//   unlocked exits, taken room items: count, then strings
//   active classes: count, then owner key (string), class (int32)
//   timed effects: count, then owner key (string), item type (int32),
//     end tick (int64)
//   notice type (int32), notice until (int64)
//   version 2 only: saved equipment: count, then character id (int32),
//     list length (uint32), item ids (int32 each)
// Entries are written in the order given; a count, when set, is written in
// place of the list's length.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

struct ItemBlockRecord {
  std::int32_t id = 0x00B00001;
  std::int32_t type = 0;
  std::int32_t count = 1;
  std::uint8_t place = 0;
  std::string ownerKey;
  std::int32_t ownerId = 0;
  std::string room;
  Point3 position;
  std::uint8_t equipped = 0;
  std::uint8_t noDrop = 0;
  std::int32_t charge = 100;
  std::int32_t level = 1;
  std::int32_t reserved = 0;
  std::int32_t shieldHits = -1;
  std::int32_t scriptValue = 0;
};

struct ItemBlockEffect {
  std::string ownerKey;
  std::int32_t itemType = 0;
  std::int64_t endTick = 0;
};

struct ItemBlock {
  std::uint32_t magic = 0x4D455449;
  std::uint32_t version = 2;
  std::optional<std::uint32_t> recordCount;
  std::vector<ItemBlockRecord> records;
  std::int32_t nextSerial = 1;
  std::int32_t money = 0;
  std::vector<std::pair<std::string, std::int32_t>> counters;
  std::vector<std::string> unlockedExits;
  std::vector<std::string> takenRoomItems;
  std::vector<std::pair<std::string, std::int32_t>> activeClass;
  std::vector<ItemBlockEffect> timedEffects;
  std::int32_t noticeType = -1;
  std::int64_t noticeUntil = 0;
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> savedEquipment;
};

Bytes writeItemBlock(const ItemBlock& block);

}  // namespace kit
