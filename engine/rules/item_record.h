#pragma once
// One item instance of a running game (one stack of pieces) and where it
// is, and the whole changeable item state of a game that is saved with it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/byte_append.h"
#include "engine/core/vec3.h"

namespace halvex {

enum class ItemPlace : std::uint8_t { Carried = 0, Held = 1, InRoom = 2, Gone = 3 };

// Equipment classes; an owner has at most one equipped item per class.
inline constexpr std::uint8_t kEquipHandWeapon = 0;
inline constexpr std::uint8_t kEquipRangedWeapon = 1;
inline constexpr std::uint8_t kEquipOrb = 2;
inline constexpr std::uint8_t kEquipChargedItem = 3;
inline constexpr std::uint8_t kEquipShield = 4;
inline constexpr std::uint8_t kEquipSpecialAttack = 5;
inline constexpr std::uint8_t kEquipNone = 6;

// Item numbers the rules treat by number.
inline constexpr std::int32_t kMagicPickUpItem = 83;
inline constexpr std::int32_t kMoneyItem = 85;
inline constexpr std::int32_t kArrowsItem = 108;
inline constexpr std::int32_t kFireArrowsItem = 109;

// Item ids are this base plus the state's serial.
inline constexpr std::int32_t kItemIdBase = 0x00B00000;

// The charge of a charged item that is ready.
inline constexpr std::int32_t kFullCharge = 100;

struct ItemRecord {
  std::int32_t id = 0;
  std::int32_t type = 0;   // item number of the catalogue
  std::int32_t count = 1;
  ItemPlace place = ItemPlace::Carried;
  std::string ownerKey;    // Carried: the carrier's owner key
  std::int32_t ownerId = 0;  // Held: the holder
  std::string room;        // "area/room"
  Vec3 position;           // InRoom
  Vec3 flightTarget;       // not saved
  std::int32_t flightTicks = 0;  // not saved; 0 at rest
  bool equipped = false;
  bool noDrop = false;     // Held: vanishes with its holder
  std::int32_t charge = 100;
  std::int32_t level = 1;
  std::int32_t reserved = 0;
  std::int32_t shieldHits = -1;
  std::int32_t scriptValue = 0;
};

// A potion with a duration still in effect.
struct TimedEffect {
  std::string ownerKey;
  std::int32_t itemType = 0;
  std::int64_t endTick = 0;

  bool operator==(const TimedEffect&) const = default;
};

inline constexpr std::uint32_t kItemsStateMagic = 0x4D455449;  // "ITEM"
inline constexpr std::uint32_t kItemsStateVersion = 2;

struct ItemsState {
  std::vector<ItemRecord> records;  // in creation order; never removed
  std::int32_t nextSerial = 1;
  std::int32_t money = 0;
  std::map<std::string, std::int32_t> counters;  // ammunition by name; missing = 0
  std::set<std::string> unlockedExits;
  std::set<std::string> takenRoomItems;
  std::map<std::string, std::int32_t> activeClass;  // by owner key
  std::vector<TimedEffect> timedEffects;
  std::int32_t noticeType = -1;  // -1: no notice
  std::int64_t noticeUntil = 0;
  std::map<std::int32_t, std::vector<std::int32_t>> savedEquipment;  // by character id

  // The first record with that id, or null.
  ItemRecord* find(std::int32_t id);
  const ItemRecord* find(std::int32_t id) const;

  // Appends the block "ITEM", always the newest version (the saved game
  // adds its length).
  static void write(const ItemsState& state, ByteList& out);
  // A whole block of version 1 or 2; throws "ItemsState: …" runtime errors
  // and the byte views' range errors. Bytes after it are ignored.
  static ItemsState read(const std::uint8_t* data, std::size_t length);
};

}  // namespace halvex
