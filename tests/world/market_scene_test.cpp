// A headless run in the kit game's market (tessival/markt), whose room
// script plays room films (tests/kit/kit_room_films.h), makes a teleport
// pair, starts music and a looping sound, makes enemies and asks for a room
// change once a data word is set (tests/kit/kit_market_scene.h).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/kit_market_scene.h"
#include "tests/kit/kit_room_films.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {
namespace {

Vec3 vec(kit::Point3 p) { return {p.x, p.y, p.z}; }

float groundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class MarketSceneTest : public KitWorldTest {
 protected:
  MarketSceneTest() : world(root(), &sinks.audio, nullptr, nullptr, nullptr, nullptr, gameWorldRules()) {
    enterWithKitHero(world, kit::kKitMarket, -1);
  }

  std::uint32_t label(const std::string& name) const { return kit::kitMarketScript().dataLabel(name); }
  std::int32_t word(const std::string& name, std::uint32_t i = 0) { return world.scriptVm->dataWord(label(name) + i); }
  Character& hero() { return *world.findCharacter(world.heroId); }

  // Walks the hero towards the point; true once it stands within the
  // radius of jump (the point itself, or where a zone sends it).
  bool walkUntil(Vec3 point, Vec3 jump, float radius) {
    runTicks(world, {{world.tickCount, walkCommand(point)}}, 1);
    for (int i = 0; i < 300; ++i) {
      if (groundDistance(hero().position, jump) < radius) return true;
      runTicks(world, {}, 1);
    }
    return false;
  }

  RecordingSinks sinks;
  World world;
};

TEST_F(MarketSceneTest, ThePigeonsFlyOnceTheFlagLoops) {
  const std::vector<kit::KitRoomFilm>& films = kit::kitRoomFilms(kit::kKitMarket);
  const kit::KitRoomFilm& pigeons = films.at(1);
  ASSERT_EQ(world.roomAnimations.size(), 3u);  // flag, pigeons, fountain
  const RoomAnimation& flag = world.roomAnimations[0];
  const RoomAnimation& flight = world.roomAnimations[1];
  EXPECT_EQ(flag.name, films.at(0).name);
  EXPECT_EQ(flag.frameCount, 9);  // 8 and the ring frame
  EXPECT_EQ(flight.name, pigeons.name);
  EXPECT_EQ(flight.x, pigeons.x);
  EXPECT_EQ(flight.y, pigeons.y);

  // 6 frames of 66 ms: the frame word counts up and the film ends in the
  // 12th tick (400 ms, past 396).
  std::vector<std::int32_t> frames;
  std::int64_t endTick = -1;
  for (int i = 0; i < 20 && endTick < 0; ++i) {
    runTicks(world, {}, 1);
    frames.push_back(word(pigeons.playWord, 1));
    if (word(pigeons.playWord) == -1) endTick = world.tickCount;
  }
  EXPECT_EQ(frames, (std::vector<std::int32_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5}));
  EXPECT_EQ(endTick, 12);
  // The ended film stays on its last frame; the flag goes on changing.
  const std::int64_t flagChange = flag.lastFrameChangeTick;
  runTicks(world, {}, 4);
  EXPECT_EQ(word(pigeons.playWord, 1), 5);
  EXPECT_GT(flag.lastFrameChangeTick, flagChange);
  // Drawn first, under the looping films that changed since.
  EXPECT_EQ(world.roomAnimationsInDrawOrder().front(), &flight);
}

TEST_F(MarketSceneTest, TheHeroGoesThroughTheTeleportZonesToTheStageAndBack) {
  const kit::KitMarketScene& scene = kit::kitMarketScene();
  const Vec3 gate = vec(scene.gate);
  const Vec3 stage = vec(scene.stage);
  const float radius = static_cast<float>(scene.zoneRadius);
  ASSERT_GE(world.teleportZones.size(), 2u);

  ASSERT_TRUE(walkUntil(gate, stage, 1.0f)) << "into the gate: onto the stage";
  EXPECT_NEAR(hero().position.y, stage.y, 1e-3);
  EXPECT_TRUE(hero().path.empty());
  // Off the stage's zone, over the island, and back into it.
  ASSERT_TRUE(walkUntil(stage + Vec3{0, 0, -2 * radius}, stage + Vec3{0, 0, -2 * radius}, 5.0f));
  ASSERT_TRUE(walkUntil(stage, gate, 1.0f)) << "into the stage's zone: back at the gate";
  EXPECT_NEAR(hero().position.y, gate.y, 1e-3);
}

TEST_F(MarketSceneTest, MusicSoundEnemiesAndEffect) {
  const kit::KitMarketScene& scene = kit::kitMarketScene();
  EXPECT_EQ(world.musicName, scene.music);
  EXPECT_TRUE(world.loopingSounds.contains(word("soundHandle")));

  const Character* island = world.findCharacter(word("islandEnemy"));
  ASSERT_NE(island, nullptr);
  EXPECT_EQ(island->name, game().enemy.name);
  EXPECT_NEAR(island->position.x, scene.islandEnemyAt.x, 1e-3);
  const Character* door = world.findCharacter(word("doorEnemy"));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->name, "gegner" + std::to_string(scene.doorEnemyType));
  EXPECT_FALSE(door->path.empty());  // walking in

  const auto& magic = world.magic();
  EXPECT_GE(word("effectId"), kEffectIdBase);
  EXPECT_EQ(magic.effectPoints().size(), 1u);

  // The position kept in the room, read back into the script's data.
  EXPECT_EQ(word("rememberedAt"), scene.rememberedId);
  EXPECT_EQ((std::vector<float>{float(word("rememberedAt", 1)), float(word("rememberedAt", 2)),
                                float(word("rememberedAt", 3))}),
            (std::vector<float>{scene.remembered.x, scene.remembered.y, scene.remembered.z}));
}

TEST_F(MarketSceneTest, ItsRequestChangesTheRoomAtTheEndOfTheTick) {
  const kit::KitMarketScene& scene = kit::kitMarketScene();
  runTicks(world, {}, 5);
  CapturedLog log;
  world.toolSetRoomDataWord(label("leaveNow"), 1);
  runTicks(world, {}, 1);
  ASSERT_EQ(world.room->name, kit::kKitStartRoom);
  EXPECT_EQ(world.variables.getRoomWord(kit::kKitStartRoom, kRoomStateKey), scene.leaveState);
  EXPECT_LT(groundDistance(hero().position, vec(scene.leaveAt)), 1.0f);
  EXPECT_TRUE(world.loopingSounds.empty());
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "Takt 5: Raumwechsel nach tessival/dockside angestoßen (230 change_scene aus tessival/markt), Zustand 3");
  EXPECT_EQ(lines[2],
            "Raum tessival/dockside betreten (Ankunft Ausgang -1, 230 change_scene aus tessival/markt), Variante 0, "
            "1 Ausgänge, Takt 6");
}

}  // namespace
}  // namespace halvex::game::test
