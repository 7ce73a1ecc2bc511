#pragma once
// A World on the kit game with the game's combat, a real ItemSystem and a
// recording sound sink and magic, entered with the kit hero at the store
// ovlen/lager (kit_items.h): its floor items lie about, its chests stand
// there and its exit 0 is locked by the store key.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "engine/world/world.h"
#include "tests/kit/kit_items.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

// A point as text ("x,y,z"), for comparing points.
inline std::string pointText(Vec3 point) { return callArgument(point); }

class StoreWorldTest : public KitWorldTest {
 public:  // the tests' tables reach the fixture through references
  StoreWorldTest() {
    enterWithKitHero(world, kit::kKitStoreRoom, -1);
    hero = world.selectedCharacter();
    key = characterNameKey(*hero);
    lines.clear();
  }

  // The game's rules with the recording magic.
  static WorldRules rulesRecordingMagic(CallLines& lines) {
    WorldRules rules = gameWorldRules();
    rules.magic = [&lines](World& /*world*/) -> std::unique_ptr<WorldMagic> {
      return std::make_unique<RecordingMagic>(lines);
    };
    return rules;
  }

  // The id of the store's chest of that index (kit::kitStoreChests).
  std::int32_t chest(std::size_t index) {
    return world.scriptVm->dataWord(kit::kKitStoreChestWord + static_cast<std::uint32_t>(index));
  }
  Character& chestCharacter(std::size_t index) { return *world.findCharacter(chest(index)); }
  std::int32_t chestState(std::size_t index) {
    return world.variables.getObjectWord(chest(index), kCharacterWordKind, kChestStateWord);
  }

  // The record of the id; fails the test when there is none.
  ItemRecord& item(std::int32_t id) {
    ItemRecord* record = items.state.find(id);
    EXPECT_NE(record, nullptr) << id;
    static ItemRecord none;
    return record != nullptr ? *record : none;
  }

  // The recorded calls but the magic's tick.
  CallLines calls() const {
    CallLines kept;
    for (const std::string& line : lines) {
      if (line != "magic.tick") kept.push_back(line);
    }
    return kept;
  }

  CallLines lines;
  RecordingAudioSink audio{lines};
  ItemSystem items{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
  World world{root(), &audio, nullptr, &items, nullptr, nullptr, rulesRecordingMagic(lines)};
  Character* hero = nullptr;
  std::string key;
};

}  // namespace halvex::game::test
