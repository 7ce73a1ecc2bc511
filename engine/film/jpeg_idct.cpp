// The decoder's inverse DCT: 8 × 8 integer sums with the matrix of
// jpeg_tables.h, columns first. The matrix's symmetry
// T[7 − x][u] = (−1)^u T[x][u] halves the products: the even terms of
// output x and 7 − x are the same, the odd ones differ in sign. The sums
// stay the same integers.

#include <algorithm>

#include "engine/film/jpeg_decoder.h"
#include "engine/film/jpeg_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvex {

namespace {

std::int32_t limit16(std::int32_t value) { return std::clamp(value, -32768, 32767); }

}  // namespace

void JpegDecoder::inverseDctPortable(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride) {
  const auto& t = jpegTables().idct;
  std::int32_t columns[64];
  for (int u = 0; u < 8; ++u) {
    const std::int16_t* in = coefficients + u;
    for (int x = 0; x < 4; ++x) {
      const std::int32_t even = t[x][0] * in[0] + t[x][2] * in[16] + t[x][4] * in[32] + t[x][6] * in[48];
      const std::int32_t odd = t[x][1] * in[8] + t[x][3] * in[24] + t[x][5] * in[40] + t[x][7] * in[56];
      columns[x * 8 + u] = limit16((even + odd + 1024) >> 11);
      columns[(7 - x) * 8 + u] = limit16((even - odd + 1024) >> 11);
    }
  }
  for (int y = 0; y < 8; ++y) {
    const std::int32_t* in = columns + y * 8;
    std::uint8_t* row = out + y * stride;
    for (int x = 0; x < 4; ++x) {
      const std::int32_t even = t[x][0] * in[0] + t[x][2] * in[2] + t[x][4] * in[4] + t[x][6] * in[6];
      const std::int32_t odd = t[x][1] * in[1] + t[x][3] * in[3] + t[x][5] * in[5] + t[x][7] * in[7];
      row[x] = static_cast<std::uint8_t>(std::clamp(((even + odd + 16384) >> 15) + 128, 0, 255));
      row[7 - x] = static_cast<std::uint8_t>(std::clamp(((even - odd + 16384) >> 15) + 128, 0, 255));
    }
  }
}

#if defined(__SSE2__)

namespace {

// The matrix as pairs of 16-bit factors for _mm_madd_epi16, for the outputs
// 0..3: (T[x][0], T[x][4]), (T[x][2], T[x][6]), (T[x][1], T[x][3]) and
// (T[x][5], T[x][7]), each pair four times.
struct IdctFactors {
  alignas(16) std::int16_t pairs[4][4][8];
};

IdctFactors buildFactors() {
  const auto& t = jpegTables().idct;
  static constexpr int kTerms[4][2] = {{0, 4}, {2, 6}, {1, 3}, {5, 7}};
  IdctFactors f{};
  for (int x = 0; x < 4; ++x) {
    for (int p = 0; p < 4; ++p) {
      for (int lane = 0; lane < 8; lane += 2) {
        f.pairs[x][p][lane] = static_cast<std::int16_t>(t[x][kTerms[p][0]]);
        f.pairs[x][p][lane + 1] = static_cast<std::int16_t>(t[x][kTerms[p][1]]);
      }
    }
  }
  return f;
}

const IdctFactors kFactors = buildFactors();

// One pass over eight lines at once: in[u] holds term u of every line (one
// line per lane); out[x] gets (sum + round) >> shift of every line, limited
// to 16 bits.
template <int kShift>
inline void idctPass(const __m128i in[8], __m128i out[8]) {
  const __m128i round = _mm_set1_epi32(1 << (kShift - 1));
  const __m128i p04l = _mm_unpacklo_epi16(in[0], in[4]);
  const __m128i p04h = _mm_unpackhi_epi16(in[0], in[4]);
  const __m128i p26l = _mm_unpacklo_epi16(in[2], in[6]);
  const __m128i p26h = _mm_unpackhi_epi16(in[2], in[6]);
  const __m128i p13l = _mm_unpacklo_epi16(in[1], in[3]);
  const __m128i p13h = _mm_unpackhi_epi16(in[1], in[3]);
  const __m128i p57l = _mm_unpacklo_epi16(in[5], in[7]);
  const __m128i p57h = _mm_unpackhi_epi16(in[5], in[7]);
  for (int x = 0; x < 4; ++x) {
    const __m128i f04 = _mm_load_si128(reinterpret_cast<const __m128i*>(kFactors.pairs[x][0]));
    const __m128i f26 = _mm_load_si128(reinterpret_cast<const __m128i*>(kFactors.pairs[x][1]));
    const __m128i f13 = _mm_load_si128(reinterpret_cast<const __m128i*>(kFactors.pairs[x][2]));
    const __m128i f57 = _mm_load_si128(reinterpret_cast<const __m128i*>(kFactors.pairs[x][3]));
    const __m128i evenL =
        _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(p04l, f04), _mm_madd_epi16(p26l, f26)), round);
    const __m128i evenH =
        _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(p04h, f04), _mm_madd_epi16(p26h, f26)), round);
    const __m128i oddL = _mm_add_epi32(_mm_madd_epi16(p13l, f13), _mm_madd_epi16(p57l, f57));
    const __m128i oddH = _mm_add_epi32(_mm_madd_epi16(p13h, f13), _mm_madd_epi16(p57h, f57));
    out[x] = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(evenL, oddL), kShift),
                             _mm_srai_epi32(_mm_add_epi32(evenH, oddH), kShift));
    out[7 - x] = _mm_packs_epi32(_mm_srai_epi32(_mm_sub_epi32(evenL, oddL), kShift),
                                 _mm_srai_epi32(_mm_sub_epi32(evenH, oddH), kShift));
  }
}

