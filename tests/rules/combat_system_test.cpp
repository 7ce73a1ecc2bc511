// The combat system's records and lookups: registration and stats, the
// generator, sides, kind letters, the nearest enemy, spawning, the sink
// slots that scripts and room changes reach, healing and rebuilding the
// records after a load.

#include "engine/rules/combat_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/gamedata/character_stats.h"
#include "tests/rules/combat_world.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

using CombatSystemTest = CombatWorldTest;

std::array<std::int32_t, 9> statWords(World& world, std::int32_t id) {
  std::array<std::int32_t, 9> words{};
  const std::uint32_t offsets[] = {4, 8, 12, 16, 20, 24, 28, 32, 44};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = world.variables.getObjectWord(id, 3, offsets[i]);
  return words;
}

TEST_F(CombatSystemTest, RegistrationTakesStatsFromScriptsFolderOrDefaults) {
  // No folder: the defaults, with at least 10 hit points and the magic it has.
  Character& pilgrim = make("nPilger", {});
  EXPECT_EQ(statWords(world, pilgrim.id), (std::array<std::int32_t, 9>{1, 20, 20, 20, 10, 20, 10, 0, 5}));
  EXPECT_EQ(pilgrim.hitPoints, 10);
  EXPECT_EQ(pilgrim.maxHitPoints, 10);

  // The foe's folder has stats; its template equips the sabre and gives
  // its letter and style.
  Character& foe = grunt({});
  EXPECT_EQ(statWords(world, foe.id), kit::kKitGruntStats);
  EXPECT_EQ(foe.hitPoints, kit::kKitGruntStats[6]);
  const Combatant& record = *combat.findCombatant(foe.id);
  EXPECT_EQ(record.handWeapon, kit::kKitSword);
  EXPECT_EQ(record.kindLetter, 'f');
  EXPECT_EQ(record.fightingStyle, kit::kKitGruntStyle);
  EXPECT_EQ(record.hitPointMirror, foe.hitPoints);
  ASSERT_NE(record.folder, nullptr);
  EXPECT_EQ(record.folder->name, kit::kKitGruntFolder);

  // Stats set by scripts stay: strength without hit points keeps 0 hit
  // points and a maximum of 1.
  setStat(pilgrim, 8, 33);
  setStat(pilgrim, 28, 0);
  combat.registerCharacter(pilgrim.id, -1);
  EXPECT_EQ(statWords(world, pilgrim.id)[1], 33);
  EXPECT_EQ(pilgrim.hitPoints, 0);
  EXPECT_EQ(pilgrim.maxHitPoints, 1);
}

TEST_F(CombatSystemTest, ReRegistrationStartsAFreshRecord) {
  Character& foe = grunt({});
  Combatant& before = record(foe);
  before.state = kCombatBlock;
  before.targetId = 77;
  before.shieldItem = kit::kKitShield;
  before.frozen = true;
  combat.registerCharacter(foe.id, -1);
  const Combatant& after = record(foe);
  EXPECT_EQ(after.state, kCombatReady);
  EXPECT_EQ(after.targetId, 0);
  EXPECT_EQ(after.shieldItem, -1);
  EXPECT_FALSE(after.frozen);
  EXPECT_EQ(after.templateIndex, -1);
  // Without the template the figure script's weapon is taken: its first
  // fn_84 with an item of 0 or more.
  EXPECT_EQ(after.handWeapon, kit::kKitAxe);
}

TEST_F(CombatSystemTest, AFigureScriptThatCannotBeReadGivesNoWeaponOnce) {
  CharacterFolder missing;
  missing.name = "fehlt";
  missing.scriptPath = "chars/fehlt/fehlt.sct";
  CapturedLog log;
  EXPECT_EQ(combat.figureWeapon(missing), -1);
  EXPECT_EQ(combat.figureWeapon(missing), -1);
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);  // cached after the first failure
  EXPECT_EQ(lines[0].rfind("Kampf: Figurenskript chars/fehlt/fehlt.sct: ", 0), 0u) << lines[0];
}

TEST_F(CombatSystemTest, TheGeneratorStartsFromItsSeedAgainAfterAttachWorld) {
  combat.nextRandom(DrawSite::kHitChance);
  world.reset();  // attaches the World again
  EXPECT_EQ(combat.seed, kCombatSeed);
  // seed × 1664525 + 1013904223 mod 2^32, then its top 24 bits / 2^24:
  // 785823744 and 581323615.
  EXPECT_DOUBLE_EQ(combat.nextRandom(DrawSite::kHitChance), (785823744u >> 8) / 16777216.0);
  EXPECT_DOUBLE_EQ(combat.nextRandom(DrawSite::kHitChance), (581323615u >> 8) / 16777216.0);
}

