#pragma once
// The kinds of missiles, chosen by the missile key of the firing weapon's
// item definition (the first word of its item-table row).

#include <cstdint>

#include "engine/gamedata/item_def.h"

namespace halvex::game {

struct MissileKind {
  std::int32_t key = 0;
  float size = 0.0f;   // length of the missile
  float speed = 0.0f;  // units per tick
  std::int32_t damageRow = 0;
  bool gravity = false;
  bool hitReaction = false;
};

// The first kind of the built-in table with that key, or null.
const MissileKind* missileKindByKey(std::int32_t key);

// The item's missile key.
inline std::int32_t missileKeyOf(const ItemDef& item) { return item.raw[0]; }

}  // namespace halvex::game
