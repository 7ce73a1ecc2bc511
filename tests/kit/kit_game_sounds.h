#pragma once
// The kit game's sounds: a real WAV for every name of the sound table
// (sound/sfxdefs.sct, demo_data_scripts.h), the market's music, a cue and a
// speech file, all 22,050 Hz mono 16-bit PCM of a few hundred frames:
//
//   halvex/sound/schritt.wav, treffer1.wav, treffer2.wav, treffer3.wav,
//     dumpf.wav, brunnen.wav, klirren.wav    the table's variants
//   halvex/sound/markt.wav                   the market's music: one part,
//                                            no partner, so it loops whole
//   halvex/sound/swrdhit.wav                 a cue
//   halvex/levels/tessival/markt/magd.wav    speech
//   halvex/sound/credits.wav                 the credits' music, 3.2 s of
//                                            a tune at 11,025 Hz, played once
//
// dockside's music is the demo's two-part theme (demo_sounds.h): theme1.wav
// once, then theme2.wav in a loop.

#include <cstdint>
#include <string>

#include "tests/kit/game_folder.h"

namespace kit {

// An entry of the sound table: set from 0, entry from 1.
struct KitTableSound {
  std::int32_t set = 0;
  std::int32_t entry = 0;
};

inline constexpr KitTableSound kKitStepSound{0, 1};      // "Schritt" at 80 %
inline constexpr KitTableSound kKitHitSounds{1, 1};      // random: "Treffer1" 5 %, "Treffer2" 100 %, "Treffer3" 150 %
inline constexpr KitTableSound kKitThudSound{1, 2};      // "Dumpf" at 70 %
inline constexpr KitTableSound kKitNamelessSound{1, 3};  // its one variant has an empty name
inline constexpr KitTableSound kKitFountainSound{1, 4};  // "Brunnen" at 100 %: the market's looping sound

inline constexpr const char* kKitDocksideMusic = "theme1";
inline constexpr const char* kKitCue = "swrdhit";
inline constexpr const char* kKitSpeech = "levels/tessival/markt/magd.wav";
inline constexpr const char* kKitCreditsMusic = "sound/credits.wav";

// Writes the files into the game folder and lists them in game.files.
void addKitGameSounds(MinimalGameFolder& game);

// A halvex.ini with the three volumes (effects, music, speech) at 100.
std::string kitFullVolumesIni();

}  // namespace kit
