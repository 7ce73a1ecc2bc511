// The game session's sound on a recording output: GameAudio only with an
// output, effects held and resumed through the session, fast speeds
// silencing the game, a loaded game's music and looping sounds, and a room
// change.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/game_audio.h"
#include "engine/game/game_session.h"
#include "engine/game/session_state.h"
#include "tests/audio/recording_sound_output.h"
#include "tests/game/session_support.h"
#include "tests/kit/kit_game_sounds.h"
#include "tests/kit/kit_market_scene.h"

namespace halvex::game::test {
namespace {

constexpr const char* kDocksideMusic = "output.playMusic theme1 1 1";
constexpr const char* kMarketMusic = "output.playMusic markt 1 1";
constexpr const char* kFountain = "output.playFile sound/brunnen.wav 0 1 0 1";

class SessionAudioTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    session = std::make_unique<GameSession>(root(), &output, talkingRules(calls, dialogue));
  }
  void TearDown() override { session.reset(); }  // before the output it plays on

  GameAudio& audio() { return *session->audio(); }

  CallLines sounds;
  halvex::test::RecordingSoundOutput output{sounds};
};

TEST_F(SessionTest, WithoutASoundOutputThereIsNoGameAudio) {
  EXPECT_EQ(session->audio(), nullptr);
  EXPECT_EQ(dynamic_cast<GameAudio*>(&world().audioSink()), nullptr);
  session->setSpeed(4);
  session->setAudioActive(false);
  session->start(GameStartOptions{});
  runUntil([] { return false; }, 3);
  EXPECT_EQ(session->audio(), nullptr);
}

// dockside plays its music and nothing else. The game menu over the game
// holds effects and speech (the game mode says setAudioActive(false) each
// frame while it shows), returning to the game resumes them.
TEST_F(SessionAudioTest, TheStartRoomPlaysItsMusicAndEffectsAreHeldAndResumed) {
  ASSERT_NE(session->audio(), nullptr);
  EXPECT_EQ(&world().audioSink(), session->audio());
  session->start(GameStartOptions{});
  runUntil([] { return false; }, 40);
  EXPECT_EQ(sounds, CallLines{kDocksideMusic});

  sounds.clear();
  session->setAudioActive(false);
  session->setAudioActive(false);
  session->setAudioActive(true);
  EXPECT_EQ(sounds, (CallLines{"output.pauseEffects 1", "output.pauseEffects 1", "output.pauseEffects 0"}));
}

// -speed 4 reaches the session before the game starts: the market's music
// and looping sound are remembered, not played, until speed 1.
TEST_F(SessionAudioTest, AFastRunIsSilentUntilSpeedOne) {
  session->setSpeed(4);
  startIn(kit::kKitMarket, 1);
  runUntil([] { return false; }, 5);
  EXPECT_EQ(sounds, CallLines{"output.stopAll"});
  EXPECT_EQ(audio().musicName(), kit::kitMarketScene().music);
  ASSERT_EQ(audio().loopingSounds().size(), 1u);
  EXPECT_TRUE(audio().voices().empty());

  sounds.clear();
  session->setSpeed(1);
  EXPECT_EQ(sounds, (CallLines{kMarketMusic, kFountain}));
  EXPECT_EQ(audio().voices().size(), 1u);
}

// A saved market with two more looping sounds, one keyed below the
// script's and one above, loaded into the running market: the load stops
// what plays (the script's loop, voice 2), then starts the music and the
// loops in key order.
TEST_F(SessionAudioTest, ALoadedGameRestartsItsMusicAndLoopingSoundsInKeyOrder) {
  startIn(kit::kKitMarket, 1);
  ASSERT_EQ(world().loopingSounds.size(), 1u);
  const std::int32_t scriptSound = world().loopingSounds.begin()->first;
  world().loopingSounds[scriptSound - 1] = LoopingSound{kit::kKitStepSound.set, kit::kKitStepSound.entry, 0, {}};
  world().loopingSounds[scriptSound + 1] = LoopingSound{kit::kKitThudSound.set, kit::kKitThudSound.entry, 0, {}};
  const std::vector<std::uint8_t> saved = writeSessionState(world());

  sounds.clear();
  session->loadState(saved);
  EXPECT_EQ(sounds, (CallLines{"output.stopVoice 2", kMarketMusic, "output.playFile sound/schritt.wav 0 0.8 0 1", kFountain,
                               "output.playFile sound/dumpf.wav 0 0.7 0 1"}));
  std::vector<std::uint32_t> keys;
  for (const auto& [id, sound] : audio().loopingSounds()) keys.push_back(id);
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(scriptSound - 1),
                                              static_cast<std::uint32_t>(scriptSound),
                                              static_cast<std::uint32_t>(scriptSound + 1)}));
}

// Leaving the market stops its looping sound; its music plays on into a
// room without a script.
TEST_F(SessionAudioTest, ARoomChangeStopsTheScriptsSoundsButNotTheMusic) {
  startIn(kit::kKitMarket, 1);
  ASSERT_EQ(sounds, (CallLines{kMarketMusic, kFountain}));
  sounds.clear();
  world().toolGoto(kit::kKitCampRoom, 0);
  runUntil([&] { return world().room->name == kit::kKitCampRoom; }, 5);
  ASSERT_EQ(world().room->name, kit::kKitCampRoom);
  EXPECT_EQ(sounds, CallLines{"output.stopVoice 2"});
  EXPECT_TRUE(audio().voices().empty());
  EXPECT_TRUE(audio().loopingSounds().empty());
  EXPECT_EQ(audio().musicName(), kit::kitMarketScene().music);
}

}  // namespace
}  // namespace halvex::game::test
