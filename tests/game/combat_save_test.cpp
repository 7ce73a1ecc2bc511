// The combat part in saved games: a faulty part refuses the load and
// leaves the World as it was, an empty part makes the fighters anew with
// their loaded hit points, a fight saved into a slot in the middle goes on
// in a fresh game session as itself, and the kit's save of a fight loads
// and writes back its own bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/save_preview.h"
#include "engine/game/save_store.h"
#include "engine/game/saving.h"
#include "engine/game/session_state.h"
#include "engine/rules/combat_system.h"
#include "engine/rules/game_world_rules.h"
#include "tests/kit/combat_part_writer.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_arena_fight_save.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/session_state_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

std::string combatLoadError(World& world, const Bytes& bytes) {
  try {
    loadSessionState(world, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(geladen)";
}

CombatSystem& combatOf(World& world) { return dynamic_cast<CombatSystem&>(*world.combatSystem()); }

kit::KitCombatant fighter(std::int32_t id) {
  kit::KitCombatant c;
  c.id = id;
  c.hitPointMirror = 20;
  return c;
}

class CombatSaveTest : public KitWorldTest {
 protected:
  // A World in the dockside after a few ticks, its hero's record among
  // the combat's.
  void SetUp() override {
    enterWithKitHero(world, kit::kKitStartRoom, -1);
    runTicks(world, {{2, walkCommand({100, 0, 0})}}, 10);
  }

  World world{root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules()};
};

TEST_F(CombatSaveTest, EveryFaultOfTheCombatPartLeavesTheWorldAsItWas) {
  const Bytes before = writeSessionState(world);
  using Change = std::function<void(kit::KitCombatPart&)>;
  struct Case {
    std::string message;
    Change change;
    std::size_t keep = 0;  // bytes of the part kept; 0 all
  };
  const std::string prefix = "Kampf im Spielstand: ";
  const std::string outside = "ByteView::read außerhalb des Bereichs";
  kit::KitWaypointRecord jumps{16, 0, 0, 0, 0, {}, {{1, 2, 3}}, {}};
  const std::vector<Case> cases = {
      {outside, {}, 3},
      {outside, {}, 13 + 120},  // inside the record
      {prefix + "unbekannte Fassung", [](auto& p) { p.version = 0; }},
      {prefix + "unbekannte Fassung", [](auto& p) { p.version = 10; }},
      {prefix + "Anzahl unplausibel", [](auto& p) { p.combatantCount = 2; }, 13 + 150},
      {prefix + "unbekannte Phase", [](auto& p) { p.combatants[0].state = 8; }},
      {prefix + "Kämpfer doppelt", [](auto& p) { p.combatants.push_back(fighter(16)); }},
      {prefix + "Feuerdämon unplausibel", [](auto& p) { p.special.moves = -1; }},
      {prefix + "Anzahl unplausibel", [](auto& p) { p.aimCount = 1000; }},
      {prefix + "Anzahl unplausibel", [](auto& p) { p.missileCount = 3; }},
      {prefix + "Sprung ohne Kämpfer",
       [&](auto& p) {
         p.waypoints = {jumps};
         p.waypoints[0].id = 99;
       }},
      {prefix + "Anzahl unplausibel",
       [&](auto& p) {
         p.waypoints = {jumps};
         p.waypoints[0].points.clear();
         p.waypoints[0].pointCount = 1000;
         p.extra = Bytes(100, 0);
       }},
      {prefix + "Daten hinter dem Zustand", [](auto& p) { p.extra = {0}; }},
  };
  for (const Case& c : cases) {
    kit::KitCombatPart part;
    part.combatants = {fighter(16)};
    if (c.change) c.change(part);
    part.aims = kit::restingAims(part.combatants);
    Bytes bytes = kit::combatPartBytes(part);
    if (c.keep != 0) bytes.resize(c.keep);
    kit::KitSessionState state = kit::kitSessionState(kit::kKitCampRoom);
    state.combat = bytes;
    EXPECT_EQ(combatLoadError(world, kit::sessionStateBytes(state)), c.message);
    EXPECT_EQ(writeSessionState(world), before) << c.message;
  }
}

// A session state of the last version whose combat part is empty (as the
// fights without a combat system save them): the records are made anew
// and keep the hit points of the save.
TEST_F(CombatSaveTest, AnEmptyCombatPartMakesTheFightersAnewWithTheirLoadedHitPoints) {
  kit::KitSessionState state = kit::kitSessionState(kit::kKitCampRoom);
  kit::KitSavedCharacter foe;
  foe.id = 0xC00020;
  foe.handle = 0xC00020;
  foe.name = kit::kKitGruntName;
  foe.hostile = 1;
  foe.hitPoints = 33;
  foe.maxHitPoints = 70;
  state.characters = {foe};
  ASSERT_TRUE(state.combat.empty());
  ASSERT_EQ(combatLoadError(world, kit::sessionStateBytes(state)), "(geladen)");
  const Combatant* record = combatOf(world).findCombatant(foe.id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->templateIndex, kit::kKitArenaFoeType) << "found by its name";
  const Character& loaded = world.characters.at(foe.id);
  EXPECT_EQ(loaded.hitPoints, 33);
  EXPECT_EQ(loaded.maxHitPoints, 70);
}

// The arena's fight saved into a slot at tick 300 and loaded into a fresh
// game session runs to tick 900 with the log and the state of the game
// that was not saved.
TEST_F(CombatSaveTest, AFightSavedInTheMiddleGoesOnInAFreshSessionAsItself) {
  constexpr std::int64_t kSaveTick = 300;
  constexpr std::int64_t kMoreTicks = 600;
  GameSession original(root());
  enterWithKitHero(original.world(), kit::kKitArenaRoom, 1);
  runTicks(original.world(), {}, kSaveTick - original.world().tickCount);
  ASSERT_EQ(original.world().tickCount, kSaveTick);
  ASSERT_FALSE(combatOf(original.world()).combatants.empty());

  const kit::TempFolder folder;
  const SaveStore store(folder.path(), 20);
  const SaveGame written = saveToSlot(original.world(), store, 1, "In der Arena", PreviewImage{});
  GameSession loaded(root());
  loaded.loadState(store.readSlot(1).sessionState);
  EXPECT_EQ(writeSessionState(loaded.world()), written.sessionState);

  Lines lines[2];
  GameSession* sessions[2] = {&original, &loaded};
  for (int i = 0; i < 2; ++i) {
    CapturedLog log;
    runTicks(sessions[i]->world(), {}, kMoreTicks);
    lines[i] = log.lines();
  }
  EXPECT_NE(std::count_if(lines[0].begin(), lines[0].end(),
                          [](const std::string& line) { return line.find(" trifft ") != std::string::npos; }),
            0)
      << "the fight goes on";
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(writeSessionState(loaded.world()), writeSessionState(original.world()));
}

// The kit's save of a fight: a missile flies, the foe holds its shield up,
// a fighter is dying and the teleporting figure is vanishing. Loaded, it
// writes back its own bytes, and it plays on.
TEST_F(CombatSaveTest, TheKitSaveOfAFightLoadsAndWritesBackItsBytes) {
  const kit::KitSave save = kit::kitArenaFightSave();
  const kit::TempFolder folder;
  GameSession session(root());
  GameStartOptions options;
  options.loadFile = folder.write("kampf.sav", kit::saveFileBytes(kit::kitSaveFile(save)));
  session.start(options);
  EXPECT_EQ(writeSessionState(session.world()), save.session);

  const kit::KitArenaFight& fight = kit::kitArenaFight();
  CombatSystem& combat = combatOf(session.world());
  ASSERT_EQ(combat.projectiles().size(), 1u);
  EXPECT_EQ(combat.findCombatant(fight.foe)->state, kCombatBlock);
  EXPECT_EQ(combat.findCombatant(fight.dying)->state, kCombatDying);
  EXPECT_EQ(combat.findCombatant(fight.teleporter)->teleportMode, 7);
  ASSERT_NE(combat.findCombatant(fight.teleporter)->folder, nullptr);

  runTicks(session.world(), {}, 30);
  const Combatant* dead = combat.findCombatant(fight.dying);
  ASSERT_NE(dead, nullptr) << "removed only 40 ticks after its death";
  EXPECT_EQ(dead->state, kCombatDead);
  EXPECT_EQ(dead->deathTick, 310);
  EXPECT_NE(combat.findCombatant(fight.teleporter)->teleportMode, 7) << "it has appeared again";
  const Combatant& foe = *combat.findCombatant(fight.foe);
  EXPECT_FALSE(foe.state == kCombatBlock && foe.blockUntil == fight.blockUntil) << "the shield went down";
  for (const Projectile& missile : combat.projectiles()) EXPECT_NE(missile.id, 1) << "the arrow has landed";
}

}  // namespace
}  // namespace halvex::game::test
