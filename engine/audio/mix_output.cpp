// The vector code takes 8 values at a time, as doubles two to a register:
// NaNs become 0, the values are limited to −32768 and 32767 before the
// floor (which keeps every floor inside them), and the floor is the
// truncation less one where it went up, as in the plain code.

#include "engine/audio/mix_output.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvex {

namespace {

std::int16_t outputValue(float value, std::uint64_t& clipped) {
  const double rounded = static_cast<double>(value) + 0.5;
  if (rounded >= 32768.0) {
    ++clipped;
    return 32767;
  }
  if (rounded >= -32768.0) {
    auto whole = static_cast<std::int32_t>(rounded);  // towards zero, then down
    if (static_cast<double>(whole) > rounded) --whole;
    return static_cast<std::int16_t>(whole);
  }
  if (std::isnan(rounded)) return 0;
  ++clipped;
  return -32768;
}

#if defined(__SSE2__)

// Two values as doubles to two int32 in the low lanes; counts the limited.
inline __m128i twoValues(__m128d value, std::uint64_t& clipped) {
  const __m128d rounded = _mm_add_pd(value, _mm_set1_pd(0.5));
  const __m128d limited = _mm_or_pd(_mm_cmpge_pd(rounded, _mm_set1_pd(32768.0)),
                                    _mm_cmplt_pd(rounded, _mm_set1_pd(-32768.0)));
  const int mask = _mm_movemask_pd(limited);
  clipped += static_cast<std::uint64_t>((mask & 1) + (mask >> 1));
  const __m128d number = _mm_andnot_pd(_mm_cmpunord_pd(rounded, rounded), rounded);
  const __m128d inRange = _mm_min_pd(_mm_max_pd(number, _mm_set1_pd(-32768.0)), _mm_set1_pd(32767.0));
  const __m128i truncated = _mm_cvttpd_epi32(inRange);
  const __m128i wentUp = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), inRange));
  return _mm_add_epi32(truncated, _mm_shuffle_epi32(wentUp, _MM_SHUFFLE(3, 3, 2, 0)));
}

// Four floats to four int32.
inline __m128i fourValues(const float* mix, std::uint64_t& clipped) {
  const __m128 values = _mm_loadu_ps(mix);
  const __m128i low = twoValues(_mm_cvtps_pd(values), clipped);
  const __m128i high = twoValues(_mm_cvtps_pd(_mm_movehl_ps(values, values)), clipped);
  return _mm_unpacklo_epi64(low, high);
}

#endif

}  // namespace

std::uint64_t mixToOutput(const float* mix, std::int16_t* out, std::size_t values) {
  std::uint64_t clipped = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= values; i += 8) {
    const __m128i first = fourValues(mix + i, clipped);
    const __m128i second = fourValues(mix + i + 4, clipped);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(first, second));
  }
#endif
  return clipped + mixToOutputPortable(mix + i, out + i, values - i);
}

std::uint64_t mixToOutputPortable(const float* mix, std::int16_t* out, std::size_t values) {
  std::uint64_t clipped = 0;
  for (std::size_t i = 0; i < values; ++i) out[i] = outputValue(mix[i], clipped);
  return clipped;
}

}  // namespace halvex
