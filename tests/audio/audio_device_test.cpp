#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "engine/audio/silent_clock.h"
#include "engine/core/background_run.h"
#include "tests/audio/fake_sound_backend.h"
#include "tests/audio/mixer_sources.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using krv::platform::kSoundFailed;
using krv::platform::kSoundNoDriver;

// A game folder holding only the demo game's sound files and a damaged one.
struct SoundFolder {
  kit::TempFolder folder;
  DataRoot root{folder.path()};
  SoundFolder() {
    kit::MinimalGameFolder game;
    game.folder = folder.path();
    kit::addDemoPlayableSounds(game);
    kit::addDemoDamagedSound(game);
  }
  std::string path(const std::string& name) const { return folder.file("halvex/" + name); }
};

// Waits up to 10 s for the condition.
template <typename Condition>
bool eventually(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

bool hasLine(const std::string& log, const std::string& line) { return log.find(line + "\n") != std::string::npos; }

// How the device starts: on a sound device, without one, or in a background
// run, which never asks for one.
TEST(AudioDevice, OpensTheSoundDeviceOrRunsSilent) {
  const struct {
    const char* name;
    bool background;
    SoundResult createResult;
    const char* line;
    double latency;
    int creates;
  } cases[] = {
      {"a sound device", false, 0, "Ton: DirectSound 44100 Hz 16 Bit Stereo, Puffer 500 ms, Vorlauf 120 ms", 0.12, 1},
      {"none", false, kSoundNoDriver,
       "Ton aus (läuft still weiter): DirectSound: DirectSoundCreate8 fehlgeschlagen (HRESULT 0x88780078)", 0.0, 1},
      {"a background run", true, 0, "Ton aus (läuft still weiter): Hintergrundmodus", 0.0, 0},
  };
  const SoundFolder sounds;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::ScopedEnv env;
    if (c.background) {
      env.set(kBackgroundVariable, "1");
    } else {
      env.unset(kBackgroundVariable);
    }
    auto state = std::make_shared<FakeSoundState>();
    state->createResult = c.createResult;
    testing::internal::CaptureStderr();
    {
      AudioDevice device(fakeBackend(state), nullptr, sounds.root, 44100);
      EXPECT_EQ(device.latencySeconds(), c.latency);
      EXPECT_EQ(state->backendAlive, c.latency > 0);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(hasLine(log, c.line)) << log;
    EXPECT_EQ(state->creates, c.creates);
  }
}

TEST(SilentClock, RendersWhatIsDueAndAtMostOneSecondAtOnce) {
  SilentClock clock(44100, 1000);  // a counter of milliseconds
  clock.restart(5000);
  EXPECT_EQ(clock.due(4000), 0u);   // behind the start
  EXPECT_EQ(clock.due(5010), 441u);
  EXPECT_EQ(clock.due(5010), 0u);
  EXPECT_EQ(clock.due(8010), 44100u);  // a stall of 3 s: one second, the rest skipped
  EXPECT_EQ(clock.due(8020), 441u);
  clock.restart(9000);
  EXPECT_EQ(clock.due(9001), 44u);  // 44.1 cut
  EXPECT_EQ(clock.due(9002), 44u);  // 88.2 cut, 44 rendered before
}

// Without sound the voices still run by the clock: a ping of 0.25 s ends
// after about that long.
TEST(AudioDevice, SilentVoicesStartAndEndByTheClock) {
  kit::ScopedEnv env;
  env.set(kBackgroundVariable, "1");
  const SoundFolder sounds;
  testing::internal::CaptureStderr();
  {
    AudioDevice device(nullptr, sounds.root, 44100);
    const auto start = std::chrono::steady_clock::now();
    const std::uint32_t id = device.playFile(kit::kDemoPing, PlayParams{});
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(device.mixer().isPlaying(id));
    EXPECT_TRUE(eventually([&] { return !device.mixer().isPlaying(id); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(hasLine(log, "Ton aus (läuft still weiter): Hintergrundmodus")) << log;
  EXPECT_TRUE(hasLine(log, "Ton: 0.0 s ausgegeben, 0 Aussetzer, 0 begrenzte Werte")) << log;
}

// A failure in the output thread ends the sound device's part for good:
// the buffer stops, the device is asked nothing more, and the voices run on
// by the clock.
TEST(AudioDevice, AFailingLockTurnsTheOutputSilent) {
  kit::ScopedEnv env;
  env.unset(kBackgroundVariable);
  const SoundFolder sounds;
  auto state = std::make_shared<FakeSoundState>();
  state->lockResult = kSoundFailed;
  testing::internal::CaptureStderr();
  {
    AudioDevice device(fakeBackend(state), nullptr, sounds.root, 44100);
    ASSERT_TRUE(eventually([&] { return device.latencySeconds() == 0.0; }));
    EXPECT_TRUE(eventually([&] { return !state->playing; }));
    const int reads = state->positionReads;
    const std::uint32_t id = device.playFile(kit::kDemoPing, PlayParams{});
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(eventually([&] { return !device.mixer().isPlaying(id); }));
    EXPECT_EQ(state->positionReads, reads);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(hasLine(log,
                      "Ton: Ausgabe beendet, läuft still weiter: DirectSound: Lock fehlgeschlagen (HRESULT 0x80004005)"))
      << log;
  EXPECT_TRUE(hasLine(log, "Ton: 0.0 s ausgegeben, 0 Aussetzer, 0 begrenzte Werte")) << log;
  EXPECT_FALSE(state->backendAlive);
}

// The lines "Ton: <file>: <reason>" of a log, in order.
std::vector<std::string> fileReports(const std::string& log) {
  std::vector<std::string> reports;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Ton: sound/", 0) == 0 || line.rfind("Ton: levels/", 0) == 0) reports.push_back(line);
  }
  return reports;
}

struct SoundStep {
  enum Kind { File, Music, Garble, Heal, StopAll } kind;
  std::string name;
  bool plays = false;  // File, Music: a voice started
  SoundChannel channel = SoundChannel::Effects;
};

SoundStep file(const std::string& name, bool plays, SoundChannel channel = SoundChannel::Effects) {
  return {SoundStep::File, name, plays, channel};
}
SoundStep music(const std::string& name, bool plays) { return {SoundStep::Music, name, plays}; }
// The file replaced by as many bytes that are no WAV, or by a good WAV.
SoundStep garble(const std::string& name) { return {SoundStep::Garble, name}; }
SoundStep heal(const std::string& name) { return {SoundStep::Heal, name}; }
SoundStep stopAll() { return {SoundStep::StopAll, ""}; }

Samples repeated(const Samples& samples, int times) {
  Samples out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

Samples themeHeard() {
  Samples heard = kit::demoThemeSamples(1);
  const Samples loop = repeated(kit::demoThemeSamples(2), 2);
  heard.insert(heard.end(), loop.begin(), loop.end());
  return heard;
}

// Sound files played by name on a device whose buffer stands still: after
// its first refill the device renders nothing more, so the test renders
// the mix itself. Each case on a fresh device and folder.
TEST(AudioDevice, PlaysFilesAndMusicByName) {
  const struct {
    const char* name;
    std::vector<SoundStep> steps;
    std::vector<std::string> reports;  // each a line's beginning
    Samples heard;                     // stereo; empty: not listened to
    int voicesLeft = -1;               // -1: not counted
    int musicRemembered = -1;          // the music voice kept (1) or forgotten (0)
  } cases[] = {
      {"an effect one byte below 256 KiB is cached",
       {file(kit::kDemoCachedEffect, true), garble(kit::kDemoCachedEffect), file(kit::kDemoCachedEffect, true)},
       {}, {}},
      {"an effect of 256 KiB is streamed",
       {file(kit::kDemoStreamedEffect, true), garble(kit::kDemoStreamedEffect), file(kit::kDemoStreamedEffect, false)},
       {"Ton: sound/lang.wav: WAV: kein RIFF/WAVE-Kopf"}, {}},
      {"speech is streamed, however short",
       {file(kit::kDemoSpeech, true, SoundChannel::Speech), garble(kit::kDemoSpeech),
        file(kit::kDemoSpeech, false, SoundChannel::Speech)},
       {"Ton: levels/demo/halle/gruss.wav: WAV: kein RIFF/WAVE-Kopf"}, {}},
      {"a missing effect is reported once, under its normalised name",
       {file("sound/fehlt.wav", false), file("SOUND\\Fehlt.WAV", false)},
       {"Ton: sound/fehlt.wav: Datei fehlt"}, {}},
      {"missing music and speech are reported once each, as the mapping fails",
       {music("Keine", false), music("keine", false), file("levels/demo/halle/weg.wav", false, SoundChannel::Speech),
        file("levels/demo/halle/weg.wav", false, SoundChannel::Speech)},
       {"Ton: sound/keine.wav: Datei nicht lesbar: ", "Ton: levels/demo/halle/weg.wav: Datei nicht lesbar: "}, {}},
      {"a clip that failed is never read again",
       {file(kit::kDemoDamagedSound, false), heal(kit::kDemoDamagedSound), file(kit::kDemoDamagedSound, false)},
       {"Ton: sound/kaputt.wav: WAV: Block \"data\" reicht über das Dateiende"}, {}},
      {"theme1 plays once, then theme2 round and round", {music("theme1", true)}, {}, themeHeard()},
      {"solo1 without a partner loops by itself", {music("solo1", true)}, {},
       bothSides(repeated(kit::demoSoloSamples(), 2))},
      {"new music replaces the old", {music("theme1", true), music("solo1", true)}, {},
       bothSides(kit::demoSoloSamples())},
      {"an empty name stops the music", {music("theme1", true), music("", false)}, {}, {}, 0, 0},
      {"stopping all keeps the music voice", {music("theme1", true), file(kit::kDemoPing, true), stopAll()}, {}, {},
       0, 1},
  };
  kit::ScopedEnv env;
  env.unset(kBackgroundVariable);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundFolder sounds;
    auto state = std::make_shared<FakeSoundState>();
    testing::internal::CaptureStderr();
    {
      AudioDevice device(fakeBackend(state), nullptr, sounds.root, 44100);
      // The output thread's first refill, done: its range unlocked (the
      // opening's whole-buffer unlock does not count), so no later refill
      // mixes the voices below before the test renders them.
      ASSERT_TRUE(eventually([&] { return state->rangeLocks > 0 && state->unlockedBytes == state->lastLockBytes; }));
      for (const SoundStep& step : c.steps) {
        switch (step.kind) {
          case SoundStep::File:
            EXPECT_EQ(device.playFile(step.name, PlayParams{step.channel}) != 0, step.plays) << step.name;
            break;
          case SoundStep::Music:
            EXPECT_EQ(device.playMusic(step.name, 1.0f, true) != 0, step.plays) << step.name;
            break;
          case SoundStep::Garble:
            writeFile(sounds.path(step.name), ByteBuffer(readFile(sounds.path(step.name)).size(), 'x'));
            break;
          case SoundStep::Heal: writeFile(sounds.path(step.name), readFile(sounds.path(kit::kDemoPing))); break;
          case SoundStep::StopAll: device.stopAll(); break;
        }
      }
      if (!c.heard.empty()) {
        EXPECT_EQ(render(device.mixer(), static_cast<std::uint32_t>(c.heard.size() / 2)), c.heard);
      }
      if (c.voicesLeft >= 0) {
        EXPECT_EQ(device.mixer().voiceIds().size(), static_cast<std::size_t>(c.voicesLeft));
      }
      if (c.musicRemembered >= 0) {
        EXPECT_EQ(device.musicVoice() != 0, c.musicRemembered == 1);
      }
    }
    const std::vector<std::string> reports = fileReports(testing::internal::GetCapturedStderr());
    EXPECT_EQ(reports.size(), c.reports.size()) << testing::PrintToString(reports);
    for (std::size_t i = 0; i < std::min(reports.size(), c.reports.size()); ++i) {
      EXPECT_EQ(reports[i].rfind(c.reports[i], 0), 0u) << reports[i];
    }
  }
}

}  // namespace
}  // namespace halvex
