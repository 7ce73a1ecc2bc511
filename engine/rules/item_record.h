#pragma once
// One item instance of a running game (one stack of pieces) and where it
// is.

#include <cstdint>
#include <string>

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

struct ItemRecord {
  std::int32_t id = 0;
  std::int32_t type = 0;   // item number of the catalogue
  std::int32_t count = 1;
  ItemPlace place = ItemPlace::Carried;
  std::string ownerKey;    // Carried: the carrier's owner key
  std::int32_t ownerId = 0;  // Held: the holder
  std::string room;        // "area/room"
  Vec3 position;           // InRoom
  Vec3 flightTarget;
  std::int32_t flightTicks = 0;
  bool equipped = false;
  bool noDrop = false;
  std::int32_t charge = 100;
  std::int32_t level = 1;
  std::int32_t reserved = 0;
  std::int32_t shieldHits = -1;
  std::int32_t scriptValue = 0;
};

}  // namespace halvex
