#pragma once
// A catalogue and ammunition table for the HUD model's tests, held in
// memory: an item of every kind the HUD lists sorts, with symbols, slots
// and labels, a hero folder with stats and a display name, and a World
// whose party the tests set up with characters and item records directly.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gamedata/door_keys.h"
#include "engine/gamedata/game_data.h"
#include "engine/rules/item_record.h"
#include "engine/rules/item_system.h"
#include "engine/world/world.h"
#include "tests/kit/temp_folder.h"

namespace halvex::test {

// Item types of the catalogue.
inline constexpr std::int32_t kFireOrb = 0;
inline constexpr std::int32_t kSword = 3;
inline constexpr std::int32_t kBow = 8;  // shows the "Arrows" gauge
inline constexpr std::int32_t kKnives = 9;
inline constexpr std::int32_t kAxes = 12;  // no "Axes" row: no gauge
inline constexpr std::int32_t kShield = 18;
inline constexpr std::int32_t kSpecial = 19;
inline constexpr std::int32_t kWand = 20;  // a charged item
inline constexpr std::int32_t kPotion = 21;
inline constexpr std::int32_t kVial = 24;
inline constexpr std::int32_t kFood = 25;
inline constexpr std::int32_t kStory = 26;
inline constexpr std::int32_t kBareItem = 30;  // no symbol
inline constexpr std::int32_t kKey = 60;
inline constexpr std::int32_t kLooseKey = 61;  // a key without the key slot
inline constexpr std::int32_t kUndefined = 200;

inline constexpr std::int32_t kShieldHits = 40;
inline constexpr std::int32_t kSwordLevel = 2;  // word 21
inline constexpr std::int32_t kFoodHealing = 10;
inline constexpr std::int32_t kArrowMaximum = 60;
inline constexpr std::int32_t kKnifeMaximum = 20;

GameData hudCatalogue();
DoorKeyTables hudAmmunition();

// The hero folder's display name and stats (LEVEL … ARMOUR_CLASS).
inline constexpr const char* kVemurDisplayName = "Vemur der K\xE4mpfer";

class HudWorldTest : public ::testing::Test {
 protected:
  HudWorldTest();

  // A party member of that name (owner key: the name lowered without its
  // first letter), appended to the party.
  game::Character& member(const std::string& name);
  // A carried record of the owner; the id is kItemIdBase + serial, so that
  // records sort by the order made unless an id is given.
  ItemRecord& carry(const std::string& owner, std::int32_t type, std::int32_t count = 1, bool equipped = false,
                    std::int32_t id = 0);

  // The kit's demo game, written once for the suite: the World reads its
  // area table.
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  GameData catalogue = hudCatalogue();
  game::ItemSystem items{catalogue, hudAmmunition()};
  game::World world;
  std::int32_t nextId = 1;
};

}  // namespace halvex::test
