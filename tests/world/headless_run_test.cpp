// Headless runs on the kit game: the hero walks by player commands and
// leaves tessival/dockside through its exit into tessival/markt.

#include "tests/world/headless_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kit/kit_room_scripts.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Lines = std::vector<std::string>;

class HeadlessRunTest : public KitWorldTest {};

// The exit is barred until the clearance check opens it at the 32nd tick
// (no enemies); then the hero, walking elsewhere, runs out through it.
TEST_F(HeadlessRunTest, TheHeroWalksOutOfTheDocksideIntoTheMarket) {
  World world(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  HeadlessRun run;
  run.commands = {{0, exitCommand(1)}, {5, walkCommand({100, 0, 0})}, {40, exitCommand(1, true)}};
  run.ticks = 60;
  EXPECT_EQ(runHeadless(world, run), (Lines{
                                         "Raum tessival/dockside betreten (Ankunft Ausgang -1), Variante 0, "
                                         "1 Ausgänge, Takt 0",
                                         "Takt 0: Befehl Ausgang 1",
                                         "Takt 0: Ausgang 1 gesperrt",
                                         "Takt 5: Befehl gehe zu 100 0 0",
                                         "Takt 40: Befehl Ausgang 1 laufend",
                                         "Raum tessival/markt betreten (Ankunft Ausgang 1), Variante 2, "
                                         "2 Ausgänge, Takt 53",
                                     }));
  ASSERT_NE(world.room, nullptr);
  EXPECT_EQ(world.room->name, kit::kKitMarket);
  EXPECT_EQ(world.tickCount, 60);
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptEntries), 1);
  EXPECT_EQ(world.scriptVm->dataWord(kit::kKitScriptTicks), 7);  // ticks 53 to 59
  // The hero came along and walked in from exit 1 of the market.
  const Character* hero = world.selectedCharacter();
  ASSERT_NE(hero, nullptr);
  const kit::Point3 inside = game().markt.exit(1).points.c;
  EXPECT_NEAR(hero->position.x, inside.x, 1e-3f);
  EXPECT_NEAR(hero->position.z, inside.z, 1e-3f);
  EXPECT_EQ(hero->motionState, kMotionIdle);
}

}  // namespace
}  // namespace halvex::game::test
