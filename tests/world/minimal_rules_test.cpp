// The World's own small magic and dialogue, which stand in until the real
// systems are given: orbs and effects.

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
};

TEST_F(MinimalRulesTest, MagicKeepsOrbsAndEffects) {
  WorldMagic& magic = world.magic();
  // The magic sees the dead by their flag.
  Character* fallen = world.createCharacter("fRaeuber", {}, 0.0f, -1);
  EXPECT_FALSE(magic.isDeadOrDying(fallen->id));
  fallen->dead = 1;
  EXPECT_TRUE(magic.isDeadOrDying(fallen->id));
  EXPECT_FALSE(magic.isDeadOrDying(0x999));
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
