// A kit-game run saved halfway and loaded into a fresh World goes on as the
// run itself does: the same log lines and, at its end, the same saved state.
// The run walks the hero out of the dockside into the market, where the
// room script's enemy generators send their waves and the trader and the
// maid walk their command lists and talk.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/session_state.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

constexpr std::int64_t kInMarket = 60;  // the hero arrives at tick 53
constexpr std::int64_t kSaveTick = 300;
constexpr std::int64_t kEndTick = 600;

class SessionContinuationTest : public KitWorldTest {
 protected:
  static World* newWorld() { return new World(root(), nullptr, nullptr, nullptr, nullptr, nullptr); }

  static kit::Point3 target(const kit::KitLister& lister, std::size_t i) {
    return lister.walkTargets.at(i % lister.walkTargets.size());
  }

  static std::vector<TimedCommand> commands() {
    const kit::KitMarketLists& lists = kit::kitMarketLists();
    auto walkTo = [](kit::Point3 p, bool running) { return walkCommand({p.x, p.y, p.z}, running); };
    return {
        {5, walkCommand({100, 0, 0})},
        {40, exitCommand(1, true)},
        {90, walkTo(target(lists.trader, 0), false)},
        {180, walkTo(target(lists.maid, 1), true)},
        {299, walkTo(target(lists.trader, 1), false)},  // still walking when saved
        {360, walkTo(target(lists.maid, 0), false)},
        {470, walkTo(target(lists.trader, 2), true)},
    };
  }
};

TEST_F(SessionContinuationTest, ARunLoadedAtTick300GoesOnAsTheRunItself) {
  const std::vector<TimedCommand> timed = commands();
  std::unique_ptr<World> run(newWorld());
  enterWithKitHero(*run, kit::kKitStartRoom, -1);
  runTicks(*run, timed, kInMarket);
  ASSERT_EQ(run->room->name, kit::kKitMarket);
  runTicks(*run, timed, kSaveTick - kInMarket);
  ASSERT_EQ(run->tickCount, kSaveTick);
  const Bytes saved = writeSessionState(*run);
  EXPECT_EQ(writeSessionState(*run), saved) << "writing changes nothing";

  // What the run shows from here on.
  Lines runLines;
  {
    CapturedLog log;
    runTicks(*run, timed, kEndTick - kSaveTick);
    runLines = log.lines();
  }
  const Bytes runEnd = writeSessionState(*run);
  ASSERT_FALSE(run->enemyGenerators.generators.empty());
  ASSERT_FALSE(run->commandLists.states.empty());
  ASSERT_GT(run->characters.size(), 3u) << "the hero, the listers and the waves";

  std::unique_ptr<World> loaded(newWorld());
  loadSessionState(*loaded, saved.data(), static_cast<std::uint32_t>(saved.size()));
  EXPECT_EQ(writeSessionState(*loaded), saved) << "loaded and written again, the state is unchanged";
  Lines loadedLines;
  {
    CapturedLog log;
    runTicks(*loaded, timed, kEndTick - kSaveTick);
    loadedLines = log.lines();
  }
  EXPECT_EQ(loadedLines, runLines);
  EXPECT_EQ(writeSessionState(*loaded), runEnd);
  EXPECT_FALSE(runLines.empty());
}

}  // namespace
}  // namespace halvex::game::test
