// The fight of the grid room (combat_grid_room.h) run by the World's tick:
// the foes notice the party and close in, the archers' arrows hit (hit
// lines with code 0), foes die, and a second run from the snapshot repeats
// the first line by line.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_game.h"
#include "tests/rules/combat_grid_room.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

constexpr int kGridTicks = 600;

std::size_t gridLinesWith(const std::vector<std::string>& lines, const std::string& part) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

TEST(GridFightTest, ArrowsHitFoesDieAndTheFightRepeats) {
  const CombatGridRoom grid;
  const std::unique_ptr<World> world = grid.enter();
  ASSERT_EQ(world->characters.size(), 20u);
  const FightSnapshot start = FightSnapshot::take(*world);
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    start.restore(*world);
    CapturedLog log;
    for (int t = 0; t < kGridTicks; ++t) world->tick();
    runs.push_back(log.lines());
  }
  const std::vector<std::string>& lines = runs[0];
  EXPECT_GE(gridLinesWith(lines, " (Code 0, "), 1u) << "arrows hit";
  EXPECT_GE(gridLinesWith(lines, std::string(kit::kKitGruntName) + " stirbt"), 1u) << "foes die";
  EXPECT_EQ(runs[1], runs[0]);
}

}  // namespace
}  // namespace halvex::game::test
