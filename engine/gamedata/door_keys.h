#pragma once
// The locked doors of chars/door_key.sct and the ammunition kinds of
// chars/items/weapons.sct.
//
// door_key_table_p: records of 10 words (area name, room name, exit
// number, key item, three whole numbers, two words not read, flags), at
// most 256, ended by a record whose area word is 0 or no data address.
// ammo_list_p: pairs (name, address of 4 values), at most 64, ended by a
// pair whose name word is 0 or no data address.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_root.h"

namespace halvex {

inline constexpr const char* kDoorKeyFile = "chars/door_key.sct";

struct DoorKeyEntry {
  std::string area;  // lower case
  std::string room;  // lower case
  std::int32_t door = -1;     // exit number in the room
  std::int32_t keyItem = -1;  // item number of the key
  std::array<float, 3> values{};
  std::int32_t flags = 0;  // bit 0: the key item opens the door
};

struct AmmoEntry {
  std::string name;  // trailing blanks and tabs cut
  std::array<std::int32_t, 4> values{};
};

struct DoorKeyTables {
  std::vector<DoorKeyEntry> doorKeys;
  std::vector<AmmoEntry> ammo;
  std::vector<std::string> warnings;
};

// Reads both tables. Never throws for a missing or bad file: each problem
// becomes a warning, and a failed door-key file does not stop the
// ammunition from being read.
DoorKeyTables loadDoorKeysAndAmmo(const DataRoot& dataRoot);

// The first entry of that door whose area + "/" + room equals roomPath,
// both lower-cased; null when none does.
const DoorKeyEntry* findDoorKeyEntry(const std::vector<DoorKeyEntry>& doorKeys, std::string_view roomPath,
                                     std::int32_t door);

// The first entry whose name equals name exactly; null when none does.
const AmmoEntry* findAmmoEntry(const DoorKeyTables& tables, std::string_view name);

}  // namespace halvex
