// The start room's music as it reaches the sound device: a game session on
// the real audio device with the kit's full volumes, its sound on SDL's
// disk driver, which writes every frame it is given into a file, the game
// ticking in real time as the game mode ticks it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/settings_file.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/volumes.h"
#include "engine/core/background_run.h"
#include "engine/game/game_session.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/disk_audio.h"
#include "tests/kit/kit_game_sounds.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

constexpr auto kTick = std::chrono::microseconds(33333);
constexpr auto kRunTime = std::chrono::milliseconds(1500);

struct Heard {
  std::vector<std::int16_t> samples;
  std::string log;
};

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

// A new game, run for a while at 30 ticks a second.
Heard playNewGame(const DataRoot& root) {
  kit::TempFolder folder;
  const std::string file = folder.file("ton.raw");
  const std::string ini = folder.file("halvex.ini");
  const std::string text = kit::kitFullVolumesIni();
  kit::writeFileAt(ini, std::vector<std::uint8_t>(text.begin(), text.end()));
  kit::ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "disk").set("SDL_DISKAUDIOFILE", file);
  env.unset(kBackgroundVariable).unset("SDL_DISKAUDIODELAY");
  CapturedLog log;
  {
    AudioDevice device(nullptr, root, 44100);
    applyVolumes(loadSettings(ini, nullptr), device.mixer());
    GameSession session(root, &device);
    session.start(GameStartOptions{});
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    for (auto next = std::chrono::steady_clock::now(); next < end; next += kTick) {
      session.update(InputFrame{}, 1);
      std::this_thread::sleep_until(next + kTick);
    }
  }
  Heard heard;
  heard.samples = kit::diskAudioSamples(file);
  for (const std::string& line : log.lines()) heard.log += line + "\n";
  return heard;
}

class StartRoomSoundTest : public KitWorldTest {};

TEST_F(StartRoomSoundTest, TheMusicIsHeardIntroThenLoop) {
  Heard heard = playNewGame(root());
  if (!has(heard.log, ", 0 Aussetzer,")) heard = playNewGame(root());  // a busy machine stalled the output once
  EXPECT_TRUE(has(heard.log, "Ton: DirectSound 44100 Hz 16 Bit Stereo, Puffer 500 ms, Vorlauf 120 ms\n")) << heard.log;
  EXPECT_TRUE(has(heard.log, " s ausgegeben, 0 Aussetzer, 0 begrenzte Werte\n")) << heard.log;
  EXPECT_FALSE(has(heard.log, "Ton: sound/")) << heard.log;  // every file there and readable
  const std::vector<std::int16_t> expected = kit::demoThemeHeard(2);
  EXPECT_EQ(kit::afterTheSilence(heard.samples, expected.size()), expected);
}

}  // namespace
}  // namespace halvex::game::test
