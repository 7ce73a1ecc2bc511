#pragma once
// Decoding whole Smacker films for the tests: the pictures as RGB through
// the palette and the sound per track.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/film/smacker_decoder.h"

namespace halvex::test {

using Bytes = std::vector<std::uint8_t>;

Bytes smackerFixture(const std::string& fileName);

// The frame image (at its stored height) as rgb24 through the palette.
Bytes rgbOf(const SmackerImage& image, const Palette& palette);

struct DecodedFilm {
  std::vector<Bytes> pictures;                     // per frame decoded: the frame image's indices
  std::vector<Bytes> rgb;                          // the same as rgb24
  std::vector<Bytes> doubled;                      // the doubled image, for films of doubled height
  std::map<int, std::vector<std::int16_t>> sound;  // track → samples
  std::vector<PcmBlock> blocks;                    // every block delivered, samples not kept
};

// Decodes every table entry: the frames and, with a ring frame, the ring
// frame (one looping step after the last frame).
DecodedFilm decodeAll(const Bytes& film, bool withSound = true);

}  // namespace halvex::test
