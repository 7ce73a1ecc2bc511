// A new game on the kit game: World::startNewGame enters tessival/dockside,
// whose initial script sets the scene through the script functions
// (kit::kitStartScene), and whose tick script logs when the local timer
// shows the scene's tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/script_function_table.h"
#include "engine/world/game_api_impl.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

// The items sink gives this id for the room item, so the scene word holds 900 and no character is
// made for it.
constexpr std::int32_t kRoomItem = 900;

// The script log count is reset when each test is built and when it is torn down, so counts never
// carry from one test to the next.
class NewGameTest : public KitWorldTest {
 protected:
  // sinks is declared before world, so the pointers refer to constructed sinks.
  NewGameTest() : world(root(), &sinks.audio, &sinks.combat, &sinks.items, &sinks.dialog, &sinks.movies) {
    sinks.items.roomItemAnswer = kRoomItem;
    resetScriptLogCount();
  }
  ~NewGameTest() override { resetScriptLogCount(); }

  // This needs a loaded script VM, so it is valid only after startNewGame or entering a room.
  std::int32_t sceneWord(std::uint32_t word) { return world.scriptVm->dataWord(word); }
  std::string destination(std::int32_t id) {
    const Character& c = *world.findCharacter(id);
    // Gives "-" when the character has no path, otherwise the last point of the path, formatted.
    return c.path.empty() ? "-" : callArgument(c.path.back());
  }
  static std::string at(const kit::KitSpot& s) {
    // A kit spot is converted to the same text callArgument gives a position, so the two can be
    // compared as strings.
    return callArgument(Vec3{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)});
  }

  RecordingSinks sinks;
  World world;
};

