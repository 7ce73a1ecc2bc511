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

// The matrix as pairs of 16-bit factors for _mm_madd_epi16, each pair four
// times. The even terms of the outputs 0..3 need only four pairs: T[x][0]
// is the same for every x and T[x][4] the same for x = 0, 3 and for x = 1, 2,
// while (T[x][2], T[x][6]) of x = 3 and 2 is the negative of that of x = 0
// and 1 (jpeg_idct_test checks the table's shape). So with
// A = (T[0][0], T[0][4]) · (in0, in4), B = (T[1][0], T[1][4]) · (in0, in4),
// P = (T[0][2], T[0][6]) · (in2, in6) and Q = (T[1][2], T[1][6]) · (in2, in6)
// the even sums of x = 0..3 are A + P, B + Q, B − Q and A − P: the same
// integers as the full products. The odd terms keep a pair each for
// (in1, in3) and (in5, in7) per output.
struct IdctFactors {
  alignas(16) std::int16_t even[4][8];     // A, B, P, Q
  alignas(16) std::int16_t odd13[4][8];    // (T[x][1], T[x][3])
  alignas(16) std::int16_t odd57[4][8];    // (T[x][5], T[x][7])
};

void fillPair(std::int16_t* lanes, std::int32_t first, std::int32_t second) {
  for (int lane = 0; lane < 8; lane += 2) {
    lanes[lane] = static_cast<std::int16_t>(first);
    lanes[lane + 1] = static_cast<std::int16_t>(second);
  }
}

IdctFactors buildFactors() {
  const auto& t = jpegTables().idct;
  IdctFactors f{};
  fillPair(f.even[0], t[0][0], t[0][4]);
  fillPair(f.even[1], t[1][0], t[1][4]);
  fillPair(f.even[2], t[0][2], t[0][6]);
  fillPair(f.even[3], t[1][2], t[1][6]);
  for (int x = 0; x < 4; ++x) {
    fillPair(f.odd13[x], t[x][1], t[x][3]);
    fillPair(f.odd57[x], t[x][5], t[x][7]);
  }
  return f;
}

const IdctFactors kFactors = buildFactors();

inline __m128i factor(const std::int16_t* lanes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes)); }

// Half a pass: four lines, each as a pair of 16-bit terms per lane. pN
// interleaves terms N and N + 4 (even) or N and N + 2 (odd); with kLow the
// terms 4..7 are zero and left out of the sums.
template <int kShift, bool kLow>
inline void idctHalf(__m128i p04, __m128i p26, __m128i p13, __m128i p57, __m128i out[8]) {
  const __m128i round = _mm_set1_epi32(1 << (kShift - 1));
  const __m128i a = _mm_add_epi32(_mm_madd_epi16(p04, factor(kFactors.even[0])), round);
  const __m128i b = _mm_add_epi32(_mm_madd_epi16(p04, factor(kFactors.even[1])), round);
  const __m128i p = _mm_madd_epi16(p26, factor(kFactors.even[2]));
  const __m128i q = _mm_madd_epi16(p26, factor(kFactors.even[3]));
  const __m128i even[4] = {_mm_add_epi32(a, p), _mm_add_epi32(b, q), _mm_sub_epi32(b, q), _mm_sub_epi32(a, p)};
  for (int x = 0; x < 4; ++x) {
    __m128i odd = _mm_madd_epi16(p13, factor(kFactors.odd13[x]));
    if constexpr (!kLow) odd = _mm_add_epi32(odd, _mm_madd_epi16(p57, factor(kFactors.odd57[x])));
    out[x] = _mm_srai_epi32(_mm_add_epi32(even[x], odd), kShift);
    out[7 - x] = _mm_srai_epi32(_mm_sub_epi32(even[x], odd), kShift);
  }
}

// One pass over eight lines at once: in[u] holds term u of every line (one
// line per lane); out[x] gets (sum + round) >> shift of every line, limited
// to 16 bits. With kLow the terms 4..7 are zero (in[4..7] are not read).
template <int kShift, bool kLow>
inline void idctPass(const __m128i in[8], __m128i out[8]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i in4 = kLow ? zero : in[4];
  const __m128i in5 = kLow ? zero : in[5];
  const __m128i in6 = kLow ? zero : in[6];
  const __m128i in7 = kLow ? zero : in[7];
  __m128i low[8];
  __m128i high[8];
  idctHalf<kShift, kLow>(_mm_unpacklo_epi16(in[0], in4), _mm_unpacklo_epi16(in[2], in6),
                         _mm_unpacklo_epi16(in[1], in[3]), _mm_unpacklo_epi16(in5, in7), low);
  idctHalf<kShift, kLow>(_mm_unpackhi_epi16(in[0], in4), _mm_unpackhi_epi16(in[2], in6),
                         _mm_unpackhi_epi16(in[1], in[3]), _mm_unpackhi_epi16(in5, in7), high);
  for (int x = 0; x < 8; ++x) out[x] = _mm_packs_epi32(low[x], high[x]);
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
  // Most blocks have no terms in rows 4..7 or in columns 4..7; their
  // products are zeros, and so are the column results of zero columns.
  const __m128i lowerRows = _mm_or_si128(_mm_or_si128(rows[4], rows[5]), _mm_or_si128(rows[6], rows[7]));
  const __m128i everyRow =
      _mm_or_si128(lowerRows, _mm_or_si128(_mm_or_si128(rows[0], rows[1]), _mm_or_si128(rows[2], rows[3])));
  const __m128i zero = _mm_setzero_si128();
  const bool upperRowsOnly = _mm_movemask_epi8(_mm_cmpeq_epi16(lowerRows, zero)) == 0xFFFF;
  const bool leftColumnsOnly = (_mm_movemask_epi8(_mm_cmpeq_epi16(everyRow, zero)) & 0xFF00) == 0xFF00;
  __m128i columns[8];
  if (upperRowsOnly) {
    idctPass<11, true>(rows, columns);  // columns[y]: lane u
  } else {
    idctPass<11, false>(rows, columns);
  }
  __m128i terms[8];
  transpose(columns, terms);  // terms[u]: lane y
  __m128i samples[8];
  if (leftColumnsOnly) {
    idctPass<15, true>(terms, samples);  // samples[x]: lane y
  } else {
    idctPass<15, false>(terms, samples);
  }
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