TEST_F(CombatSystemTest, SidesAndKindLetters) {
  const std::int32_t enemyType = game().enemyType;  // its template's letter is f
  struct Case {
    std::string name;
    std::int32_t templateIndex;
    bool inParty;
    std::int32_t typeFlags;
    char letter;
    std::int32_t side;
  };
  const std::vector<Case> cases = {
      {"fSchurke", -1, true, 0, 'h', 1},  // the party's side above the name
      {"nPilger", enemyType, false, 0, 'f', 2},
      {"Fmoench", -1, false, 0, 'f', 2},
      {"Nora", -1, false, 0, 'n', 0},
      {"bKiste", -1, false, 0, 'b', 0},
      {"", -1, false, 0, 0, 0},
      {"nPilger", -1, false, kTypeFoeSide, 'f', 2},
      {"fSchurke", -1, false, kTypePartySide, 'h', 1},
      {"fSchurke", -1, false, kTypeNeutral, 'n', 0},
      {"hHeld", -1, true, kTypeFoeSide | kTypePartySide, 'h', 2},  // letters ask the party bit first, sides the foe bit
  };
  for (const Case& c : cases) {
    Character& character = make(c.name, {}, 0.0f, c.templateIndex);
    character.inParty = c.inParty ? 1 : 0;
    record(character).typeFlags = c.typeFlags;
    EXPECT_EQ(combat.kindLetterOf(character.id), c.letter) << c.name << " " << c.typeFlags;
    EXPECT_EQ(combat.sideOf(character.id), c.side) << c.name << " " << c.typeFlags;
  }
  EXPECT_EQ(combat.kindLetterOf(0x123456), 0);
  EXPECT_EQ(combat.sideOf(0x123456), 0);
  EXPECT_EQ(combat.countLivingFoes(), 3);
  world.createCharacter("fRaeuber", {}, 0.0f, -1)->dead = 1;
  world.createCharacter("fRaeuber", {}, 0.0f, -1)->removed = 1;
  EXPECT_EQ(combat.countLivingFoes(), 3);
}

TEST_F(CombatSystemTest, TheNearestEnemy) {
  Character& hero = addPartyMember(world, game().hero.name, {0, 0, 0});
  hero.facing = 0.0f;  // towards +z
  // Foes without folders have radius 50.
  Character& ahead = make("fVorne", {0, 0, 200});
  Character& behind = make("fHinten", {0, 0, -150});
  Character& friendAhead = make("nFreund", {0, 0, 60});
  (void)friendAhead;
  struct Case {
    const char* what;
    float distance;
    float cone;
    bool engagedOnly;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"cone 0 ignores the facing: the nearer one behind", 500.0f, 0.0f, false, behind.id},
      {"within 60 degrees only the one ahead", 500.0f, 60.0f, false, ahead.id},
      {"too far for both edges", 90.0f, 0.0f, false, 0},
      {"the edge just in reach", 100.0f, 0.0f, false, behind.id},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(combat.nearestEnemy(hero.id, c.distance, c.cone, c.engagedOnly), c.expected) << c.what;
  }
  // Engaged only: a figure that is neither aggressive, targeting nor engaged
  // does not count.
  record(behind).aggressive = false;
  EXPECT_EQ(combat.nearestEnemy(hero.id, 500.0f, 0.0f, true), ahead.id);
  record(behind).engaged = true;
  EXPECT_EQ(combat.nearestEnemy(hero.id, 500.0f, 0.0f, true), behind.id);
  // Distance 0 finds only a figure whose edge touches the asker.
  EXPECT_EQ(combat.nearestEnemy(hero.id, 0.0f, 0.0f, false), 0);
  Character& touching = make("fNah", {50, 0, 0});
  EXPECT_EQ(combat.nearestEnemy(hero.id, 0.0f, 0.0f, false), touching.id);
  // At equal distance the later one wins.
  Character& twin = make("fZwilling", {-50, 0, 0});
  EXPECT_EQ(combat.nearestEnemy(hero.id, 0.0f, 0.0f, false), twin.id);
  EXPECT_EQ(combat.nearestEnemy(0x999, 500.0f, 0.0f, false), 0);
}

TEST_F(CombatSystemTest, SpawnedEnemiesStandOnTheFloor) {
  const kit::KitRoom& dock = game().dockside;
  const Vec3 above{dock.ground.centre().x, dock.ground.y + 80.0f, dock.ground.centre().z};
  EXPECT_EQ(combat.spawnEnemy(game().enemyType, 0, above, 0.0f), 0);  // no room
  world.room = kitRoom(dock.name);
  EXPECT_EQ(combat.spawnEnemy(999, 0, above, 0.0f), 0);  // no such template
  EXPECT_TRUE(world.characters.empty());

  const std::int32_t id = combat.spawnEnemy(game().enemyType, 3, above, 45.0f);
  const Character* enemy = world.findCharacter(id);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->name, game().enemy.name);
  EXPECT_EQ(enemy->hostile, 1);
  EXPECT_EQ(enemy->handle, game().enemy.handleBase + 3);
  EXPECT_FLOAT_EQ(enemy->position.y, dock.ground.y);
  EXPECT_FLOAT_EQ(enemy->position.x, above.x);
  EXPECT_EQ(enemy->facing, 45.0f);
  EXPECT_NE(combat.findCombatant(id), nullptr);
  EXPECT_TRUE(world.isEnemy(*enemy));
}

