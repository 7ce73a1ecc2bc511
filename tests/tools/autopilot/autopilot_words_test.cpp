// The autopilot's words of items, fights, talk, magic and travel as lines
// of a route, the figures and carried items they look up, and a
// play-through of the kit game's finale variant with command lines alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rules/character_name_key.h"
#include "engine/world/world.h"
#include "tests/game/lines_in_order.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_finale.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/kit_paths.h"
#include "tests/world/captured_log.h"
#include "tests/tools/autopilot_world.h"

namespace halvex::game::test {
namespace {

// One command line on a prepared World: what it returns, its reason, the
// lines it prints (room notes left out), and what it did to the World.
struct WordLine {
  const char* what;
  std::function<void()> prepare;
  std::string line;
  bool result;
  std::string reason;
  Texts printed;
  // Runs after the row's expectations; the default checks nothing.
  std::function<void()> check = [] {};
  // The tick bounds default to any count; rows set both to one number when the word must take
  // exactly that many ticks.
  std::int64_t fewestTicks = 0;
  std::int64_t mostTicks = std::numeric_limits<std::int64_t>::max();
};

// Each row resets the items, prepares the World, then runs one command and compares the result,
// the reason, the printed lines without room notes, the ticks it took and the row's own check.
class WordsTest : public FinaleAutopilotTest {
 protected:
  void run(const std::vector<WordLine>& table) {
    for (const WordLine& row : table) {
      SCOPED_TRACE(std::string(row.what) + ": " + row.line);
      items.reset();
      row.prepare();
      // Set to the room the preparation loaded, or empty without one, so the pilot's noted room
      // matches the World before the command runs.
      pilot.lastRoom = world.room != nullptr ? world.room->name : "";
      // Cleared so that a reason left by the previous row cannot pass as this row's.
      pilot.failureReason.clear();
      lines.clear();
      const std::int64_t before = world.tickCount;
      EXPECT_EQ(pilot.runCommand(row.line), row.result);
      EXPECT_EQ(pilot.failureReason, row.reason);
      Texts printed;
      for (const std::string& line : lines) {
        // Room notes begin with five spaces and >, and are dropped before the comparison.
        if (!line.starts_with("     >")) printed.push_back(line);
      }
      EXPECT_EQ(printed, row.printed);
      EXPECT_GE(world.tickCount - before, row.fewestTicks);
      EXPECT_LE(world.tickCount - before, row.mostTicks);
      row.check();
    }
  }

