#pragma once
// One block of IMA ADPCM film sound (format tag 17 in an AVI file): per
// channel a 4-byte head (predictor int16, step index, an unused byte) whose
// predictors are the block's first frame, then groups of 4 bytes per channel
// in turn, each 8 samples of its channel, low nibble first. Bytes after the
// last whole group are ignored. Refusals are std::runtime_error beginning
// "IMA ADPCM: ".

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex {

// Appends the block's frames (interleaved) to out and returns their count,
// 8 × groups + 1. Nothing is appended when the block is refused.
std::size_t decodeAviImaBlock(const std::uint8_t* bytes, std::size_t length, int channels,
                              std::vector<std::int16_t>& out);

}  // namespace halvex
