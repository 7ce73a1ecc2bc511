#pragma once
// The IMA ADPCM step shared by every decoder of it (WAV files and the sound
// of AVI films): the 89 quantiser steps, the index changes per nibble, the
// table of every step they give, and the decoding of one 4-bit code. The
// block layouts around it belong to the decoders.

#include <array>
#include <cstddef>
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

// One step of the decoder for every step index and code (bit 3 the sign,
// bits 2..0 the magnitude), by step index × 16 + code: the signed
// difference (step / 8, plus step / 4, step / 2 and step for bits 0, 1 and
// 2, each shifted down on its own, negated with bit 3) and the next step
// index (moved by kImaIndexChanges and limited to 0..88), times 16.
struct ImaMove {
  std::int32_t difference = 0;
  std::uint32_t nextRow = 0;
};

inline constexpr std::array<ImaMove, 89 * 16> kImaMoves = [] {
  std::array<ImaMove, 89 * 16> moves{};
  for (std::size_t index = 0; index < kImaSteps.size(); ++index) {
    const std::int32_t step = kImaSteps[index];
    for (std::uint32_t code = 0; code < 16; ++code) {
      std::int32_t difference = step >> 3;
      if (code & 1) difference += step >> 2;
      if (code & 2) difference += step >> 1;
      if (code & 4) difference += step;
      std::int32_t next = static_cast<std::int32_t>(index) + kImaIndexChanges[code & 7];
      next = next < 0 ? 0 : (next > kImaMaxStepIndex ? kImaMaxStepIndex : next);
      moves[index * 16 + code] = {(code & 8) ? -difference : difference, static_cast<std::uint32_t>(next) * 16};
    }
  }
  return moves;
}();

// One channel's decoder state: the last sample and its step index's row of
// kImaMoves (step index × 16).
struct ImaChannel {
  std::int32_t predictor = 0;
  std::uint32_t row = 0;
};

// The state at a block's head; stepIndex 0..88.
inline ImaChannel imaChannel(std::int32_t predictor, std::uint32_t stepIndex) { return {predictor, stepIndex * 16}; }

// Decodes one 4-bit code (higher bits are ignored) and returns the new
// sample.
inline std::int16_t imaDecodeNibble(ImaChannel& channel, std::uint32_t nibble) {
  const ImaMove move = kImaMoves[channel.row + (nibble & 15)];
  std::int32_t predictor = channel.predictor + move.difference;
  predictor = predictor < -32768 ? -32768 : (predictor > 32767 ? 32767 : predictor);
  channel.predictor = predictor;
  channel.row = move.nextRow;
  return static_cast<std::int16_t>(predictor);
}

}  // namespace halvex
