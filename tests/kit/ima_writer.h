#pragma once
// Blocks of IMA ADPCM sound as WAVE files hold them: per channel a 4-byte
// head (predictor, step index, a reserved byte), then the 4-bit codes. Mono
// packs two codes a byte, low nibble first; stereo writes groups of 4 bytes
// (8 codes) of the left channel, then 4 bytes of the right.

#include <cstdint>
#include <vector>

namespace kit {

struct ImaHead {
  std::int16_t predictor = 0;
  std::uint8_t stepIndex = 0;
  std::uint8_t reserved = 0;
};

// A block of the given heads (one per channel) and codes (one list per
// channel, values 0..15). A mono list of odd length ends in a zero nibble;
// stereo lists are filled up with zero codes to whole groups of 8.
std::vector<std::uint8_t> imaBlock(const std::vector<ImaHead>& heads,
                                   const std::vector<std::vector<std::uint8_t>>& codes);

struct ImaEncoded {
  std::vector<std::uint8_t> block;
  // What a decoder gives for the whole block, filling codes included.
  std::vector<std::int16_t> decoded;
};

// Encodes interleaved frames (channels 1 or 2) with the standard IMA step:
// the heads hold the first frame and stepIndex, each later frame becomes a
// code; the codes are filled up as above.
ImaEncoded imaBlock(const std::vector<std::int16_t>& frames, int channels, std::uint8_t stepIndex = 0);

}  // namespace kit
