#pragma once
// Smacker films of the kit: pictures that mix every block type over a
// moving picture, palettes that change by skips, copies and literals, and
// sound; the small films of tests/fixtures/smacker (decoded there once by
// ffmpeg) and the film of the demo game.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/smacker_writer.h"

namespace kit {

// Weights of the block types when a picture is mixed; stretches of one type
// run for 1 to 40 blocks, one in ten for up to 3000.
struct SmkBlockMix {
  int mono = 3;
  int full = 2;
  int skip = 3;  // void blocks
  int solid = 2;
};

// Frame n of a moving picture (a drifting colour field with a grain, and
// edges) coded with mixed block types; frame 0 has no void blocks.
SmkPicture smkMixedPicture(std::uint32_t width, std::uint32_t height, int frame, std::uint64_t seed,
                           const SmkBlockMix& mix = {});

// A painted picture (width × height indices) coded block by block with the
// type its pixels need: void where frame `before` (none for a key frame)
// shows the same, solid for one colour, mono for two, full for more; without
// full blocks (SMK4 films, whose full blocks korvel does not take) a block
// keeps its two most frequent colours and the others become the first of
// them, in `pixels` as well.
SmkPicture smkPaintedPicture(std::uint32_t width, std::uint32_t height, Bytes& pixels, const Bytes* before,
                             bool fullBlocks);

// Palette n: a ramp of 6-bit colours turning by n (frame 0 all literals;
// later ones mostly copies of the palette before, a few skips and new
// colours).
SmkPalette smkTurningPalette(int n);

// Sound from sample frame `first` on: two integer waves (a triangle on the
// left, a saw with noise on the right), interleaved when stereo; 16-bit
// little-endian or unsigned 8-bit bytes.
Bytes smkToneBytes(std::size_t first, std::size_t frames, bool stereo, bool sixteenBit);

// Per frame of a film the number of sample frames its sound block carries:
// the rate × the frame's duration (in 10 µs), the sum rounded down only once.
std::vector<std::size_t> smkSoundFramesPerFrame(std::uint32_t rate, std::uint32_t frameUnits, std::size_t frames);

// A film of mixed pictures: frames 0 to frames − 1 of smkMixedPicture,
// the turning palette in the listed frames, frame 0 a key frame.
SmackerWriter smkMixedFilm(int version, std::uint32_t width, std::uint32_t height, int frames, std::uint64_t seed,
                           const SmkBlockMix& mix, const std::vector<int>& paletteFrames);

struct SmkFixture {
  std::string name;  // file name without ".smk"
  SmackerWriter film;
};

// The films of tests/fixtures/smacker, written by its make.sh:
//   smk2_mixed   SMK2 64 × 48, 12 frames of 66 ms, every block type,
//                escape codes in MClr and Full, palettes in frames 0, 4, 8;
//                compressed 16-bit stereo sound at 22,050 Hz on track 0
//   smk4_sound   SMK4 64 × 48, 12 frames of 66.67 ms (rate −6667), no full
//                blocks; compressed 8-bit mono at 11,025 Hz on track 0 and
//                raw 16-bit stereo at 11,025 Hz on track 2
//   smk2_plain   SMK2 64 × 48, 12 frames of 100 ms (rate 0), escape codes in
//                every tree; raw 8-bit mono at 8,000 Hz on track 0,
//                compressed 8-bit stereo at 8,000 Hz on track 1 and
//                compressed 16-bit mono at 16,000 Hz on track 3
//   smk2_ring    SMK2 64 × 32 with doubled rows, 10 frames of 50 ms and a
//                ring frame, no sound
std::vector<SmkFixture> smackerFixtureFilms();

inline constexpr const char* kDemoSmackerFilm = "intro/halvex2.smk";

// The demo game's Smacker film intro/halvex2.smk: 160 × 120, 20 frames of
// 66 ms, the coast of the title picture (demo_scenes.h) with the ship
// sailing right (its bow at kDemoSmackerShipStart + kDemoSmackerShipStep × n
// in frame n), every block full, the palette in frame 0 only; its picture
// stands still from 0.86 s (frame 13) to its end, so that it shows the
// same picture around 1.0 s; compressed 16-bit stereo sound at 44,100 Hz,
// frame 0 carrying 0.5 s more than its share; written into the game folder
// and listed in game.files.
inline constexpr std::uint32_t kDemoSmackerWidth = 160;
inline constexpr std::uint32_t kDemoSmackerHeight = 120;
inline constexpr double kDemoSmackerShipStart = 40.0;
inline constexpr double kDemoSmackerShipStep = 6.0;
inline constexpr std::size_t kDemoSmackerStillFrame = 14;  // the first frame that changes nothing
inline constexpr double kDemoSmackerLeadSeconds = 0.5;
SmackerWriter demoSmackerFilm();

// The 640 × 480 screen (0x00RRGGBB) of a Smacker film drawn centred on
// black after its frame `frame` (from 1).
std::vector<std::uint32_t> smkCentredScreen(const SmackerWriter& film, int frame);

// A film of 6 frames 64 × 48 of 100 ms with sound whose frame 3 (the
// fourth) has a picture bit stream of no bytes: decoding that frame fails.
inline constexpr int kSmkDamagedFrame = 3;
SmackerWriter smkDamagedFilm();

// All sound of one track of the film, as 16-bit samples in file order.
std::vector<std::int16_t> smkTrackSamples(const SmackerWriter& film, int track);

void addDemoSmackerFilm(MinimalGameFolder& game);

}  // namespace kit
