#pragma once
// A World on the kit game with the game's combat and a real ItemSystem as
// its item sink, for the item tests. The kit hero HVEMUR (owner key
// "vemur") leads the party in the camp room, which has no script.

#include <gtest/gtest.h>

#include <string>

#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "engine/world/world.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {

class ItemWorldTest : public KitWorldTest {
 protected:
  ItemWorldTest() {
    enterWithKitHero(world, kit::kKitCampRoom, -1);
    hero = world.selectedCharacter();
    key = characterNameKey(*hero);
  }

  // The record of the id; fails the test when there is none.
  ItemRecord& item(std::int32_t id) {
    ItemRecord* record = items.state.find(id);
    EXPECT_NE(record, nullptr) << id;
    static ItemRecord none;
    return record != nullptr ? *record : none;
  }

  ItemSystem items{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
  World world{root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()};
  CombatSystem& combat = dynamic_cast<CombatSystem&>(*world.combatSystem());
  Character* hero = nullptr;
  std::string key;
};

}  // namespace halvex::game::test
