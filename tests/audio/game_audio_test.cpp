// The game's sound on a recording output and on the real device: what the
// World's sound requests become, what is remembered for stopping and for the
// return from fast speeds, and what a missing table or file does.

#include "engine/audio/game_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/background_run.h"
#include "tests/audio/recording_sound_output.h"
#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game_sounds.h"
#include "tests/kit/messages.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/captured_log.h"

namespace halvex {
namespace {

using game::test::CallLines;
using game::test::CapturedLog;
using Voices = std::map<std::uint32_t, std::uint32_t>;
using Loops = std::map<std::uint32_t, LoopingTableSound>;

// No sound file has this name. Later checks expect it to resolve to sound/fehlt.wav.
constexpr const char* kMissing = "fehlt";

// A game folder with the kit game's sound table and sound files only.
struct SoundGame {
  kit::TempFolder folder;
  DataRoot root{folder.path()};
  // With withTable false, only the sound files are added, so the table is missing.
  explicit SoundGame(bool withTable = true) {
    kit::MinimalGameFolder game;
    game.folder = folder.path();
    if (withTable) kit::addDemoSoundDefs(game);
    kit::addKitGameSounds(game);
  }
};

class GameAudioTest : public ::testing::Test {
 protected:
  SoundGame sounds;
  CallLines lines;
  // Records every output call as a text line in lines and numbers the voices it starts.
  test::RecordingSoundOutput output{lines};
};

// Passes the kit sound's set and entry. The final false and nullptr are passed unchanged.
void playTable(GameAudio& audio, std::uint32_t id, kit::KitTableSound sound, bool loop) {
  audio.playSound(id, sound.set, sound.entry, loop, false, nullptr);
}

TEST_F(GameAudioTest, SinkCallsBecomeOutputCallsAndRememberedVoices) {
  const kit::KitTableSound step = kit::kKitStepSound;
  const kit::KitTableSound fountain = kit::kKitFountainSound;
  const kit::KitTableSound thud = kit::kKitThudSound;
  // output holds the expected recorded lines. voices maps a sound id to its output voice number.
  // looping maps an id to its set and entry. refused lists the file paths the recording output
  // refuses to start.
  struct Case {
    const char* name;
    std::function<void(GameAudio&)> calls;
    CallLines output;
    Voices voices;
    Loops looping;
    std::set<std::string> refused = {};
  };
  const std::vector<Case> cases = {
      {"two sounds under one id: only the later is changed and stopped",
       [](GameAudio& a) {
         a.playNamedSound(7, "Schritt", false, nullptr);
         a.playNamedSound(7, "dumpf.WAV", false, nullptr);
         a.setSoundVolume(7, 50);
         a.stopSound(7);
         a.stopSound(7);
         a.setSoundVolume(7, 50);
       },
       {"output.playFile sound/schritt.wav 0 1 0 0", "output.playFile sound/dumpf.wav 0 1 0 0",
        "output.setVoiceVolume 2 0.5", "output.stopVoice 2"},
       {},
       {}},
      {"a start that fails leaves the earlier voice of the id",
       [](GameAudio& a) {
         a.playNamedSound(3, "Schritt", false, nullptr);
         a.playNamedSound(3, "Dumpf", false, nullptr);
       },
       {"output.playFile sound/schritt.wav 0 1 0 0", "output.playFile sound/dumpf.wav 0 1 0 0"},
       {{3, 1}},
       {},
       {"sound/dumpf.wav"}},
      {"volumes: the table's percent, setSoundVolume without an upper limit",
       [=](GameAudio& a) {
         playTable(a, 1, step, false);
         playTable(a, 2, thud, false);
         a.setSoundVolume(1, 150);
         a.setSoundVolume(2, -20);
       },
       {"output.playFile sound/schritt.wav 0 0.8 0 0", "output.playFile sound/dumpf.wav 0 0.7 0 0",
        "output.setVoiceVolume 1 1.5", "output.setVoiceVolume 2 0"},
       {{1, 1}, {2, 2}},
       {}},
      {"entries the table lacks and a nameless variant play nothing; loops are remembered anyway",
       [](GameAudio& a) {
         a.playSound(1, -1, 1, false, false, nullptr);
         a.playSound(1, 3, 1, false, false, nullptr);
         a.playSound(1, 0, 0, false, false, nullptr);
         a.playSound(1, 0, 2, false, false, nullptr);
         a.playSound(1, 2, 1, false, false, nullptr);  // an event without sets
         playTable(a, 4, kit::kKitNamelessSound, true);
         a.playSound(5, 99, 99, true, false, nullptr);
       },
       {},
       {},
       {{4, {1, 3}}, {5, {99, 99}}}},
      {"a looping sound and music asked for while silenced start at speed 1",
       [=](GameAudio& a) {
         a.setSpeed(2);
         playTable(a, 5, fountain, true);
         a.playNamedSound(6, "Schritt", false, nullptr);
         a.playSpeech(7, kit::kKitSpeech);
         a.playCue(kit::kKitCue, false, nullptr);
         a.setMusic("markt");
         a.setSpeed(1);
       },
       {"output.stopAll", "output.playMusic markt 1 1", "output.playFile sound/brunnen.wav 0 1 0 1"},
       {{5, 2}},
       {{5, {1, 4}}}},
      {"fast speeds stop the music too; speed 1 starts it anew, then the loops in id order",
       [=](GameAudio& a) {
         a.setMusic("theme1");
         playTable(a, 9, fountain, true);
         playTable(a, 3, step, true);
         playTable(a, 4, thud, false);
         a.setSpeed(2);
         a.setSpeed(4);
         a.setSpeed(1);
         a.setSpeed(0);
       },
       {"output.playMusic theme1 1 1", "output.playFile sound/brunnen.wav 0 1 0 1",
        "output.playFile sound/schritt.wav 0 0.8 0 1", "output.playFile sound/dumpf.wav 0 0.7 0 0", "output.stopAll",
        "output.playMusic theme1 1 1", "output.playFile sound/schritt.wav 0 0.8 0 1",
        "output.playFile sound/brunnen.wav 0 1 0 1"},
       {{3, 6}, {9, 7}},
       {{3, {0, 1}}, {9, {1, 4}}}},
      {"without a music name speed 1 starts only the loops",
       [=](GameAudio& a) {
         a.setMusic("theme1");
         a.setMusic("");
         a.setSpeed(3);
         a.setSpeed(1);
       },
       {"output.playMusic theme1 1 1", "output.stopMusic", "output.stopAll"},
       {},
       {}},
      {"stopAllSounds stops every voice and forgets the loops, not the music",
       [=](GameAudio& a) {
         a.setMusic("theme1");
         playTable(a, 1, step, false);
         playTable(a, 2, fountain, true);
         a.playSpeech(0x00E80001, kit::kKitSpeech);
         a.stopAllSounds();
         a.stopSound(2);
       },
       {"output.playMusic theme1 1 1", "output.playFile sound/schritt.wav 0 0.8 0 0",
        "output.playFile sound/brunnen.wav 0 1 0 1", "output.playFile levels/tessival/markt/magd.wav 1 1 0 0",
        "output.stopVoice 2", "output.stopVoice 3", "output.stopVoice 4"},
       {},
       {}},
      {"stopSound forgets a loop that never played",
       [](GameAudio& a) {
         a.playSound(8, 99, 1, true, false, nullptr);
         a.stopSound(8);
       },
       {},
       {},
       {}},
      {"a cue plays at 0.8 and is not remembered; a missing one plays nothing",
       [](GameAudio& a) {
         a.playCue(kit::kKitCue, false, nullptr);
         a.playCue(kMissing, false, nullptr);
         a.playCue("../sound/swrdhit", false, nullptr);
       },
       {"output.playFile sound/swrdhit.wav 0 0.8 0 0"},
       {},
       {}},
      {"effects held and running",
       [](GameAudio& a) {
         a.setEffectsRunning(false);
         a.setEffectsRunning(true);
       },
       {"output.pauseEffects 1", "output.pauseEffects 0"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    // Voice numbers restart at 1 in every case, so the expected lines and voices can name exact
    // numbers.
    output.lastVoice = 0;
    output.refused = c.refused;
    GameAudio audio(output, sounds.root);
    c.calls(audio);
    EXPECT_EQ(lines, c.output);
    EXPECT_EQ(audio.voices(), c.voices);
    EXPECT_EQ(audio.loopingSounds(), c.looping);
  }
}

// The variant is the next value of std::rand() modulo the count: the same
// draws as the generator gives after the same seed.
TEST_F(GameAudioTest, ARandomSetDrawsItsVariantFromTheStandardGenerator) {
  constexpr int kDraws = 12;
  constexpr unsigned kSeed = 7;
  std::srand(kSeed);
  std::vector<int> draws;
  // Draws the expected sequence from the standard generator with the same seed the game uses
  // below.
  for (int i = 0; i < kDraws; ++i) draws.push_back(std::rand() % 3);
  // Requires that all three variants come up, so each variant's path and volume is checked at
  // least once.
  ASSERT_EQ(std::set<int>(draws.begin(), draws.end()).size(), 3u) << "every variant drawn";

  GameAudio audio(output, sounds.root);
  // Reseeds, so the game's std::rand() calls repeat the sequence drawn above.
  std::srand(kSeed);
  for (int i = 0; i < kDraws; ++i) playTable(audio, 1, kit::kKitHitSounds, false);
  // Treffer1 at 5 %, Treffer2 at 100 %, Treffer3 at 150 %.
  const char* volumes[] = {"0.1", "1", "1"};
  CallLines expected;
  for (const int d : draws) {
    expected.push_back("output.playFile sound/treffer" + std::to_string(d + 1) + ".wav 0 " + volumes[d] + " 0 0");
  }
  EXPECT_EQ(lines, expected);
}

TEST_F(GameAudioTest, AMissingOrBrokenTableIsLoggedAndLeavesTableSoundsSilent) {
  struct Case {
    const char* name;
    // An empty table means no file is written. The broken table is 8 bytes that are not a valid
    // table.
    std::vector<std::uint8_t> table;  // empty: no file
  };
  const Case cases[] = {
      {"missing", {}},
      {"broken", {'k', 'e', 'i', 'n', ' ', 'S', 'C', 'T'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundGame game(false);
    if (!c.table.empty()) {
      kit::MinimalGameFolder folder;
      folder.folder = game.folder.path();
      kit::addDataFiles(folder, {{kit::kDemoSoundDefs, c.table}});
    }
    // The expected log line is whatever loadSoundDefs itself reports for this folder, with the
    // table prefix added.
    const std::string message = kit::messageOf([&] { loadSoundDefs(game.root); });
    ASSERT_FALSE(message.empty());
    lines.clear();
    CapturedLog log;
    GameAudio audio(output, game.root);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Tontabelle: " + message});
    playTable(audio, 1, kit::kKitStepSound, false);
    playTable(audio, 2, kit::kKitFountainSound, true);
    audio.playNamedSound(3, "Schritt", false, nullptr);  // the files are there
    // Table sounds play nothing. The named sound plays at 1 because no table percent applies to
    // it.
    EXPECT_EQ(lines, CallLines{"output.playFile sound/schritt.wav 0 1 0 0"});
    // The loop is remembered even though the table could not supply it.
    EXPECT_EQ(audio.loopingSounds(), (Loops{{2, {1, 4}}}));
  }
}

// On the device itself, silent as in a background run: a missing named
// sound is reported once by the device, a missing cue not at all.
TEST_F(GameAudioTest, OnTheDeviceAMissingNamedSoundIsReportedOnceAndAMissingCueNever) {
  kit::ScopedEnv env;
  // The environment variable marks a background run, which keeps the device silent.
  env.set(kBackgroundVariable, "1");
  CapturedLog log;
  std::vector<std::string> said;
  {
    // The device is opened without a window.
    AudioDevice device(nullptr, sounds.root, 44100);
    GameAudio audio(device, sounds.root);
    audio.playNamedSound(1, kMissing, false, nullptr);
    // Differs from kMissing only in case and extension, yet resolves to the same path, so the
    // device reports that missing file once.
    audio.playNamedSound(2, "FEHLT.wav", false, nullptr);
    audio.playCue(kMissing, false, nullptr);
    audio.playCue("fehlt_auch", false, nullptr);
    playTable(audio, 3, kit::kKitFountainSound, true);
    // The missing named sounds leave no entry in voices. Only the fountain under id 3 is
    // remembered.
    EXPECT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices().count(3), 1u);
    said = log.lines();
  }
  EXPECT_EQ(std::count(said.begin(), said.end(), "Ton: sound/fehlt.wav: Datei fehlt"), 1) << ::testing::PrintToString(said);
  for (const std::string& line : said) EXPECT_EQ(line.find("fehlt_auch"), std::string::npos) << line;
}

}  // namespace
}  // namespace halvex