  Character& hero() { return *world.selectedCharacter(); }
  std::string heroKey() { return characterNameKey(hero()); }
  // Returns the first character of the exact name in the map's order and throws otherwise, so a
  // misspelt name fails the row instead of giving a bad reference.
  Character& named(const std::string& name) {
    for (auto& [id, character] : world.characters) {
      if (character.name == name) return character;
    }
    throw std::invalid_argument("no character " + name);
  }
  void standBeside(const std::string& name) {
    const Vec3 at = named(name).position;
    // Sixty units lower in x at the same height and depth; clearing the path keeps an earlier walk
    // from moving the hero away again.
    hero().position = {at.x - 60.0f, at.y, at.z};
    hero().clearPath();
  }
  std::vector<std::int32_t> carriedTypes() {
    std::vector<std::int32_t> types;
    for (const ItemRecord* item : items.itemsCarriedBy(heroKey())) types.push_back(item->type);
    return types;
  }
  bool carries(std::int32_t type) {
    const std::vector<std::int32_t> types = carriedTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
  }
  std::vector<std::int32_t> floorTypes() {
    std::vector<std::int32_t> types;
    // Needs a loaded room, as it reads world.room's name.
    for (const ItemRecord* item : items.itemsInRoom(world.room->name)) types.push_back(item->type);
    return types;
  }
  // Searches every record lying in any room, not only the loaded one, and takes the first of the
  // type.
  ItemRecord& onFloor(std::int32_t type) {
    for (ItemRecord& record : items.state.records) {
      if (record.place == ItemPlace::InRoom && record.type == type) return record;
    }
    throw std::invalid_argument("no floor item " + std::to_string(type));
  }
  // A new game of the finale variant: the party, the villager, the trader
  // and the chest on the docks, the fire orb on the ground, 50 gold.
  void newGame() { world.startNewGame(); }
  void startIn(const char* room) { world.startInRoom(room, -1, 0); }
  // Counts the queued commands of one kind, which the attack and cast conditions add to the queue.
  std::int32_t queuedOfKind(std::uint8_t kind) const {
    return static_cast<std::int32_t>(std::count_if(world.commandQueue.begin(), world.commandQueue.end(),
                                                   [kind](const PlayerCommand& c) { return c.kind == kind; }));
  }
};

TEST_F(WordsTest, ItemWords) {
  const kit::KitRoom& store = kit::kitGame().lager;
  // The centre of the store's island; a key moved there is out of the hero's reach, as the take
  // all row shows.
  const Vec3 shelf{(store.island.x0 + store.island.x1) / 2, store.island.y, (store.island.z0 + store.island.z1) / 2};
  const std::vector<WordLine> table = {
      {"none of the type here", [&] { newGame(); }, "take 16", false, "Gegenstand 16 liegt hier nicht", {},
       [&] { EXPECT_EQ(floorTypes(), std::vector<std::int32_t>{kit::kKitFireOrb}); }},
      {"an empty floor", [&] { startIn(kit::kKitCampRoom); }, "take all", true, "", {}, [] {}, 60, 60},
      {"the key out of reach on the shelf, then the others",
       [&] {
         startIn(kit::kKitStoreRoom);
         onFloor(kit::kKitStoreKey).position = shelf;
       },
       "take all", true, "", {"     Gegenstand 60 nicht erreichbar"},
       [&] {
         // take all leaves only the key on the floor, prints one line for it and carries the rest
         // off.
         EXPECT_EQ(floorTypes(), std::vector<std::int32_t>{kit::kKitStoreKey});
         EXPECT_TRUE(carries(kit::kKitSword));
         EXPECT_TRUE(carries(kit::kKitBareItem));
       },
       1500},
      {"no chest: the floor is taken all the same",
       [&] {
         startIn(kit::kKitCampRoom);
         const std::int32_t potion = items.giveItem(heroKey(), kit::kKitHealingPotion, 1, false);
         // The potion is given and then dropped, so the camp floor holds an item while the room
         // has no chest.
         items.dropItem(world, potion, Vec3{-150, 0, 50});
       },
       "loot", true, "", {}, [&] { EXPECT_TRUE(carries(kit::kKitHealingPotion)); }},
      // The locked one stays shut, the sealed one is no chest to open, the
      // keyless and the shelf's are opened, each with 200 ticks after it.
      {"the store's chests", [&] { startIn(kit::kKitStoreRoom); }, "loot", true, "",
       {"     Truhe verschlossen (Schlüssel 60)"},
       [&] {
         // The floor ends empty and the locked chest BKISTE1 keeps its contents; the bound of 2 *
         // 200 ticks allows for the two chests that are opened.
         EXPECT_EQ(floorTypes(), std::vector<std::int32_t>{});
         EXPECT_TRUE(carries(kit::kKitSealBreaker));
         EXPECT_TRUE(carries(kit::kKitStoreKey));
         EXPECT_TRUE(items.chestHasContents(world, named("BKISTE1").id));
       },
       2 * 200},
      {"equipped already: not used again",
       [&] {
         startIn(kit::kKitCampRoom);
         // Given already equipped, so equip takes no tick and leaves it equipped.
         items.giveItem(heroKey(), kit::kKitSword, 1, true);
       },
       "equip 16", true, "", {}, [&] { EXPECT_TRUE(items.itemsCarriedBy(heroKey()).front()->equipped); }, 0, 0},
      {"equip", [&] {
         startIn(kit::kKitCampRoom);
         items.giveItem(heroKey(), kit::kKitSword, 1, false);
       },
       "equip 16", true, "", {}, [&] { EXPECT_TRUE(items.itemsCarriedBy(heroKey()).front()->equipped); }, 0, 0},
      {"not carried", [&] { startIn(kit::kKitCampRoom); }, "equip 16", false, "Gegenstand 16 nicht im Rucksack",
       {}, [] {}, 0, 0},
      {"not to be equipped",
       [&] {
         startIn(kit::kKitCampRoom);
         // The leading zeros are read away, and the reason names item 28.
         items.giveItem(heroKey(), kit::kKitBareItem, 1, false);
       },
       "equip 0028", false, "Gegenstand 28 nicht ausrüstbar", {}, [] {}, 0, 0},
      {"use",
       [&] {
         startIn(kit::kKitCampRoom);
         items.giveItem(heroKey(), kit::kKitHealingPotion, 1, false);
         // Ten hit points leave room for the potion to raise them.
         hero().hitPoints = 10;
       },
       "use 21", true, "", {}, [&] { EXPECT_GT(hero().hitPoints, 10); }, 0, 0},
      {"not to be used",
       [&] {
         startIn(kit::kKitCampRoom);
         items.giveItem(heroKey(), kit::kKitBareItem, 1, false);
       },
       "use 28", false, "Gegenstand 28 nicht benutzbar", {}, [] {}, 0, 0},
      {"no trader", [&] { startIn(kit::kKitCampRoom); }, "buy 9", false, "Kauf 9 ging nicht", {}, [] {}, 0, 0},
      {"too dear",
       [&] {
         newGame();
         // Beside the trader item 10 costs more than the party has, and the money stays as it was.
         standBeside(kit::kitDocksideTrader().name);
       },
       "buy 10", false, "Kauf 10 ging nicht", {}, [&] { EXPECT_EQ(items.state.money, kit::kKitFinaleMoney); }, 0,
       0},
      {"bought",
       [&] {
         newGame();
         standBeside(kit::kitDocksideTrader().name);
       },
       "buy 9", true, "",
       {}, [&] {
         EXPECT_TRUE(carries(kit::kKitKnives));
         // Item 9 takes 4 off the finale's starting money.
         EXPECT_EQ(items.state.money, kit::kKitFinaleMoney - 4);
       },
       0, 0},
      {"carried", [&] {
         // have keeps the number as written, so the missing row's reason says 016 where equip
         // would say 16.
         startIn(kit::kKitCampRoom);
         items.giveItem(heroKey(), kit::kKitSword, 1, false);
       },
       "have 016", true, "", {}, [] {}, 0, 0},
      {"missing", [&] { startIn(kit::kKitCampRoom); }, "have 016", false, "Gegenstand 016 fehlt", {}, [] {}, 0, 0},
  };
  run(table);
}

TEST_F(WordsTest, TalkAndTheAids) {
  const std::string villager = "nkaro";
  const std::string trader = kit::kitDocksideTrader().name;
  const std::vector<WordLine> table = {
      {"the nearest of the letter, any case", [&] {
         newGame();
         // The upper-case N still finds the villager, as names are matched without regard to case,
         // and the talk runs until the conversation is over.
         standBeside(villager);
       },
       "talk N", true, "", {},
       [&] {
         EXPECT_EQ(world.dialogue().state(), kDialogueNone);
         EXPECT_EQ(world.party.size(), 2u);  // the companion taken on in the conversation
       }},
      {"the nearer one cannot be spoken to",
       [&] {
         newGame();
         // Standing beside the trader makes it the nearest figure whose name starts with n, and it
         // cannot be spoken to, which fails after exactly 60 ticks.
         standBeside(trader);
       },
       "talk n", false, "n ist nicht ansprechbar", {}, [] {}, 60, 60},
      {"nobody of the name", [&] { newGame(); }, "talk x", false, "keine Figur x", {}, [] {}, 60, 60},
      {"a conversation that never gets going",
       [&] {
         newGame();
         standBeside(villager);
         // Resetting the dialogue on every tick keeps the conversation from getting going; the
         // word gives up after exactly 60 + 3 * 900 = 2760 ticks, and the row's check removes the
         // hook for the rows after it.
         pilot.onTick = [&] { world.dialogue().reset(); };
       },
       "talk nkaro", false, "kein Dialog mit nkaro", {}, [&] { pilot.onTick = nullptr; }, 60 + 3 * 900,
       60 + 3 * 900},
      {"answer no", [&] { startIn(kit::kKitCampRoom); }, "answer no", true, "", {},
       [&] { EXPECT_FALSE(pilot.playAssist.questionAnswer); }, 0, 0},
      {"answer anything else", [&] { startIn(kit::kKitCampRoom); }, "answer vielleicht", true, "", {},
       [&] { EXPECT_TRUE(pilot.playAssist.questionAnswer); }, 0, 0},
      {"heal on", [&] { startIn(kit::kKitCampRoom); }, "heal on", true, "", {}, [&] { EXPECT_TRUE(pilot.healHelp); },
       0, 0},
      {"heal anything else", [&] { startIn(kit::kKitCampRoom); }, "heal ja", true, "", {},
       [&] { EXPECT_FALSE(pilot.healHelp); }, 0, 0},
      {"bot on", [&] { startIn(kit::kKitCampRoom); }, "bot on", true, "", {},
       [&] { EXPECT_TRUE(pilot.playAssist.autoAttack); }, 0, 0},
      {"bot off", [&] { startIn(kit::kKitCampRoom); }, "bot off", true, "", {},
       [&] { EXPECT_FALSE(pilot.playAssist.autoAttack); }, 0, 0},
  };
  run(table);
}

// The answer given to the villager's question follows "answer".
TEST_F(WordsTest, TheQuestionIsAnsweredAsAsked) {
  for (const bool yes : {true, false}) {
    newGame();
    standBeside("nkaro");
    // The answer is set before the talk, and the status dump afterwards shows the question with ja
    // or nein.
    ASSERT_TRUE(pilot.runCommand(yes ? "answer yes" : "answer no"));
    ASSERT_TRUE(pilot.runCommand("talk nkaro")) << pilot.failureReason;
    lines.clear();
    pilot.dumpStatus();
    const std::string answered = std::string("?KAR_FRAGE | ") + (yes ? "ja" : "nein");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(answered) != std::string::npos; }))
        << joined(lines);
  }
}

