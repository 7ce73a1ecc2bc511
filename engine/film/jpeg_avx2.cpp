// The AVX2 forms: the IDCT passes of jpeg_idct_passes.h on two blocks, the
// first in the low 128 bits of each register and the second in the high
// ones, and the chroma terms of jpeg_chroma_passes.h on 16 pairs. Only the
// functions between KORVEL_AVX2_BEGIN and KORVEL_AVX2_END use AVX2
// (cpu_features.h).

#include "engine/film/jpeg_avx2.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

KORVEL_AVX2_BEGIN

#include "engine/film/jpeg_chroma_passes.h"
#include "engine/film/jpeg_idct_passes.h"

namespace halvex {

namespace {

// 256-bit registers: two blocks, a 128-bit half each, per line for the
// IDCT; sixteen samples or terms for the colours.
struct Avx2Lanes {
  using V = __m256i;
  static V zero() { return _mm256_setzero_si256(); }
  static V set16(std::int16_t value) { return _mm256_set1_epi16(value); }
  static V set32(std::int32_t value) { return _mm256_set1_epi32(value); }
  static V factor(const std::int16_t* lanes) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes)));
  }
  static V madd(V a, V b) { return _mm256_madd_epi16(a, b); }
  static V add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
  template <int kShift>
  static V shiftRight32(V a) {
    return _mm256_srai_epi32(a, kShift);
  }
  template <int kShift>
  static V shiftLeft32(V a) {
    return _mm256_slli_epi32(a, kShift);
  }
  static V pack32(V a, V b) { return _mm256_packs_epi32(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V addSaturated16(V a, V b) { return _mm256_adds_epi16(a, b); }
  static V unpackLow16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
  static V unpackHigh16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
  static V unpackLow32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
  static V unpackHigh32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
  static V unpackLow64(V a, V b) { return _mm256_unpacklo_epi64(a, b); }
  static V unpackHigh64(V a, V b) { return _mm256_unpackhi_epi64(a, b); }
  static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
  static bool allZero(V a) { return _mm256_testz_si256(a, a) != 0; }
  // Whether the 16-bit lanes 4..7 of both halves are zero.
  static bool upperHalvesZero(V a) {
    const auto equal = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(a, zero())));
    return (equal & 0xFF00FF00u) == 0xFF00FF00u;
  }

  // Colours: kSamples bytes widened to 16 bits, and 16-bit values stored.
  static constexpr int kSamples = 16;
  static V widenBytes(const std::uint8_t* bytes) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
  }
  static void store16(std::int16_t* at, V values) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), values); }
};

// Rows y and y + 1 of one block's samples, packed to bytes, to their places.
void storeRows(__m128i pair, std::uint8_t* out, std::size_t stride) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), pair);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + stride), _mm_srli_si128(pair, 8));
}

}  // namespace

int chromaTermsAvx2(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                    std::int16_t* green, std::int16_t* blue) {
  return chroma::terms<Avx2Lanes>(cb, cr, count, red, green, blue);
}

}  // namespace halvex

namespace halvex::idct {

void inverseDctPairAvx2(const Factors& factors, const std::int16_t* first, std::uint8_t* firstOut,
                        std::size_t firstStride, const std::int16_t* second, std::uint8_t* secondOut,
                        std::size_t secondStride) {
  __m256i rows[8];
  for (int v = 0; v < 8; ++v) {
    rows[v] = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(second + 8 * v),
                                  reinterpret_cast<const __m128i*>(first + 8 * v));
  }
  samples<Avx2Lanes>(factors, rows);
  for (int y = 0; y < 8; y += 2) {
    const __m256i pairs = _mm256_packus_epi16(rows[y], rows[y + 1]);
    storeRows(_mm256_castsi256_si128(pairs), firstOut + y * firstStride, firstStride);
    storeRows(_mm256_extracti128_si256(pairs, 1), secondOut + y * secondStride, secondStride);
  }
}

}  // namespace halvex::idct

KORVEL_AVX2_END

#else

namespace halvex {

int chromaTermsAvx2(const std::uint8_t*, const std::uint8_t*, int, std::int16_t*, std::int16_t*, std::int16_t*) {
  return 0;
}

}  // namespace halvex

namespace halvex::idct {

void inverseDctPairAvx2(const Factors&, const std::int16_t*, std::uint8_t*, std::size_t, const std::int16_t*,
                        std::uint8_t*, std::size_t) {}

}  // namespace halvex::idct

#endif
