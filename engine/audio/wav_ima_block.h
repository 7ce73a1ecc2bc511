#pragma once
// One block of IMA ADPCM sound as WAVE files hold it (format tag 17): per
// channel a 4-byte head (predictor int16, step index, a reserved byte) whose
// predictors are the block's first frame, then the codes. Mono: two codes a
// byte, low nibble first. Stereo: groups of 4 bytes of the left channel and
// 4 bytes of the right, each group 8 successive samples of its channel.

#include <cstdint>

#include "engine/formats/wav_file.h"

namespace halvex {

// Decodes up to maxFrames frames of the block into out (interleaved,
// channels × frames samples) and returns how many it wrote. Nothing is
// read when no frame is wanted. A head's step index above 88 throws
// "WAV: IMA-Schrittindex <n> über 88".
std::uint32_t decodeImaBlock(const std::uint8_t* block, std::uint32_t byteCount, std::uint32_t channels,
                             std::int16_t* out, std::uint32_t maxFrames);

}  // namespace halvex