TEST_F(WordsTest, FightAndMagicWords) {
  const auto arena = [&] { startIn(kit::kKitArenaRoom); };
  const auto grunt = [&]() -> Character& { return named(kit::kKitGruntName); };
  // attack fsg finds the grunt by the start of its name; the cast at nobody succeeds once 600
  // tests have found no target, taking exactly 600 ticks, and the shot at zone 7 takes exactly 60
  // + 1 + 90 = 151 ticks.
  const std::vector<WordLine> table = {
      {"a fight to its end: the robber on the yard's island stays out of reach", [&] { startIn(kit::kKitYard); },
       "fight", true, "", {},
       [&] {
         // fight succeeds with one living robber left that the hero cannot reach, and it leaves
         // the automatic attack off.
         EXPECT_FALSE(pilot.playAssist.autoAttack);
         const std::vector<Character*> living = world.livingEnemies();
         ASSERT_EQ(living.size(), 1u);
         EXPECT_FALSE(world.heroCanReach(*living.front()));
       }},
      {"a fight that outlasts its limit", arena, "fight 20", false, "nach 20 Takten nicht eingetreten", {},
       [&] { EXPECT_FALSE(pilot.playAssist.autoAttack); }, 20, 20},
      {"nobody to attack", arena, "attack x", false, "keine Figur x", {}, [] {}, 0, 0},
      {"an attack until the target is down", arena, "attack fsg", true, "", {},
       [&] { EXPECT_NE(grunt().dead, 0); }},
      {"an attack that outlasts its limit", arena, "attack fsgrunt 8", false, "nach 8 Takten nicht eingetreten", {},
       [] {}, 8, 8},
      {"a cast at nobody ends after 600 tests", [&] { startIn(kit::kKitCampRoom); }, "cast 0 x", true, "", {}, [] {}, 600, 600},
      {"no zone of the number", arena, "shoot 0 5", false, "keine Fläche 5", {}, [] {}, 60, 60},
      {"a shot at the zone", [&] {
         arena();
         // The fire orb is granted first so the shot has something to cast.
         world.magic().grantOrb(kit::kKitFireOrb, 20);
       },
       "shoot 0 7", true, "", {}, [] {}, 60 + 1 + 90, 60 + 1 + 90},
  };
  run(table);
}