TEST_F(NewGameTest, TheStartRoomsScriptMakesHeroCompanionChestItemTraderAndVillager) {
  const kit::KitStartScene& scene = kit::kitStartScene();
  // The log is captured before the game starts, so the initial script's greeting line is caught.
  CapturedLog log;
  world.startNewGame();

  // The initial script stores the ids it made in scene words, which is the only way the test
  // learns them.
  const std::int32_t hero = sceneWord(kit::kKitSceneHero);
  const std::int32_t companion = sceneWord(kit::kKitSceneCompanion);
  const std::int32_t chest = sceneWord(kit::kKitSceneChest);
  EXPECT_EQ(world.heroId, hero);
  EXPECT_EQ(world.findCharacter(hero)->name, game().hero.name);
  EXPECT_EQ(world.findCharacter(companion)->name, scene.companionName);
  ASSERT_EQ(world.party.size(), 2u);
  EXPECT_EQ(world.party[0].characterId, hero);
  EXPECT_EQ(world.party[0].selected, 1);
  EXPECT_EQ(world.party[1].characterId, companion);
  EXPECT_EQ(world.selectedCharacter()->id, hero);

  const Character& box = *world.findCharacter(chest);
  EXPECT_EQ(box.name, scene.chestName);
  EXPECT_EQ(box.inParty, 0);
  EXPECT_EQ(callArgument(box.position), at(scene.chestSpot));
  EXPECT_EQ(world.variables.getObjectWord(chest, kCharacterWordKind, kChestStateWord), scene.chestState);
  EXPECT_EQ(sceneWord(kit::kKitSceneItem), kRoomItem);
  const Character& villager = *world.findCharacter(sceneWord(kit::kKitSceneVillager));
  EXPECT_EQ(villager.name, scene.villagerName);
  EXPECT_EQ(callArgument(villager.position), at(scene.villagerSpot));
  // The five are hero, companion, chest, trader and villager. The room item is the sixth
  // create_char, which the items sink answered.
  EXPECT_EQ(world.characters.size(), 5u) << "the room item is the items' own";
  EXPECT_EQ(world.handledCalls.at(ScriptFn::create_char), 6u);

  std::vector<std::string> items;
  for (const std::string& line : sinks.lines) {
    if (line.starts_with("items.handleScriptCall") || line.starts_with("items.placeRoomItem")) items.push_back(line);
  }
  // The chest's list but the pair it marks as not given.
  const std::string id = std::to_string(chest);
  // The expected sink lines in their order: the chest's pairs, then the room item, then the
  // trader's goods, then the villager's.
  std::vector<std::string> given;
  for (const auto& [type, flags] : scene.chestItems) {
    // Flag 0x20 marks a pair as not given, like the pair (7,32) in the create tests.
    if ((flags & 0x20) != 0) continue;
    given.push_back("items.handleScriptCall 6 " + id + "," + std::to_string(type) + "," + std::to_string(flags) + ",0");
  }
  // Exactly one of the chest's pairs may carry the flag.
  ASSERT_EQ(given.size() + 1, scene.chestItems.size());
  // The room item's name is asked for without its first character.
  given.push_back("items.placeRoomItem " + scene.roomItemName.substr(1) + " " + at(scene.roomItemSpot));
  // Then the trader, with its goods, and last the villager with the goods
  // it offers in its conversation.
  const kit::KitTrader& trader = kit::kitDocksideTrader();
  // No scene word holds the trader's id, so it is found by name.
  const auto traderId = std::find_if(world.characters.begin(), world.characters.end(),
                                     [&](const auto& entry) { return entry.second.name == trader.name; });
  ASSERT_NE(traderId, world.characters.end());
  EXPECT_EQ(callArgument(traderId->second.position), at(trader.spot));
  for (const std::int32_t type : trader.goods) {
    given.push_back("items.handleScriptCall 6 " + std::to_string(traderId->first) + "," + std::to_string(type) +
                    ",0,0");
  }
  for (const std::int32_t type : kit::kitDialogue().villagerGoods) {
    given.push_back("items.handleScriptCall 6 " + std::to_string(villager.id) + "," + std::to_string(type) + ",0,0");
  }
  EXPECT_EQ(items, given);

  // The list holds hero and companion; the one added last leads.
  EXPECT_EQ(world.variables.getObjectWord(sceneWord(kit::kKitSceneList), 0, 0), 2);
  // The companion walks to the gathering point, and the hero has a path to somewhere else.
  EXPECT_EQ(destination(companion), at(scene.gathering));
  EXPECT_NE(destination(hero), "-");
  EXPECT_NE(destination(hero), at(scene.gathering));

  const std::vector<std::string> lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Skript tessival/dockside: log_string(\"" + scene.greeting + "\")"),
            lines.end());
}

TEST_F(NewGameTest, TheTimerLineComesOnceAtItsTick) {
  const kit::KitStartScene& scene = kit::kitStartScene();
  world.startNewGame();
  // The log is captured after the game has started, so only lines written during the ticks count.
  CapturedLog log;
  const std::string line = "Skript tessival/dockside: log_string(\"" + scene.timerText + "\")";
  const auto count = [&] {
    const std::vector<std::string> lines = log.lines();
    return std::count(lines.begin(), lines.end(), line);
  };
  // No line appears in the first timerTick ticks, and exactly one appears in the ten after them,
  // so it is not repeated on each later tick.
  runTicks(world, {}, scene.timerTick);
  EXPECT_EQ(count(), 0);
  runTicks(world, {}, 10);
  EXPECT_EQ(count(), 1);
}

// Entering the start room directly instead of by startNewGame leaves the scene-set word 0 and
// makes no one but the hero.
TEST_F(NewGameTest, ARoomEnteredWithAPartySetsNoScene) {
  enterWithKitHero(world, kit::kKitStartRoom, -1);
  EXPECT_EQ(sceneWord(kit::kKitSceneSet), 0);
  EXPECT_EQ(world.characters.size(), 1u);
  EXPECT_EQ(world.party.size(), 1u);
}

}  // namespace
}  // namespace halvex::game::test
