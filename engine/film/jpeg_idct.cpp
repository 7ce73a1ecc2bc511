// The decoder's inverse DCT: 8 × 8 integer sums with the matrix of
// jpeg_tables.h, columns first. The matrix's symmetry
// T[7 − x][u] = (−1)^u T[x][u] halves the products: the even terms of
// output x and 7 − x are the same, the odd ones differ in sign. The sums
// stay the same integers. The vector passes are in jpeg_idct_passes.h.

#include <algorithm>

#include "engine/film/jpeg_avx2.h"
#include "engine/film/jpeg_decoder.h"
#include "engine/film/jpeg_idct_passes.h"
#include "engine/film/jpeg_sse2_lanes.h"
#include "engine/film/jpeg_tables.h"

namespace halvex {

// Column pass: the coefficients of column u lie 8 apart, at in[8 × v]. Results are stored by
// output row, so the row pass reads each row contiguously.
void JpegDecoder::inverseDctPortable(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride) {
  const auto& t = jpegTables().idct;
  std::int32_t columns[64];
  for (int u = 0; u < 8; ++u) {
    const std::int16_t* in = coefficients + u;
    for (int x = 0; x < 4; ++x) {
      const std::int32_t even = t[x][0] * in[0] + t[x][2] * in[16] + t[x][4] * in[32] + t[x][6] * in[48];
      const std::int32_t odd = t[x][1] * in[8] + t[x][3] * in[24] + t[x][5] * in[40] + t[x][7] * in[56];
      // Even plus odd gives output x and even minus odd gives output 7 − x. Adding 1024 before the
      // shift of 11 rounds to nearest.
      columns[x * 8 + u] = limit16((even + odd + 1024) >> 11);
      columns[(7 - x) * 8 + u] = limit16((even - odd + 1024) >> 11);
    }
  }
  // Row pass: the same symmetry over each row's 8 column results, now shifted by 15.
  for (int y = 0; y < 8; ++y) {
    const std::int32_t* in = columns + y * 8;
    std::uint8_t* row = out + y * stride;
    for (int x = 0; x < 4; ++x) {
      const std::int32_t even = t[x][0] * in[0] + t[x][2] * in[2] + t[x][4] * in[4] + t[x][6] * in[6];
      const std::int32_t odd = t[x][1] * in[1] + t[x][3] * in[3] + t[x][5] * in[5] + t[x][7] * in[7];
      // Adding 16384 rounds the shift of 15; +128 undoes the level shift before clamping to a
      // byte.
      row[x] = static_cast<std::uint8_t>(std::clamp(((even + odd + 16384) >> 15) + 128, 0, 255));
      row[7 - x] = static_cast<std::uint8_t>(std::clamp(((even - odd + 16384) >> 15) + 128, 0, 255));
    }
  }
}

namespace idct {

// The static is built on the first call, and later calls return the same object.
const Factors& factors() {
  static const Factors built = [] {
    const auto& t = jpegTables().idct;
    // Each factor row repeats one pair across its lanes, so a multiply-add of interleaved
    // coefficient pairs sums two products per 32-bit lane.
    const auto fillPair = [](std::int16_t* lanes, std::int32_t first, std::int32_t second) {
      for (int lane = 0; lane < 8; lane += 2) {
        lanes[lane] = static_cast<std::int16_t>(first);
        lanes[lane + 1] = static_cast<std::int16_t>(second);
      }
    };
    Factors f{};
    // even[0] and even[1] pair the factors of coefficients 0 and 4 for outputs 0 and 1; even[2]
    // and even[3] pair those of 2 and 6.
    fillPair(f.even[0], t[0][0], t[0][4]);
    fillPair(f.even[1], t[1][0], t[1][4]);
    fillPair(f.even[2], t[0][2], t[0][6]);
    fillPair(f.even[3], t[1][2], t[1][6]);
    for (int x = 0; x < 4; ++x) {
      // For each output x of 0..3, odd13 pairs the factors of coefficients 1 and 3, and odd57
      // those of 5 and 7.
      fillPair(f.odd13[x], t[x][1], t[x][3]);
      fillPair(f.odd57[x], t[x][5], t[x][7]);
    }
    return f;
  }();
  return built;
}

}  // namespace idct

#if defined(__SSE2__)

void JpegDecoder::inverseDct(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride) {
  __m128i rows[8];
  // Unaligned loads put no alignment demand on the coefficients; each register holds one row of 8.
  for (int v = 0; v < 8; ++v) rows[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * v));
  idct::samples<Sse2Lanes>(idct::factors(), rows);
  for (int y = 0; y < 8; y += 2) {
    // Packing saturates the 16-bit samples to 0..255 and joins two rows: the low 8 bytes are row
    // y, the high 8 bytes row y + 1.
    const __m128i pair = _mm_packus_epi16(rows[y], rows[y + 1]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + y * stride), pair);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (y + 1) * stride), _mm_srli_si128(pair, 8));
  }
}

#else

// Without SSE2 at compile time, the scalar IDCT serves every block.
void JpegDecoder::inverseDct(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride) {
  inverseDctPortable(coefficients, out, stride);
}

#endif

void JpegDecoder::inverseDctPair(const std::int16_t* first, std::uint8_t* firstOut, std::size_t firstStride,
                                 const std::int16_t* second, std::uint8_t* secondOut, std::size_t secondStride) {
  // The AVX2 choice is made while running, so the same build uses it only on CPUs that have it.
  if (hasAvx2()) {
    idct::inverseDctPairAvx2(idct::factors(), first, firstOut, firstStride, second, secondOut, secondStride);
    return;
  }
  // Without AVX2 the two blocks are independent and are transformed one after the other.
  inverseDct(first, firstOut, firstStride);
  inverseDct(second, secondOut, secondStride);
}

}  // namespace halvex
