#pragma once
// The demo game's sound files for the audio device and the viewer's sound,
// all 16-bit PCM:
//
//   halvex/sound/ping.wav        44,100 Hz mono, 0.25 s: demoPingSamples()
//   halvex/sound/theme1.wav      44,100 Hz stereo, 0.2 s: demoThemeSamples(1),
//   halvex/sound/theme2.wav      and 0.3 s: demoThemeSamples(2), its loop part
//   halvex/sound/solo1.wav       44,100 Hz mono, 0.1 s, without a partner
//                                (no solo2.wav): demoSoloSamples()
//   halvex/sound/kurz.wav        an effect of 262,143 bytes, one below the
//                                size from which effects are streamed: its
//                                last byte follows the last chunk
//   halvex/sound/lang.wav        an effect of exactly 262,144 bytes
//   halvex/levels/demo/halle/gruss.wav   speech, 22,050 Hz mono, 0.1 s
//
// Every sample of ping, the themes and solo is nonzero, so that where they
// start in a recording shows.

#include <cstdint>
#include <vector>

#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoPing = "sound/ping.wav";
inline constexpr const char* kDemoCachedEffect = "sound/kurz.wav";
inline constexpr const char* kDemoStreamedEffect = "sound/lang.wav";
inline constexpr const char* kDemoDamagedSound = "sound/kaputt.wav";
inline constexpr const char* kDemoSpeech = "levels/demo/halle/gruss.wav";
inline constexpr std::uint32_t kDemoCachedEffectBytes = 262143;
inline constexpr std::uint32_t kDemoStreamedEffectBytes = 262144;

std::vector<std::int16_t> demoPingSamples();
// Part 1 or 2 of the theme, stereo frames left first.
std::vector<std::int16_t> demoThemeSamples(int part);
// The theme as it is heard from its start: part 1 once, then part 2 as
// many times as given.
std::vector<std::int16_t> demoThemeHeard(int loops);
std::vector<std::int16_t> demoSoloSamples();

// An effect file of exactly size bytes (at least 45): 22,050 Hz mono, with
// one byte after the last chunk when the size is odd.
std::vector<std::uint8_t> demoEffectOfSize(std::uint32_t size);

// Writes the files into the game folder and lists them in game.files.
void addDemoPlayableSounds(MinimalGameFolder& game);

// Not in the demo: halvex/sound/kaputt.wav, a WAV whose data chunk claims
// more bytes than the file holds, for a test's folder.
void addDemoDamagedSound(MinimalGameFolder& game);

}  // namespace kit
