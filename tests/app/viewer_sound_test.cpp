// The viewer's sound as it reaches the sound device: korvel runs as a user
// starts it (not a background run, whose sound is silent), its window on
// SDL's offscreen driver and its sound on SDL's disk driver, which writes
// every frame it is given into a file. SIGTERM ends the run.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

namespace {

using Samples = std::vector<std::int16_t>;

struct Recording {
  kit::ProgramResult result;
  std::string log;
  Samples samples;  // stereo frames, left first
};

// korvel on the demo game with the arguments; once the log shows the line
// started, it plays for 2 s before SIGTERM.
Recording record(const std::vector<std::string>& args, const std::string& started) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.file("spiel"));
  const std::string program = kit::copyProgram(KORVEL_PROGRAM, folder.path());
  std::vector<std::string> all = {"-data", "spiel"};
  all.insert(all.end(), args.begin(), args.end());
  const std::string heard = folder.file("ton.raw");
  kit::RunningProgram korvel =
      kit::startProgram(program, all, folder.path(),
                        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard},
                        {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_DISKAUDIODELAY"});
  const std::string logPath = folder.file("halvex.log");
  for (int i = 0; i < 600 && korvel.running() && kit::readText(logPath).find(started) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Recording recording;
  recording.result = korvel.stop(SIGTERM);
  recording.log = kit::readText(logPath);
  const std::string bytes = kit::readText(heard);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    recording.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
  }
  return recording;
}

// A run that played without a dropout; a busy machine may stall the output
// thread once, so a run with dropouts is tried once more.
Recording recordWithoutDropouts(const std::vector<std::string>& args, const std::string& started) {
  Recording recording = record(args, started);
  if (recording.log.find(", 0 Aussetzer,") == std::string::npos) recording = record(args, started);
  return recording;
}

// What the recording holds from its first sound on, count values at most.
Samples afterTheSilence(const Samples& samples, std::size_t count) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  const std::size_t start = static_cast<std::size_t>(first - samples.begin()) / 2 * 2;
  return Samples(samples.begin() + static_cast<std::ptrdiff_t>(start),
                 samples.begin() + static_cast<std::ptrdiff_t>(std::min(samples.size(), start + count)));
}

void expectEndedWell(const Recording& recording) {
  EXPECT_EQ(recording.result.exitCode, 0) << recording.result.standardError;
  EXPECT_NE(recording.log.find("Ton: DirectSound 44100 Hz 16 Bit Stereo, Puffer 500 ms, Vorlauf 120 ms\n"),
            std::string::npos)
      << recording.log;
  EXPECT_NE(recording.log.find(" s ausgegeben, 0 Aussetzer, 0 begrenzte Werte\n"), std::string::npos)
      << recording.log;
}

TEST(ViewerSound, APingOnBothChannelsExactly) {
  const Recording recording = recordWithoutDropouts({"-sound", kit::kDemoPing}, "Ton: sound/ping.wav\n");
  expectEndedWell(recording);
  Samples expected;
  for (const std::int16_t v : kit::demoPingSamples()) expected.insert(expected.end(), {v, v});
  EXPECT_EQ(afterTheSilence(recording.samples, expected.size()), expected);
}

TEST(ViewerSound, MusicPlaysItsFirstPartThenLoopsTheSecond) {
  const Recording recording = recordWithoutDropouts({"-music", "theme1"}, "Musik: theme1\n");
  expectEndedWell(recording);
  Samples expected = kit::demoThemeSamples(1);
  const Samples loop = kit::demoThemeSamples(2);
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), loop.begin(), loop.end());
  EXPECT_EQ(afterTheSilence(recording.samples, expected.size()), expected);
}

}  // namespace