inline void transpose(const __m128i r[8], __m128i t[8]) {
  const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]);
  const __m128i a1 = _mm_unpackhi_epi16(r[0], r[1]);
  const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]);
  const __m128i a3 = _mm_unpackhi_epi16(r[2], r[3]);
  const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]);
  const __m128i a5 = _mm_unpackhi_epi16(r[4], r[5]);
  const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]);
  const __m128i a7 = _mm_unpackhi_epi16(r[6], r[7]);
  const __m128i b0 = _mm_unpacklo_epi32(a0, a2);
  const __m128i b1 = _mm_unpackhi_epi32(a0, a2);
  const __m128i b2 = _mm_unpacklo_epi32(a1, a3);
  const __m128i b3 = _mm_unpackhi_epi32(a1, a3);
  const __m128i b4 = _mm_unpacklo_epi32(a4, a6);
  const __m128i b5 = _mm_unpackhi_epi32(a4, a6);
  const __m128i b6 = _mm_unpacklo_epi32(a5, a7);
  const __m128i b7 = _mm_unpackhi_epi32(a5, a7);
  t[0] = _mm_unpacklo_epi64(b0, b4);
  t[1] = _mm_unpackhi_epi64(b0, b4);
  t[2] = _mm_unpacklo_epi64(b1, b5);
  t[3] = _mm_unpackhi_epi64(b1, b5);
  t[4] = _mm_unpacklo_epi64(b2, b6);
  t[5] = _mm_unpackhi_epi64(b2, b6);
  t[6] = _mm_unpacklo_epi64(b3, b7);
  t[7] = _mm_unpackhi_epi64(b3, b7);
}

}  // namespace

void JpegDecoder::inverseDct(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride) {
  __m128i rows[8];
  for (int v = 0; v < 8; ++v) rows[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * v));
  __m128i columns[8];
  idctPass<11>(rows, columns);  // columns[y]: lane u
  __m128i terms[8];
  transpose(columns, terms);  // terms[u]: lane y
  __m128i samples[8];
  idctPass<15>(terms, samples);  // samples[x]: lane y
  transpose(samples, rows);
  const __m128i bias = _mm_set1_epi16(128);
  for (int y = 0; y < 8; y += 2) {
    const __m128i pair = _mm_packus_epi16(_mm_adds_epi16(rows[y], bias), _mm_adds_epi16(rows[y + 1], bias));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + y * stride), pair);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (y + 1) * stride), _mm_srli_si128(pair, 8));
  }
}

#else

void JpegDecoder::inverseDct(const std::int16_t* coefficients, std::uint8_t* out, std::size_t stride) {
  inverseDctPortable(coefficients, out, stride);
}

#endif

}  // namespace halvex