TEST_F(CombatSystemTest, TargetsKillsAndRoomChanges) {
  CombatSink& sink = world.combatSink();
  const std::int32_t foe = make("fRaeuber", {}).id;
  const std::int32_t hero = make(game().hero.name, {}).id;
  Character& beggarCharacter = world.characters[0x777];  // never registered
  beggarCharacter.id = 0x777;
  beggarCharacter.name = "nBettler";

  sink.setTarget(foe, hero, 0);
  sink.setTarget(hero, 0x999, 0);  // no such target
  EXPECT_EQ(world.findCharacter(foe)->targetId, hero);
  EXPECT_EQ(combat.findCombatant(foe)->targetId, hero);
  EXPECT_TRUE(combat.findCombatant(foe)->engaged);
  EXPECT_EQ(world.findCharacter(hero)->targetId, 0);

  const std::int32_t args[] = {foe};
  sink.notifyScriptCall(67, args, 1);  // kill_char
  EXPECT_EQ(world.findCharacter(foe)->dead, 1);
  EXPECT_EQ(world.findCharacter(hero)->targetId, 0);
  const std::int32_t beggar[] = {0x777};
  sink.notifyScriptCall(67, beggar, 1);
  EXPECT_EQ(world.findCharacter(0x777)->removed, 1);
  EXPECT_EQ(combat.countLivingFoes(), 0);

  // A room change forgets targets and fights, and the records of those gone.
  world.characters.erase(0x777);
  combat.findCombatant(hero)->targetId = foe;
  combat.findCombatant(hero)->engaged = true;
  combat.findCombatant(hero)->state = kCombatAttack;
  sink.enterRoom();
  EXPECT_EQ(combat.findCombatant(hero)->targetId, 0);
  EXPECT_FALSE(combat.findCombatant(hero)->engaged);
  EXPECT_EQ(combat.findCombatant(hero)->state, kCombatReady);
  EXPECT_EQ(combat.findCombatant(foe)->state, kCombatDead);  // the dead stay dead
  world.characters.erase(hero);
  sink.enterRoom();
  EXPECT_EQ(combat.findCombatant(hero), nullptr);
}

TEST_F(CombatSystemTest, HealingStopsAtTheMaximumAndNeverOverflows) {
  Character& hero = make(game().hero.name, {});
  struct Case {
    const char* what;
    std::int32_t hitPoints;
    std::int32_t maximum;
    std::int32_t amount;
    std::int32_t gained;
    std::int32_t after;
  };
  const std::int32_t top = std::numeric_limits<std::int32_t>::max();
  const std::vector<Case> cases = {
      {"up to the maximum", 50, 60, 20, 10, 60},
      {"nothing for no amount", 50, 60, 0, 0, 50},
      {"no maximum: no limit", 50, 0, 1000, 1000, 1050},
      {"script-set hit points saturate", top - 5, 0, 100, 5, top},
      {"above the maximum already: nothing taken", 80, 60, 10, 0, 80},
  };
  for (const Case& c : cases) {
    hero.maxHitPoints = c.maximum;
    combat.setHitPoints(hero, c.hitPoints);
    EXPECT_EQ(combat.heal(hero.id, c.amount), c.gained) << c.what;
    EXPECT_EQ(hero.hitPoints, c.after) << c.what;
    EXPECT_EQ(world.variables.getObjectWord(hero.id, 3, 28), c.after) << c.what;
  }
  hero.dead = 1;
  EXPECT_EQ(combat.heal(hero.id, 10), 0);
  EXPECT_EQ(combat.heal(0x999, 10), 0);
}

TEST_F(CombatSystemTest, RecordsAreMadeAnewWithTheLoadedHitPoints) {
  Character& hero = addPartyMember(world, game().hero.name, {});
  Character& foe = make(game().enemy.name, {}, 0.0f, game().enemyType);
  foe.hostile = 1;
  foe.maxHitPoints = 70;
  combat.setHitPoints(foe, 33);
  record(foe).frozen = true;
  combat.partyDead = true;
  combat.rebuildCombatants();
  EXPECT_FALSE(combat.partyDead);
  EXPECT_FALSE(record(foe).frozen);
  EXPECT_EQ(record(foe).templateIndex, game().enemyType);  // found by its name, being hostile
  EXPECT_EQ(record(hero).templateIndex, -1);
  EXPECT_EQ(foe.hitPoints, 33);
  EXPECT_EQ(foe.maxHitPoints, 70);
}

}  // namespace
}  // namespace halvex::game::test
