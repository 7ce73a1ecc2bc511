#include "engine/script/game_variable_names.h"

#include <cstdio>

#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"

namespace halvex {
namespace {

struct FixedName {
  std::uint32_t kind;
  std::uint32_t index;
  const char* name;
};

constexpr FixedName kFixedNames[] = {
    {3, 4, "LEVEL"},  {3, 8, "STRENGTH"}, {3, 12, "DEXTERITY"}, {3, 16, "RANGED"},       {3, 20, "WISDOM"},
    {3, 24, "CONSTITUTION"}, {3, 28, "HP"}, {3, 32, "MAGIC"},   {3, 44, "ARMOUR_CLASS"},
    {kKindSceneInfo, 8, "room_state"},      {kKindSceneInfo, 44, "is_room_cleared"},
};

struct KindName {
  std::uint32_t kind;
  const char* name;
};

constexpr KindName kPointerKinds[] = {
    {1, "chr_body_p"},          {3, "character_stats_p"},    {4, "character_combat_p"},
    {5, "character_movement_p"}, {6, "character_misc_p"},     {7, "object_p"},
    {kKindLevelInfo, "level_info_p"}, {kKindSceneInfo, "scene_info_p"}, {10, "character_ai_data_p"},
    {11, "smack_object_p"},      {12, "psys_p"},              {101, "allocated_slot_adjustment"},
};

}  // namespace

std::string describeGameVariable(std::uint32_t type, std::uint32_t kind, std::uint32_t index) {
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
      text += std::to_string(index / 4);
      return text;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "unknown_%02x_%02x_%02x", type, kind, index);
  return text;
}

}  // namespace halvex
