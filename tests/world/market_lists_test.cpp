// A headless run of the kit game's market: the trader and the maid walk
// their command lists, hold an idle conversation, go back to their lists
// and end at their halts; the lists' saved part restores equal states.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/script/script_vm.h"
#include "engine/world/command_list_part.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kMarketTickLimit = 6000;

class MarketListsTest : public KitWorldTest {
 protected:
  MarketListsTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr) {}

  // The character the market's script made for the lister, its id in the
  // script's word and its list started.
  Character& lister(const kit::KitLister& lister) {
    const std::int32_t id = world.scriptVm->dataWord(kit::kitMarketScript().dataLabel(lister.idLabel));
    Character* made = world.findCharacter(id);
    if (made == nullptr) throw std::logic_error("markt made no " + lister.name);
    EXPECT_EQ(made->name, lister.name);
    EXPECT_TRUE(world.commandLists.states.contains(id)) << lister.name;
    return *made;
  }

  World world;
};

float groundDistance(const Character& character, const kit::Point3& p) {
  const float dx = character.position.x - p.x;
  const float dz = character.position.z - p.z;
  return std::sqrt(dx * dx + dz * dz);
}

TEST_F(MarketListsTest, TheTraderAndTheMaidWalkTalkAndGoBackToTheirLists) {
  CapturedLog log;
  enterWithKitHero(world, kit::kKitMarket, -1);
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  Character& trader = lister(lists.trader);
  Character& maid = lister(lists.maid);
  const std::int32_t traderId = trader.id;
  const std::int32_t maidId = maid.id;
  auto phase = [&](std::int32_t id) { return world.commandLists.states.at(id).phase; };

  // The nearest each came to each of its walk targets, and what the
  // conversation showed.
  std::vector<float> traderNearest(lists.trader.walkTargets.size(), 1e9f);
  std::vector<float> maidNearest(lists.maid.walkTargets.size(), 1e9f);
  bool talked = false;
  bool maidWalkedAfter = false;
  int gestures = 0;
  bool wasPlaying = false;
  std::int64_t ticks = 0;
  for (; ticks < kMarketTickLimit; ++ticks) {
    if (world.commandLists.reachedHalt(traderId) && world.commandLists.reachedHalt(maidId)) break;
    runTicks(world, {}, 1);
    for (std::size_t i = 0; i < traderNearest.size(); ++i) {
      traderNearest[i] = std::min(traderNearest[i], groundDistance(trader, lists.trader.walkTargets[i]));
    }
    for (std::size_t i = 0; i < maidNearest.size(); ++i) {
      maidNearest[i] = std::min(maidNearest[i], groundDistance(maid, lists.maid.walkTargets[i]));
    }
    const bool conversation = phase(traderId) > kListComplete && phase(maidId) > kListComplete;
    talked = talked || conversation;
    if (talked && !conversation && !maid.path.empty()) maidWalkedAfter = true;
    const bool playing = maid.playOnce != 0;
    if (conversation && playing && !wasPlaying) ++gestures;
    wasPlaying = playing;
  }
  ASSERT_LT(ticks, kMarketTickLimit) << "both lists reach their halts";
  EXPECT_TRUE(talked);
  EXPECT_GE(gestures, 3);  // the maid's replies, one each exchange
  EXPECT_TRUE(maidWalkedAfter);
  for (const float nearest : traderNearest) EXPECT_LE(nearest, 40.0f);
  for (const float nearest : maidNearest) EXPECT_LE(nearest, 40.0f);
  EXPECT_LE(groundDistance(trader, lists.trader.walkTargets.back()), 40.0f);
  EXPECT_LE(groundDistance(maid, lists.maid.walkTargets.back()), 40.0f);
  EXPECT_EQ(world.scriptVm->dataWord(kit::kitMarketScript().dataLabel(lists.flagLabel)), 1);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Befehlsliste"), std::string::npos) << line;
}

TEST_F(MarketListsTest, TheSavedPartRestoresEqualStates) {
  enterWithKitHero(world, kit::kKitMarket, -1);
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  const std::int32_t traderId = lister(lists.trader).id;
  lister(lists.maid);
  for (std::int64_t i = 0; i < kMarketTickLimit && world.commandLists.states.at(traderId).phase <= kListComplete; ++i) {
    runTicks(world, {}, 1);
  }
  runTicks(world, {}, 40);  // well inside the conversation
  const std::vector<CommandListState> saved = world.commandLists.snapshot();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_LT(saved[0].characterId, saved[1].characterId);

  std::vector<std::uint8_t> bytes;
  writeCommandListPart(saved, bytes);
  ByteReader reader(viewOf(bytes));
  const std::vector<CommandListState> read = readCommandListPart(reader, 22);
  world.commandLists.clear();
  world.commandLists.restore(read);
  EXPECT_EQ(world.commandLists.snapshot(), saved);

  // A later state of the same id replaces an earlier one.
  CommandListState replacement = saved[0];
  replacement.phase = kListRestart;
  world.commandLists.restore({saved[0], saved[1], replacement});
  EXPECT_EQ(world.commandLists.snapshot(), (std::vector<CommandListState>{replacement, saved[1]}));
}

}  // namespace
}  // namespace halvex::game::test
