// Play in korvel-launcher starting korvel itself, on an X server of the
// test's own: a start room makes a direct run, which reads no settings file
// of its own accord, and still the music volume and the controls that the
// launcher's pages hold reach the game. korvel's sound goes to SDL's disk
// driver (tests/kit/disk_audio.h). Skipped where Xvfb cannot start.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/disk_audio.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/virtual_display.h"

namespace {

// korvel under the launcher's engine name is a script that notes its
// process id and becomes the program in the folder "engine": the test can
// end the run the launcher started and left.
constexpr const char* kEngineScript =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "echo $$ > \"$here/korvel.pid.part\" && mv \"$here/korvel.pid.part\" \"$here/korvel.pid\"\n"
    "exec \"$here/engine/korvel\" \"$@\"\n";

// What a gain of a quarter (volume 50) makes of each sample: the mixer
// rounds half up.
std::vector<std::int16_t> quarterOf(const std::vector<std::int16_t>& samples) {
  std::vector<std::int16_t> quarter;
  for (const std::int16_t sample : samples) {
    quarter.push_back(static_cast<std::int16_t>(std::floor(sample * 0.25 + 0.5)));
  }
  return quarter;
}

TEST(LauncherPlay, TheVolumeAndTheControlsOfThePagesReachADirectRun) {
  kit::VirtualDisplay screen;
  if (!screen.skipReason.empty()) GTEST_SKIP() << screen.skipReason;
  const kit::TempFolder& folder = screen.folder;
  const std::string launcher = kit::copyProgram(KORVEL_LAUNCHER_PROGRAM, folder.path());
  kit::copyProgram(KORVEL_PROGRAM, folder.makeFolder("engine"));
  ASSERT_EQ(::chmod(folder.write("korvel", std::string(kEngineScript)).c_str(), 0755), 0);
  kit::writeDemoGame(folder.file("spiel"));
  folder.write("halvex.ini", kit::writeIniFile({kit::iniEntry("ton", "lautstaerke_musik", "50"),
                                                kit::iniEntry("steuerung", "steuerung", "modern")}));
  folder.write("launcher.ini", kit::writeIniFile({kit::iniEntry("launcher", "game", folder.file("spiel")),
                                                  kit::iniEntry("launcher", "room", kit::kKitStartRoom)}));

  const std::string heard = folder.file("ton.raw");
  const kit::ProgramResult played = kit::runProgram(
      launcher, {"-play"}, folder.path(), 120.0,
      {"DISPLAY=" + screen.display, std::string("LSAN_OPTIONS=suppressions=") + KORVEL_FLTK_LEAKS,
       "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard, "SDL_DISKAUDIODELAY=30"},
      {"WAYLAND_DISPLAY", "HALVEX_BACKGROUND"});
  ASSERT_EQ(played.exitCode, 0) << played.standardError;
  ASSERT_TRUE(kit::waitForFile(folder.file("korvel.pid")));
  const int korvel = std::stoi(kit::readText(folder.file("korvel.pid")));

  const std::vector<std::int16_t> expected = quarterOf(kit::demoThemeHeard(2));
  const std::string log = folder.file("engine/halvex.log");
  kit::waitUntil(
      [&] {
        return kit::readText(log).find("Ton: DirectSound") != std::string::npos &&
               kit::afterTheSilence(kit::diskAudioSamples(heard), expected.size()).size() >= expected.size();
      },
      120.0);
  ::kill(korvel, SIGTERM);
  EXPECT_TRUE(kit::waitUntil([&] { return kit::readText(log).find("Ablauf beendet") != std::string::npos; }, 120.0));

  const std::string text = kit::readText(log);
  EXPECT_NE(text.find("halvex.exe Spiel, Daten: " + folder.file("spiel") + ", Raum " + kit::kKitStartRoom + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nSteuerung: modern\n"), std::string::npos) << text;
  EXPECT_EQ(kit::afterTheSilence(kit::diskAudioSamples(heard), expected.size()), expected);
}

}  // namespace
