#pragma once
// The IMA ADPCM step shared by every decoder of it (WAV files and the sound
// of AVI films): the 89 quantiser steps, the index changes per nibble, and
// the decoding of one 4-bit code. The block layouts around it belong to the
// decoders.

#include <array>
#include <cstdint>

namespace halvex {

inline constexpr std::int32_t kImaMaxStepIndex = 88;

inline constexpr std::array<std::int32_t, 89> kImaSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Change of the step index, by the low three bits of a code.
inline constexpr std::array<std::int32_t, 8> kImaIndexChanges = {-1, -1, -1, -1, 2, 4, 6, 8};

// One channel's decoder state: the last sample and the step index (0..88).
struct ImaChannel {
  std::int32_t predictor = 0;
  std::int32_t stepIndex = 0;
};

// Decodes one 4-bit code (bit 3 the sign, bits 2..0 the magnitude) and
// returns the new sample.
inline std::int16_t imaDecodeNibble(ImaChannel& channel, std::uint32_t nibble) {
  const std::int32_t step = kImaSteps[static_cast<std::uint32_t>(channel.stepIndex)];
  std::int32_t difference = step >> 3;
  if (nibble & 1) difference += step >> 2;
  if (nibble & 2) difference += step >> 1;
  if (nibble & 4) difference += step;
  if (nibble & 8) difference = -difference;
  std::int32_t predictor = channel.predictor + difference;
  predictor = predictor < -32768 ? -32768 : (predictor > 32767 ? 32767 : predictor);
  std::int32_t index = channel.stepIndex + kImaIndexChanges[nibble & 7];
  index = index < 0 ? 0 : (index > kImaMaxStepIndex ? kImaMaxStepIndex : index);
  channel.predictor = predictor;
  channel.stepIndex = index;
  return static_cast<std::int16_t>(predictor);
}

}  // namespace halvex
