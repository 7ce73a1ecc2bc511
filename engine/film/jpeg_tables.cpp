/*
 * Builds the decoder's fixed tables: the zigzag order from the anti-diagonals, the IDCT matrix
 * scaled by 8192, and the colour tables. jpegTables keeps them in a function-local static, so
 * buildTables runs only on the first call.
 */
#include "engine/film/jpeg_tables.h"

#include <cmath>
#include <numbers>

namespace halvex {

namespace {

std::int32_t nearest(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

// Walks the anti-diagonals of the 8 × 8 block, upwards on even ones and
// downwards on odd ones, starting at the top left.
std::array<std::uint8_t, 64> zigzagOrder() {
  std::array<std::uint8_t, 64> order{};
  int k = 0;
  for (int s = 0; s < 15; ++s) {
    const int low = s < 8 ? 0 : s - 7;
    const int high = s < 8 ? s : 7;
    for (int i = 0; i <= high - low; ++i) {
      // Even diagonals run from the bottom row upwards and odd ones downwards. For example, s = 1
      // gives indices 1 and 8, and s = 2 gives 16, 9 and 2.
      const int row = s % 2 == 0 ? high - i : low + i;
      order[k++] = static_cast<std::uint8_t>(row * 8 + (s - row));
    }
  }
  return order;
}

JpegTables buildTables() {
  JpegTables t;
  t.deZigzag = zigzagOrder();
  for (int x = 0; x < 8; ++x) {
    for (int u = 0; u < 8; ++u) {
      const double c = u == 0 ? std::sqrt(0.5) : 1.0;
      t.idct[x][u] = nearest(c / 2 * std::cos((2 * x + 1) * u * std::numbers::pi / 16) * 8192);
    }
  }
  for (int i = 0; i < 256; ++i) {
    const double d = i - 128;
    t.crToR[i] = nearest(1.402 * d);
    t.cbToB[i] = nearest(1.772 * d);
    t.cbToG[i] = nearest(-0.344136 * 65536 * d);
    // Adding 32768 here makes (cbToG + crToG) >> 16 round to the nearest integer instead of
    // flooring.
    t.crToG[i] = nearest(-0.714136 * 65536 * d) + 32768;
  }
  return t;
}

}  // namespace

const JpegTables& jpegTables() {
  static const JpegTables tables = buildTables();
  return tables;
}

}  // namespace halvex
