/*
 * Builds the kit game's sounds in memory as mono 16-bit PCM WAV data through pcmWav and hands
 * them, keyed by data path, to addDataFiles. kitFullVolumesIni produces the matching settings
 * text.
 */
#include "tests/kit/kit_game_sounds.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/kit/ini_file.h"
#include "tests/kit/kit_sounds.h"

namespace kit {
namespace {

constexpr std::uint32_t kRateKitGameSounds = 22050;
constexpr std::size_t kFrames = 441;  // 20 ms

// A square wave of the level, its period set by the level, so that the
// files differ.
std::vector<std::uint8_t> toneFile(std::int16_t level) {
  std::vector<std::int16_t> samples(kFrames);
  // The half period in frames is 5 plus the level's hundreds mod 20. Level 700 gives 12, a
  // 24-frame period (about 919 Hz at 22,050 Hz), and 2100 gives 6. The eleven levels used all give
  // different periods.
  const std::size_t half = 5 + static_cast<std::size_t>(level / 100 % 20);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i / half) % 2 == 0 ? level : -level);
  return pcmWav(samples, 1, kRateKitGameSounds);
}

// The credits' music: a slow rising and falling tune of sine notes, each
// fading out, played once while the credits run.
std::vector<std::uint8_t> creditsTune() {
  constexpr std::uint32_t kRate = 11025;
  // 4,410 frames per note: eight notes make 35,280 frames, 3.2 s at 11,025 Hz, and each note fades
  // linearly from 6,000 toward 0.
  constexpr std::size_t kNoteFrames = kRate * 2 / 5;  // 0.4 s
  static constexpr double kNotes[] = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63, 293.66, 261.63};
  std::vector<std::int16_t> samples;
  for (const double pitch : kNotes) {
    for (std::size_t i = 0; i < kNoteFrames; ++i) {
      const double fade = 1.0 - static_cast<double>(i) / kNoteFrames;
      samples.push_back(static_cast<std::int16_t>(6000.0 * fade * std::sin(2.0 * std::numbers::pi * pitch * i / kRate)));
    }
  }
  return pcmWav(samples, 1, kRate);
}

}  // namespace

void addKitGameSounds(MinimalGameFolder& game) {
  addDataFiles(game, {
                         {"sound/schritt.wav", toneFile(700)},
                         {"sound/treffer1.wav", toneFile(900)},
                         {"sound/treffer2.wav", toneFile(1100)},
                         {"sound/treffer3.wav", toneFile(1300)},
                         {"sound/dumpf.wav", toneFile(1500)},
                         {"sound/brunnen.wav", toneFile(1700)},
                         {"sound/klirren.wav", toneFile(1900)},
                         {"sound/markt.wav", toneFile(2100)},
                         {"sound/swrdhit.wav", toneFile(2300)},
                         {kKitSpeech, toneFile(2500)},
                         {kKitCreditsMusic, creditsTune()},
                     });
}

// All three entries go into the "ton" section, each set to "100".
std::string kitFullVolumesIni() {
  return writeIniFile({iniEntry("ton", "lautstaerke_effekte", "100"), iniEntry("ton", "lautstaerke_musik", "100"),
                       iniEntry("ton", "lautstaerke_sprache", "100")});
}

}  // namespace kit
