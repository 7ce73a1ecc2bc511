// The paths of sound effects, music partners and speech files.

#include <gtest/gtest.h>

#include <string>

#include "engine/script/sound_paths.h"

namespace halvex {
namespace {

// function picks which of the four path functions pathOf calls, and folder is read only by speech.
struct PathCase {
  const char* function;
  std::string folder;  // speech only
  std::string name;
  const char* path;
};

// Any other function string falls through to speechSoundPath, which the "speech" cases rely on.
std::string pathOf(const PathCase& test) {
  const std::string function = test.function;
  if (function == "wav") return normalizeWavName(test.name);
  if (function == "sound") return soundFilePath(test.name);
  if (function == "partner") return partnerSoundPath(test.name);
  return speechSoundPath(test.folder, test.name);
}

// wav lowercases and appends ".wav" unless the name already ends in ".wav" in any case. sound adds
// "sound/" and turns backslashes into slashes. partner turns a trailing 1 into 2, and other names
// give "". speech strips the run of ?, + and $ at the start only.
TEST(SoundPaths, EachRule) {
  const PathCase cases[] = {
      {"wav", "", "Tor", "tor.wav"},
      {"wav", "", "Tor.WAV", "tor.wav"},
      {"wav", "", ".wav", ".wav"},
      {"wav", "", "wav", "wav.wav"},
      {"wav", "", "", ".wav"},
      {"wav", "", "tor.wave", "tor.wave.wav"},
      {"sound", "", "Musik\\Anfang.WAV", "sound/musik/anfang.wav"},
      {"sound", "", "Schritt", "sound/schritt.wav"},
      {"partner", "", "Thema1", "sound/thema2.wav"},
      {"partner", "", "Musik\\Thema1.wav", "sound/musik/thema2.wav"},
      {"partner", "", "1", "sound/2.wav"},  // 11 characters
      {"partner", "", "", ""},              // sound/.wav: 10 characters
      {"partner", "", "Thema", ""},
      {"partner", "", "Thema2", ""},
      {"speech", "Burg\\Saal", "?+$zeile01", "levels/burg/saal/zeile01.wav"},
      {"speech", "burg/saal", "$?$+Zeile02.WAV", "levels/burg/saal/zeile02.wav"},
      {"speech", "burg/saal", "zeile?03", "levels/burg/saal/zeile?03.wav"},
      {"speech", "burg/saal", "?+$", "levels/burg/saal/.wav"},
  };
  // Each failure is traced with the function and the input name.
  for (const PathCase& test : cases) {
    SCOPED_TRACE(std::string(test.function) + " " + test.name);
    EXPECT_EQ(pathOf(test), test.path);
  }
}

}  // namespace
}  // namespace halvex