// "fight" switches the automatic attack off on every way out.
TEST_F(WordsTest, AFightThatThrowsLeavesTheAttackOff) {
  startIn(kit::kKitArenaRoom);
  // A hook that throws on the first tick leaves fight by an exception, and the attack is still
  // switched off after it.
  pilot.onTick = [] { throw std::runtime_error("Abbruch"); };
  EXPECT_THROW(pilot.runCommand("fight"), std::runtime_error);
  EXPECT_FALSE(pilot.playAssist.autoAttack);
}

// An attack is queued on every 4th aid tick with the hero in control, a
// cast on every 30th; the cast's target counts as gone after 600 tests
// without it, and a test that finds it starts the count again.
TEST_F(WordsTest, AttacksAndCastsKeepTheirPeriods) {
  startIn(kit::kKitArenaRoom);
  const std::int32_t target = named(kit::kKitGruntName).id;
  const WaitCondition down = pilot.targetDownCondition(target);
  const WaitCondition gone = pilot.castTargetGoneCondition(kit::kKitGruntName);
  struct Case {
    std::int32_t aidTick;
    bool inControl;
    std::int32_t attacks;
    std::int32_t casts;
  };
  // Attacks fall on aid ticks that are multiples of 4 and casts on multiples of 30: 4 gives an
  // attack, 5 nothing, 60 both, 30 only a cast, and 120 nothing because the hero is not in
  // control.
  for (const Case& c : std::vector<Case>{{4, true, 1, 0}, {5, true, 0, 0}, {60, true, 1, 1}, {30, true, 0, 1},
                                         {120, false, 0, 0}}) {
    // Emptied per case so that only the commands queued by this case's two tests are counted.
    world.commandQueue.clear();
    pilot.playAssist.tickCount = c.aidTick;
    world.inputMode = c.inControl ? kInputModeNormal : kInputModeCutScene;
    EXPECT_FALSE(down());
    EXPECT_FALSE(gone());
    EXPECT_EQ(queuedOfKind(kCommandAction), c.attacks) << c.aidTick;
    EXPECT_EQ(queuedOfKind(kCommandCast), c.casts) << c.aidTick;
    // Every queued command aims at the grunt found by name.
    for (const PlayerCommand& command : world.commandQueue) EXPECT_EQ(command.target, target);
  }
  world.inputMode = kInputModeNormal;
  // Aid tick 1 is a multiple of neither 4 nor 30, so nothing is queued while the missing target is
  // tested.
  pilot.playAssist.tickCount = 1;
  const WaitCondition missing = pilot.castTargetGoneCondition("x");
  // An unknown name counts as gone only on the 601st test.
  for (int i = 0; i < 600; ++i) ASSERT_FALSE(missing()) << i;
  EXPECT_TRUE(missing());
  named(kit::kKitGruntName).dead = 1;
  EXPECT_TRUE(down());
  // The arena's foe and its archer share the name.
  const auto grunts = [&](std::uint8_t dead) {
    for (auto& [id, character] : world.characters) {
      if (character.name == kit::kKitGruntName) character.dead = dead;
    }
  };
  grunts(1);
  const WaitCondition returning = pilot.castTargetGoneCondition(kit::kKitGruntName);
  // Three hundred tests with both dead; finding one alive again resets the count, so the next 600
  // tests all fail and only the 601st holds.
  for (int i = 0; i < 300; ++i) ASSERT_FALSE(returning());
  grunts(0);
  EXPECT_FALSE(returning());
  grunts(1);
  for (int i = 0; i < 600; ++i) ASSERT_FALSE(returning()) << i;
  EXPECT_TRUE(returning());
}

