// The game's sound as it reaches the sound device: korvel plays the kit
// game's start room with every volume at 100, its sound on SDL's disk
// driver (disk_audio_run.h), and the room's music is heard from its start:
// the intro once, then its loop part.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/disk_audio_run.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/disk_audio.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_game_sounds.h"

namespace {

TEST(GameSound, TheStartRoomsMusicIsHeardIntroThenLoop) {
  const std::vector<std::int16_t> expected = kit::demoThemeHeard(5);
  const kit::DiskAudioRecording recording = kit::recordKorvelWithoutDropouts(
      {{"-game", kit::kKitStartRoom, "-ini", "volumen.ini"}, "Ton: DirectSound", expected.size(),
       {{"volumen.ini", kit::kitFullVolumesIni()}}});

  EXPECT_EQ(recording.result.exitCode, 0) << recording.result.standardError;
  EXPECT_NE(recording.log.find(" s ausgegeben, 0 Aussetzer, 0 begrenzte Werte\n"), std::string::npos)
      << recording.log;
  EXPECT_EQ(kit::afterTheSilence(recording.samples, expected.size()), expected);
}

}  // namespace
