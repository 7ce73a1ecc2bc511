// The World's own small combat, magic and dialogue, which stand in until
// the real systems are given: kind letters, living foes, spawned enemies,
// the script calls they take, orbs and effects.

#include "engine/world/minimal_rules_stand_in.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

class MinimalRulesTest : public KitWorldTest {
 protected:
  World world{root(), nullptr, nullptr, nullptr, nullptr, nullptr};
  WorldCombat& combat = *world.combatSystem();
};

TEST_F(MinimalRulesTest, KindLettersAndLivingFoes) {
  const std::int32_t enemyType = game().enemyType;  // its template's letter is f
  struct Case {
    std::string name;
    std::int32_t templateIndex;
    bool inParty;
    char letter;
  };
  const std::vector<Case> cases = {
      {"fSchurke", -1, true, 'h'},  // the party's side above all
      {"nPilger", enemyType, false, 'f'},
      {"Fmoench", -1, false, 'f'},
      {"Nora", -1, false, 'n'},
      {"bKiste", -1, false, 'b'},
      {"", -1, false, 0},
  };
  for (const Case& c : cases) {
    Character* character = world.createCharacter(c.name, {}, 0.0f, c.templateIndex);
    character->inParty = c.inParty ? 1 : 0;
    EXPECT_EQ(combat.kindLetterOf(character->id), c.letter) << c.name;
  }
  EXPECT_EQ(combat.kindLetterOf(0x123456), 0);

  EXPECT_EQ(combat.countLivingFoes(), 2);
  world.createCharacter("fRaeuber", {}, 0.0f, -1)->dead = 1;
  world.createCharacter("fRaeuber", {}, 0.0f, -1)->removed = 1;
  world.createCharacter("fRaeuber", {}, 0.0f, -1);
  EXPECT_EQ(combat.countLivingFoes(), 3);
}

TEST_F(MinimalRulesTest, SpawnedEnemiesStandOnTheFloor) {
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

  // Off every floor it goes to the nearest floor point.
  const Vec3 far{dock.ground.x1 + 500.0f, dock.ground.y, dock.ground.centre().z};
  const Character* outside = world.findCharacter(combat.spawnEnemy(game().enemyType, 0, far, 0.0f));
  ASSERT_NE(outside, nullptr);
  EXPECT_LT(outside->position.x, far.x);
}