TEST_F(WordsTest, TravelAndTheEnd) {
  const auto atMarket = [&](bool map, bool visited) {
    // map and visited are captured by value because the preparation runs later, after atMarket has
    // returned.
    return [&, map, visited] {
      startIn(kit::kKitMarket);
      world.storyState.mapUnlocked = map ? 1 : 0;
      // Without this recorded visit the journey to the dockside is refused, as the not visited row
      // shows.
      if (visited) world.storyState.recordRoomVisit(kit::kKitStartRoom, 1);
    };
  };
  const auto inVault = [&] { startIn(kit::kKitMissingRoom); };
  const std::vector<WordLine> table = {
      {"no such place", atMarket(true, true), "travel x/y", false, "kein Kartenort x/y", {}, [] {}, 60, 60},
      {"no map", atMarket(false, true), "travel tessival/dockside", false, "Reise nach tessival/dockside abgelehnt",
       {}, [&] { EXPECT_EQ(world.room->name, kit::kKitMarket); }, 60, 60},
      {"not visited", atMarket(true, false), "travel tessival/dockside", false,
       "Reise nach tessival/dockside abgelehnt", {}, [] {}, 60, 60},
      {"a journey", atMarket(true, true), "travel tessival/dockside", true, "", {},
       [&] { EXPECT_EQ(world.room->name, kit::kKitStartRoom); }, 60, 60},
      {"the vault's end after its fight",
       [&] {
         inVault();
         // With the vault's enemy already dead, ended holds within one or two ticks and the game
         // is marked ended; with it alive, ended 40 fails after exactly 40 ticks.
         named(kit::kitGame().enemy.name).dead = 1;
       },
       "ended", true, "", {}, [&] { EXPECT_NE(world.storyState.gameEnded, 0); }, 1, 2},
      {"a limit that runs out", inVault, "ended 40", false, "nach 40 Takten nicht eingetreten", {},
       [&] { EXPECT_EQ(world.storyState.gameEnded, 0); }, 40, 40},
  };
  run(table);
}

