/*
 * Turns a game-variable address into readable text for logs. It tries, in order, a global's name,
 * a fixed typed-word name, the pointer-kind form, and finally a hexadecimal fallback.
 */
#include "engine/script/game_variable_names.h"

#include <cstdio>

#include "engine/script/character_stats.h"
#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"

namespace halvex {
namespace {

struct FixedName {
  std::uint32_t kind;
  std::uint32_t index;
  const char* name;
};

// Here the index is the byte offset of the typed word, so STRENGTH is kind 3, index 8. The stats
// words at offsets 48 and 52 have no fixed name and print as "*character_stats_p+12" and
// "*character_stats_p+13".
constexpr FixedName kFixedNames[] = {
    {kStatsKind, kStatWords[kStatLevel], "LEVEL"},
    {kStatsKind, kStatWords[kStatStrength], "STRENGTH"},
    {kStatsKind, kStatWords[kStatDexterity], "DEXTERITY"},
    {kStatsKind, kStatWords[kStatRanged], "RANGED"},
    {kStatsKind, kStatWords[kStatWisdom], "WISDOM"},
    {kStatsKind, kStatWords[kStatConstitution], "CONSTITUTION"},
    {kStatsKind, kStatWords[kStatHp], "HP"},
    {kStatsKind, kStatWords[kStatMagic], "MAGIC"},
    {kStatsKind, kStatWords[kStatArmourClass], "ARMOUR_CLASS"},
    {kKindSceneInfo, kRoomStateKey, "room_state"},
    {kKindSceneInfo, kRoomClearedKey, "is_room_cleared"},
};

struct KindName {
  std::uint32_t kind;
  const char* name;
};

constexpr KindName kPointerKinds[] = {
    {1, "chr_body_p"},          {kStatsKind, "character_stats_p"},    {4, "character_combat_p"},
    {5, "character_movement_p"}, {6, "character_misc_p"},     {7, "object_p"},
    {kKindLevelInfo, "level_info_p"}, {kKindSceneInfo, "scene_info_p"}, {10, "character_ai_data_p"},
    {11, "smack_object_p"},      {12, "psys_p"},              {101, "allocated_slot_adjustment"},
};

}  // namespace

std::string describeGameVariable(std::uint32_t type, std::uint32_t kind, std::uint32_t index) {
  // A global with a non-zero kind, or with index 101 or more, has no name here and ends in the
  // fallback form.
  if (type == kVariableGlobal && kind == 0) {
    if (const char* name = engineGlobalName(index)) return name;
  }
  if (type == kVariableTyped) {
    for (const FixedName& fixed : kFixedNames) {
      if (fixed.kind == kind && fixed.index == index) return fixed.name;
    }
    for (const KindName& pointer : kPointerKinds) {
      if (pointer.kind != kind) continue;
      std::string text = "*";
      text += pointer.name;
      text += '+';
      // The byte offset is turned into a word number by dividing by 4, so kind 4 with index 20
      // gives "*character_combat_p+5". An offset of 22 truncates to the same 5.
      text += std::to_string(index / 4);
      return text;
    }
  }
  char text[64];
  // Each value has at least two hex digits, and larger values print in full within the 64-byte
  // buffer. Values 1, 0 and 200 give "unknown_01_00_c8".
  std::snprintf(text, sizeof text, "unknown_%02x_%02x_%02x", type, kind, index);
  return text;
}

}  // namespace halvex
