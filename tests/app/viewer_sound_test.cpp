// The viewer's sound as it reaches the sound device: korvel runs as a user
// starts it, its sound on SDL's disk driver (disk_audio_run.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/disk_audio_run.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/disk_audio.h"

namespace {

using Samples = std::vector<std::int16_t>;

// Checks that the run ended with exit code 0, that it logged the device's format line and that its
// final summary reports no dropouts and no clipped values.
void expectEndedWell(const kit::DiskAudioRecording& recording) {
  EXPECT_EQ(recording.result.exitCode, 0) << recording.result.standardError;
  EXPECT_NE(recording.log.find("Ton: DirectSound 44100 Hz 16 Bit Stereo, Puffer 500 ms, Vorlauf 120 ms\n"),
            std::string::npos)
      << recording.log;
  EXPECT_NE(recording.log.find(" s ausgegeben, 0 Aussetzer, 0 begrenzte Werte\n"), std::string::npos)
      << recording.log;
}

TEST(ViewerSound, APingOnBothChannelsExactly) {
  Samples expected;
  // The ping's samples, each written twice so that both channels carry it, in left-right order.
  for (const std::int16_t v : kit::demoPingSamples()) expected.insert(expected.end(), {v, v});
  const kit::DiskAudioRecording recording =
      kit::recordKorvelWithoutDropouts({{"-sound", kit::kDemoPing}, "Ton: sound/ping.wav\n", expected.size(), {}});
  expectEndedWell(recording);
  // The samples after the device's leading silence must equal the expected ones exactly.
  EXPECT_EQ(kit::afterTheSilence(recording.samples, expected.size()), expected);
}

TEST(ViewerSound, MusicPlaysItsFirstPartThenLoopsTheSecond) {
  // The theme as it should be heard: going by the test's name, its first part and then its second
  // part looped.
  const Samples expected = kit::demoThemeHeard(2);
  const kit::DiskAudioRecording recording =
      kit::recordKorvelWithoutDropouts({{"-music", "theme1"}, "Musik: theme1\n", expected.size(), {}});
  expectEndedWell(recording);
  EXPECT_EQ(kit::afterTheSilence(recording.samples, expected.size()), expected);
}

}  // namespace