// The nearest in x and z (height left out), the first of equals, the
// first in order without a hero; removed and dead figures are skipped.
TEST_F(WordsTest, FiguresAreFoundByTheStartOfTheirNames) {
  startIn(kit::kKitCampRoom);
  hero().position = {0, 0, 0};
  // high is 100 away in x and z with its height of 500 left out, level is also 100 away and far is
  // 150, so wAcHe finds high as the first of the two equals.
  Character& high = *world.createCharacter("Wache1", Vec3{100, 500, 0}, 0, -1, 0);
  Character& far = *world.createCharacter("wache2", Vec3{0, 0, 150}, 0, -1, 0);
  Character& level = *world.createCharacter("WACHE3", Vec3{-100, 0, 0}, 0, -1, 0);
  EXPECT_EQ(pilot.findCharacterByName("wAcHe"), &high);
  EXPECT_EQ(pilot.findCharacterByName("wache2"), &far);
  EXPECT_EQ(pilot.findCharacterByName("wache4"), nullptr);
  // A removed figure is skipped, leaving level as the nearest.
  high.removed = 1;
  EXPECT_EQ(pilot.findCharacterByName("wache"), &level);
  // A dead figure is skipped as well, leaving far.
  level.dead = 1;
  EXPECT_EQ(pilot.findCharacterByName("wache"), &far);
  high.removed = 0;
  level.dead = 0;
  // Without a party there is no hero to measure from, and the first of the name in order, high, is
  // found.
  world.party.clear();
  EXPECT_EQ(pilot.findCharacterByName("wache"), &high);
}