TEST_F(MinimalRulesTest, ScriptCallsFreezeKillAndEngage) {
  CombatSink& sink = world.combatSink();
  const std::int32_t foe = world.createCharacter("fRaeuber", {}, 0.0f, -1)->id;
  const std::int32_t hero = world.createCharacter(game().hero.name, {}, 0.0f, -1)->id;
  Character& beggarCharacter = world.characters[0x777];  // never registered
  beggarCharacter.id = 0x777;
  beggarCharacter.name = "nBettler";

  sink.setTarget(foe, hero, 0);
  sink.setTarget(hero, 0x999, 0);  // no such target
  sink.setTarget(hero, foe, 4);    // actions other than 0 do nothing here
  EXPECT_EQ(world.findCharacter(foe)->targetId, hero);
  EXPECT_EQ(combat.findCombatant(foe)->targetId, hero);
  EXPECT_EQ(world.findCharacter(hero)->targetId, 0);

  std::int32_t result = 5;
  const std::int32_t args[] = {foe};
  EXPECT_TRUE(sink.handleScriptCall(72, args, 1, result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(combat.findCombatant(foe)->frozen);
  EXPECT_TRUE(sink.handleScriptCall(2, args, 1, result));
  EXPECT_FALSE(combat.findCombatant(foe)->frozen);
  const std::int32_t unknown[] = {0x999};
  EXPECT_TRUE(sink.handleScriptCall(72, unknown, 1, result));
  EXPECT_TRUE(sink.handleScriptCall(72, nullptr, 0, result));
  EXPECT_FALSE(sink.handleScriptCall(1, args, 1, result));

  EXPECT_FALSE(combat.areHostile(foe, hero));  // nobody takes sides here: no automatic target
  sink.notifyScriptCall(67, args, 1);
  EXPECT_EQ(world.findCharacter(foe)->dead, 1);
  EXPECT_TRUE(world.magic().isDeadOrDying(foe));  // the magic sees the dead
  EXPECT_FALSE(world.magic().isDeadOrDying(hero));
  const std::int32_t beggar[] = {0x777};
  sink.notifyScriptCall(67, beggar, 1);
  EXPECT_EQ(world.findCharacter(0x777)->removed, 1);
  EXPECT_EQ(combat.countLivingFoes(), 0);

  // A room change forgets targets and fights, and the records of those gone.
  world.characters.erase(0x777);
  sink.enterRoom();
  EXPECT_EQ(world.findCharacter(foe)->targetId, 0);
  EXPECT_EQ(combat.findCombatant(foe)->targetId, 0);
  EXPECT_EQ(combat.findCombatant(foe)->state, kCombatDead);  // the dead stay dead
  world.characters.erase(hero);
  sink.enterRoom();
  EXPECT_EQ(combat.findCombatant(hero), nullptr);
}

TEST_F(MinimalRulesTest, MagicKeepsOrbsAndEffects) {
  WorldMagic& magic = world.magic();
  magic.assignOrb(1, 3);
  magic.assignOrb(2, 3);  // taken from 1
  magic.assignOrb(1, 8);  // no such element
  EXPECT_EQ(magic.orbOf(1), -1);
  EXPECT_EQ(magic.orbOf(2), 3);
  magic.assignOrb(2, -1);
  EXPECT_EQ(magic.orbOf(2), -1);

  EXPECT_EQ(magic.play3dFx("BOLT", {{1, 2, 3}, {4, 5, 6}}, {}, 30), 0xB00001);
  EXPECT_EQ(magic.playTeleportEffect({7, 8, 9}), 0xB00002);
  EXPECT_EQ(magic.play3dFx("FIRE", {}, {}, 30), 0xB00003);
  const std::vector<Vec3> points = magic.effectPoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 1.0f);
  EXPECT_EQ(points[1].z, 9.0f);
  EXPECT_TRUE(magic.removeEffect(0xB00001));
  EXPECT_FALSE(magic.removeEffect(0xB00001));
  magic.reset();
  EXPECT_EQ(magic.playTeleportEffect({}), 0xB00001);

  std::int32_t element = -1;
  EXPECT_TRUE(magic.fxTableOfHandle(0xB80007, element));
  EXPECT_EQ(element, 7);
  EXPECT_FALSE(magic.fxTableOfHandle(0xB80008, element));
  EXPECT_FALSE(magic.fxTableOfHandle(0xB7FFFF, element));
}

TEST_F(MinimalRulesTest, MagicGrantsElementsWithTheirUses) {
  auto& magic = dynamic_cast<MinimalMagic&>(world.magic());
  magic.grantOrb(4, 20);
  magic.grantOrb(4, 0);  // a use count is never lowered
  magic.grantOrb(0, 60);
  magic.grantOrb(8, 60);   // no such element
  magic.grantOrb(-1, 60);
  EXPECT_EQ(magic.ownedElements, (std::set<std::int32_t>{0, 4}));
  EXPECT_EQ(magic.elementUses, (std::map<std::int32_t, std::int32_t>{{0, 60}, {4, 20}}));
  world.reset();
  EXPECT_TRUE(magic.ownedElements.empty());
  EXPECT_TRUE(magic.elementUses.empty());
}

TEST_F(MinimalRulesTest, SpawnedCharactersAreHostileWithHitPoints) {
  WorldMagic& magic = world.magic();
  const Vec3 spot{10, 5, 20};
  const std::int32_t raeuber = magic.spawnCharacter(game().enemy.folder, spot);
  const Character* enemy = world.findCharacter(raeuber);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->hostile, 1);
  EXPECT_EQ(enemy->position.x, spot.x);  // where it was asked for, floor or not
  EXPECT_EQ(enemy->position.y, spot.y);
  EXPECT_EQ(enemy->maxHitPoints, game().enemy.hitPoints);
  EXPECT_EQ(enemy->magicPoints, game().enemy.magic);
  // A folder without stats still gets hit points, but no magic.
  const Character* stranger = world.findCharacter(magic.spawnCharacter("zzfremd", spot));
  ASSERT_NE(stranger, nullptr);
  EXPECT_EQ(stranger->hitPoints, 20);
  EXPECT_EQ(stranger->maxHitPoints, 20);
  EXPECT_EQ(stranger->maxMagicPoints, 0);
  // Without a World nothing is made.
  EXPECT_EQ(MinimalMagic().spawnCharacter(game().enemy.folder, spot), 0);
}

}  // namespace
}  // namespace halvex::game::test
