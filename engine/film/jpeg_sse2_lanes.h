#pragma once
// The SSE2 form of the operations the JPEG decoder's vector code is written
// in (jpeg_idct_passes.h, jpeg_chroma_passes.h); jpeg_avx2.cpp has the AVX2
// form. For the files compiled for every CPU only.

#include <cstdint>

#if defined(__SSE2__)

#include <emmintrin.h>

namespace halvex {

// 128-bit registers: one block per line for the IDCT, eight samples or
// terms for the colours.
struct Sse2Lanes {
  using V = __m128i;
  static V zero() { return _mm_setzero_si128(); }
  static V set16(std::int16_t value) { return _mm_set1_epi16(value); }
  static V set32(std::int32_t value) { return _mm_set1_epi32(value); }
  static V factor(const std::int16_t* lanes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes)); }
  static V madd(V a, V b) { return _mm_madd_epi16(a, b); }
  static V add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V sub32(V a, V b) { return _mm_sub_epi32(a, b); }
  template <int kShift>
  static V shiftRight32(V a) {
    return _mm_srai_epi32(a, kShift);
  }
  template <int kShift>
  static V shiftLeft32(V a) {
    return _mm_slli_epi32(a, kShift);
  }
  static V pack32(V a, V b) { return _mm_packs_epi32(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V addSaturated16(V a, V b) { return _mm_adds_epi16(a, b); }
  static V unpackLow16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
  static V unpackHigh16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
  static V unpackLow32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
  static V unpackHigh32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
  static V unpackLow64(V a, V b) { return _mm_unpacklo_epi64(a, b); }
  static V unpackHigh64(V a, V b) { return _mm_unpackhi_epi64(a, b); }
  static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
  static bool allZero(V a) { return _mm_movemask_epi8(_mm_cmpeq_epi16(a, zero())) == 0xFFFF; }
  // Whether the 16-bit lanes 4..7 are zero.
  static bool upperHalvesZero(V a) { return (_mm_movemask_epi8(_mm_cmpeq_epi16(a, zero())) & 0xFF00) == 0xFF00; }

  // Colours: kSamples bytes widened to 16 bits, and 16-bit values stored.
  static constexpr int kSamples = 8;
  static V widenBytes(const std::uint8_t* bytes) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), zero());
  }
  static void store16(std::int16_t* at, V values) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), values); }
};

}  // namespace halvex

#endif
