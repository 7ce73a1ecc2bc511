#pragma once
// One block of IMA ADPCM sound as WAVE files hold it (format tag 17): per
// channel a 4-byte head (predictor int16, step index, a reserved byte) whose
// predictors are the block's first frame, then the codes. Mono: two codes a
// byte, low nibble first. Stereo: groups of 4 bytes of the left channel and
// 4 bytes of the right, each group 8 successive samples of its channel.

#include <cstdint>

namespace halvex {

// Frames that a block of byteCount bytes holds: 0 below the heads
// (4 × channels bytes); mono (n − 4) × 2 + 1; stereo ((n − 8) / 8) × 8 + 1
// (only whole 8-byte groups count). 0 for other channel counts.
std::uint64_t imaSamplesPerBlock(std::uint64_t byteCount, std::uint32_t channels);

// Decodes up to maxFrames frames of the block into out (interleaved,
// channels × frames samples) and returns how many it wrote. Nothing is
// read when no frame is wanted. A head's step index above 88 throws
// "WAV: IMA-Schrittindex <n> über 88".
std::uint32_t decodeImaBlock(const std::uint8_t* block, std::uint32_t byteCount, std::uint32_t channels,
                             std::int16_t* out, std::uint32_t maxFrames);

}  // namespace halvex
