#pragma once
// The fixed tables of the JPEG decoder, built once on first use and shared
// by every decoder: the zigzag order, the integer IDCT matrix and the colour
// conversion tables. They define the decoder's output bit for bit.

#include <algorithm>
#include <array>
#include <cstdint>

namespace halvex {

// A value held to the range of int16.
inline std::int16_t limit16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

struct JpegTables {
  // For each position of the zigzag order, that coefficient's index in
  // natural (row-major) order.
  std::array<std::uint8_t, 64> deZigzag{};
  // idct[x][u] = nearest(C(u) / 2 × cos((2x + 1) × u × π / 16) × 8192),
  // C(0) = √½, C(u) = 1 otherwise; nearest(v) = floor(v + 0.5).
  std::array<std::array<std::int32_t, 8>, 8> idct{};
  // For i = 0..255 and d = i − 128: nearest(1.402 d), nearest(1.772 d),
  // nearest(−0.344136 × 65536 × d) and nearest(−0.714136 × 65536 × d) + 32768.
  std::array<std::int32_t, 256> crToR{};
  std::array<std::int32_t, 256> cbToB{};
  std::array<std::int32_t, 256> cbToG{};
  std::array<std::int32_t, 256> crToG{};
};

// The tables; built by the first call (thread-safe), then only read.
const JpegTables& jpegTables();

}  // namespace halvex
