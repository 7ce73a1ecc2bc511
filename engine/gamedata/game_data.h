#pragma once
// The game-data catalogue: the game's static data, built once from its data
// scripts and then only read.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamedata/character_folder.h"
#include "engine/gamedata/character_template.h"
#include "engine/gamedata/item_def.h"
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
  std::vector<std::string> extraNames;         // position = extra template number
  DamageTable damageRows;
  std::vector<std::string> warnings;
};

}  // namespace halvex
