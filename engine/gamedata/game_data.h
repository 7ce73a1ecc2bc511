#pragma once
// The game-data catalogue: the game's static data, built once from its data
// scripts and then only read.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamedata/anim_slot.h"
#include "engine/gamedata/character_folder.h"
#include "engine/gamedata/character_template.h"
#include "engine/gamedata/item_def.h"
#include "engine/gamedata/room_script_census.h"
#include "engine/gamedata/spell_def.h"

namespace halvex {

// A record of the hero list of chars/charstat.sct with any of its words 1
// to 3 set: the handle id, then words 1 to 4 as stored.
struct HeroRow {
  std::int32_t handleId = 0;
  std::array<std::int32_t, 4> words{};

  bool operator==(const HeroRow&) const = default;
};

using DamageRow = std::array<std::int32_t, 12>;
using DamageTable = std::vector<DamageRow>;  // position = row number

struct GameData {
  std::vector<CharacterFolder> characterFolders;  // sorted by name
  std::vector<ItemDef> items;                  // position = item number
  std::vector<SpellDef> spells;
  std::vector<CharacterTemplate> templates;    // position = enemy type number
  std::vector<HeroRow> heroRows;
  std::vector<std::string> movementNames;      // gen_anim's 165 movement slots
  std::vector<std::vector<AttackEntry>> attackGroups;  // gen_anim's 5 groups of 28
  std::vector<std::string> extraNames;         // position = extra template number
  DamageTable damageRows;
  RoomScriptCensus census;
  std::vector<std::string> warnings;

  // The folder of that name, compared after lowering it; null when none.
  const CharacterFolder* characterFolder(const std::string& name) const;
  // Null for an index outside the list.
  const CharacterTemplate* characterTemplate(std::int64_t index) const;
  const ItemDef* item(std::int64_t index) const;
  // The first spell whose index is id; null when none.
  const SpellDef* findSpell(std::int32_t id) const;
};

}  // namespace halvex
