// Red and blue are (d × K + C) >> 14 of d = sample − 128, one multiply-add
// of the pair (d, 1) with (K, C). Green is (db × Kb + dr × Kr + C) >> 22;
// Kb and Kr need 22 bits, so each is split into a high part times 2¹¹ and
// a low part of 11 bits, and the pairs (db, dr) are multiplied with the
// high parts and with the low parts. Every sum stays far inside 32 bits.
// The factors come from an exhaustive search against the tables: no
// fixed-point form with fewer than 21 bits gives every green term.

#include "engine/film/jpeg_chroma.h"

#include "engine/film/jpeg_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvex {

namespace {

constexpr int kRedFactor = 22971;  // nearest(1.402 d) = (d × 22971 + 8192) >> 14
constexpr int kRedRound = 8192;
constexpr int kBlueFactor = 29032;  // nearest(1.772 d) = (d × 29032 + 8268) >> 14
constexpr int kBlueRound = 8268;
constexpr int kRedBlueShift = 14;
constexpr std::int32_t kGreenCb = -1443411;
constexpr std::int32_t kGreenCr = -2995303;
constexpr std::int32_t kGreenRound = 2097212;
constexpr int kGreenShift = 22;
constexpr int kSplit = 11;  // a factor = high × 2¹¹ + low, 0 ≤ low < 2¹¹

constexpr std::int32_t highPart(std::int32_t factor) { return factor >> kSplit; }  // rounds down
constexpr std::int32_t lowPart(std::int32_t factor) { return factor - (highPart(factor) << kSplit); }

#if defined(__SSE2__)

// Two int16 factors a, b repeated as pairs for _mm_madd_epi16.
inline __m128i pairs(std::int32_t a, std::int32_t b) {
  return _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint32_t>(b) << 16 | (static_cast<std::uint32_t>(a) & 0xFFFF)));
}

// (d × factor + round) >> 14 of eight d.
inline __m128i redOrBlue(__m128i d, __m128i factorAndRound) {
  const __m128i one = _mm_set1_epi16(1);
  const __m128i low = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(d, one), factorAndRound), kRedBlueShift);
  const __m128i high = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(d, one), factorAndRound), kRedBlueShift);
  return _mm_packs_epi32(low, high);
}

// The green terms of four (db, dr) pairs.
inline __m128i green4(__m128i dbdr) {
  const __m128i high = _mm_madd_epi16(dbdr, pairs(highPart(kGreenCb), highPart(kGreenCr)));
  const __m128i low = _mm_madd_epi16(dbdr, pairs(lowPart(kGreenCb), lowPart(kGreenCr)));
  const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(high, kSplit), low), _mm_set1_epi32(kGreenRound));
  return _mm_srai_epi32(sum, kGreenShift);
}

// Eight samples as int16 less 128.
inline __m128i centred(const std::uint8_t* samples) {
  const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples));
  return _mm_sub_epi16(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), _mm_set1_epi16(128));
}

inline void store8(std::int16_t* at, __m128i values) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), values); }

#endif

}  // namespace

void jpegChromaTerms(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                     std::int16_t* green, std::int16_t* blue) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i redFactors = pairs(kRedFactor, kRedRound);
  const __m128i blueFactors = pairs(kBlueFactor, kBlueRound);
  for (; i + 8 <= count; i += 8) {
    const __m128i db = centred(cb + i);
    const __m128i dr = centred(cr + i);
    store8(red + i, redOrBlue(dr, redFactors));
    store8(blue + i, redOrBlue(db, blueFactors));
    store8(green + i, _mm_packs_epi32(green4(_mm_unpacklo_epi16(db, dr)), green4(_mm_unpackhi_epi16(db, dr))));
  }
#endif
  jpegChromaTermsPortable(cb + i, cr + i, count - i, red + i, green + i, blue + i);
}

// Kept scalar: without gathers the compiler's vector form of the lookups is
// slower.
__attribute__((optimize("no-tree-vectorize"))) void jpegChromaTermsPortable(const std::uint8_t* cb,
                                                                            const std::uint8_t* cr, int count,
                                                                            std::int16_t* red, std::int16_t* green,
                                                                            std::int16_t* blue) {
  const JpegTables& t = jpegTables();
  for (int i = 0; i < count; ++i) {
    red[i] = static_cast<std::int16_t>(t.crToR[cr[i]]);
    green[i] = static_cast<std::int16_t>((t.cbToG[cb[i]] + t.crToG[cr[i]]) >> 16);
    blue[i] = static_cast<std::int16_t>(t.cbToB[cb[i]]);
  }
}

}  // namespace halvex