TEST_F(WordsTest, CarriedItemsAreFoundInPartyOrder) {
  startIn(kit::kKitCampRoom);
  // The companion joins and carries the potion while the hero has none, so it is found with the
  // companion's id as owner.
  const std::int32_t companion = world.joinParty(kit::kitGame().companion.name);
  ASSERT_NE(companion, 0);
  const std::string companionKey = characterNameKey(*world.findCharacter(companion));
  items.giveItem(companionKey, kit::kKitHealingPotion, 1, false);
  std::int32_t owner = 0;
  const ItemRecord* found = pilot.findCarriedItem(kit::kKitHealingPotion, &owner);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ownerKey, companionKey);
  EXPECT_EQ(owner, companion);

  // Once the hero carries one too, the hero's is found first, ahead of the companion's.
  items.giveItem(heroKey(), kit::kKitHealingPotion, 1, false);
  found = pilot.findCarriedItem(kit::kKitHealingPotion, &owner);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ownerKey, heroKey());
  EXPECT_EQ(owner, hero().id);
  // The owner pointer may be left out.
  EXPECT_EQ(pilot.findCarriedItem(kit::kKitFood), nullptr);
}

// From a new game with command lines alone: the chest and the floor, a
// talk with a question, a purchase, the yard's fight and a spell at the
// robber on its island, a journey by the map and back, and the vault,
// whose fight ends the game.
TEST_F(WordsTest, ANewGameIsPlayedToItsEndWithCommandLines) {
  CapturedLog log;
  const std::vector<std::string> route = {
      "new", "talk nkaro", "loot", "buy 9", "have 9", "have 0", "equip 9", "go pfad/hof", "heal on", "fight",
      "cast 0 fraeuber", "travel tessival/dockside", "go pfad/gewoelbe", "attack fraeuber", "ended", "look"};
  for (const std::string& line : route) {
    // Each command must succeed in turn; a failure shows the command, its reason and the whole
    // log.
    ASSERT_TRUE(pilot.runCommand(line)) << line << ": " << pilot.failureReason << "\n" << joined(log.lines());
  }
  EXPECT_NE(world.storyState.gameEnded, 0);
  // "loot" took the harbour chest's gold too.
  EXPECT_EQ(items.state.money, kit::kKitFinaleMoney + kit::kKitChestGold - 4);
  // The knives come from buy 9 and were equipped by equip 9.
  const ItemRecord* knives = pilot.findCarriedItem(kit::kKitKnives);
  ASSERT_NE(knives, nullptr);
  EXPECT_TRUE(knives->equipped);
  // The log must hold these lines in this order, from the first talk through the yard, the spell,
  // the journey and the vault to the end of the game.
  EXPECT_TRUE(inOrder(log.lines(), {"HVEMUR spricht nkaro an", "Dialog VMRKAR beendet", "Raum pfad/hof betreten",
                                    "fraeuber stirbt", "HVEMUR zaubert Feuer", "fraeuber stirbt",
                                    "(Ankunft Ausgang 1, Weltkarte Der Hafen)", "Raum pfad/gewoelbe betreten",
                                    "fraeuber stirbt", "Spielende (end_game) in pfad/gewoelbe"}))
      << joined(log.lines());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("?KAR_FRAGE | ja") != std::string::npos; }));
  // The printed lines end with the heading of the last dialogue lines.
  EXPECT_TRUE(lines.back().starts_with("       letzte Dialogzeilen:")) << lines.back();
}

}  // namespace
}  // namespace halvex::game::test
