// A headless run in the kit game's market, whose room script plays every
// kind of effect (tests/kit/kit_market_scene.h): the frame shows the bolt
// and the door's particles, the hero's magic comes back, the run repeats
// exactly, and a save taken while the effects and the hero's effect script
// live loads into a fresh World and a fresh session and is written again
// byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/rules/game_world_rules.h"
#include "engine/rules/item_system.h"
#include "engine/rules/magic_system.h"
#include "tests/game/lines_in_order.h"
#include "tests/game/scene_support.h"
#include "tests/kit/kit_market_scene.h"
#include "tests/world/captured_log.h"

namespace halvex::game::test {
namespace {

constexpr std::int64_t kSaveMidEffect = 3;  // the hero's effect script runs 6 ticks
constexpr std::int64_t kRunTicks = 150;
constexpr std::int32_t kSpent = 5;

class MarketMagicRunTest : public SceneTest {
 protected:
  struct Outcome {
    std::vector<std::string> log;
    std::vector<std::uint8_t> saved;
    std::vector<std::string> savedLabels;
    std::int32_t magicAfter = 0;
    std::int32_t magicMost = 0;
  };

  // A World as the game session makes it, with the game's items.
  struct Session {
    ItemSystem items{*gameDataFor(root()), loadDoorKeysAndAmmo(root())};
    World world{root(), nullptr, nullptr, &items, nullptr, nullptr, gameWorldRules()};
  };

  static Outcome run() {
    Session session;
    World& world = session.world;
    Outcome outcome;
    CapturedLog log;
    enterWithKitHero(world, kit::kKitMarket, -1);
    Character& hero = *world.selectedCharacter();
    hero.magicPoints = hero.maxMagicPoints - kSpent;
    runTicks(world, {}, kSaveMidEffect);
    outcome.saved = writeSessionState(world);
    for (const EffectInstance& effect : world.magic().effectInstances()) outcome.savedLabels.push_back(effect.label);
    runTicks(world, {}, kRunTicks);
    outcome.magicAfter = hero.magicPoints;
    outcome.magicMost = hero.maxMagicPoints;
    outcome.log = log.lines();
    return outcome;
  }
};

TEST_F(MarketMagicRunTest, TheRoomScriptsEffectsRepeatAndTheirSaveLoadsAsItself) {
  const Outcome first = run();
  const Outcome second = run();
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.saved, second.saved);

  for (const char* line : {"Takt 0: play_3d_fx FUNKEN, 1 Lagen, Zahl 45", "Takt 0: play_3d_fx BOLT, 2 Lagen, Zahl 0",
                           "Takt 0: play_3d_fx RAIN, 2 Lagen, Zahl 0",
                           "Takt 0: Effektskript misc_fx_scripts 2 (6 Takte)"}) {
    EXPECT_EQ(countOf(first.log, line), 1u) << line;
  }
  for (const std::string& line : first.log) EXPECT_EQ(line.find("SJET"), std::string::npos) << line;
  EXPECT_EQ(first.savedLabels,
            (std::vector<std::string>{"play_3d_fx FUNKEN", "play_3d_fx BOLT", "play_3d_fx RAIN", "play_3d_fx SJET",
                                      "Teleport Blitz", "play_tele_effect_at_pos", "set_door_particle_effect",
                                      "misc_fx_scripts 2"}));
  // Half a point a second: two and a half seconds bring back two.
  EXPECT_EQ(first.magicAfter, first.magicMost - kSpent + 2);

  Session fresh;
  loadSessionState(fresh.world, first.saved.data(), static_cast<std::uint32_t>(first.saved.size()));
  EXPECT_EQ(fresh.world.magic().effectInstances().size(), first.savedLabels.size());
  EXPECT_EQ(writeSessionState(fresh.world), first.saved);

  GameSession session(root());
  session.loadState(first.saved);
  EXPECT_EQ(writeSessionState(session.world()), first.saved);
}

TEST_F(MarketMagicRunTest, AFrameShowsTheBoltAndTheDoorsParticles) {
  enterWithKitHero(world, kit::kKitMarket, -1);
  runTicks(world, {}, 10);
  world.characters.clear();
  world.party.clear();
  draw();
  const Surface shown = target;
  // The frame without the placements of one kind.
  const auto without = [&](const char* kind) {
    const std::vector<EffectInstance> kept = magic().effects;
    std::erase_if(magic().effects, [&](const EffectInstance& effect) { return effect.placement.kind == kind; });
    EXPECT_EQ(magic().effects.size() + 1, kept.size()) << kind;
    draw();
    magic().effects = kept;
    return target;
  };

  const kit::KitMarketScene& scene = kit::kitMarketScene();
  int x = 0, y = 0;
  ASSERT_TRUE(screenPoint(scene.boltTo, x, y));
  const Surface noBolt = without("BOLT");
  EXPECT_NE(shown.pixel(x, y), noBolt.pixel(x, y)) << "the bolt's end";

  const RoomExit* door = world.room->findExit(scene.particleDoor);
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(screenPoint({door->centre.x, door->centre.y, door->centre.z}, x, y));
  const Surface noDoor = without("DOOR");
  std::size_t sparkles = 0;
  std::size_t elsewhere = 0;
  for (int py = 0; py < shown.height(); ++py) {
    for (int px = 0; px < shown.width(); ++px) {
      if (shown.pixel(px, py) == noDoor.pixel(px, py)) continue;
      const bool near = px >= x - 60 && px <= x + 60 && py >= y - 160 && py <= y + 40;
      (near ? sparkles : elsewhere) += 1;
    }
  }
  EXPECT_GT(sparkles, 10u) << "above the door";
  EXPECT_EQ(elsewhere, 0u) << "around " << x << " " << y;
}

}  // namespace
}  // namespace halvex::game::test
