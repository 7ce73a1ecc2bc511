// The vector code takes 8 values at a time and works in float, where
// value + 0.5 itself could round (0.49999997 + 0.5 rounds to 1): it rounds
// by the exact fraction left after truncation instead.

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

// Four values to four int32, in float: with t the value truncated and
// d = value − t (exact, |d| < 1), floor(value + 0.5) is t + 1 where
// d ≥ 0.5, t − 1 where d < −0.5, else t. value + 0.5 ≥ 32768 exactly when
// value ≥ 32767.5, and below −32768 when value < −32768.5; those values are
// limited to these two first, which the saturating pack then takes to
// 32767 and −32768. Counts the limited.
inline __m128i fourValues(const float* mix, std::uint64_t& clipped) {
  static constexpr std::uint8_t kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  const __m128 values = _mm_loadu_ps(mix);
  const __m128 high = _mm_set1_ps(32767.5f);
  const __m128 low = _mm_set1_ps(-32768.5f);
  const __m128 limited = _mm_or_ps(_mm_cmpge_ps(values, high), _mm_cmplt_ps(values, low));
  clipped += kBits[_mm_movemask_ps(limited)];
  const __m128 number = _mm_andnot_ps(_mm_cmpunord_ps(values, values), values);  // a NaN gives 0
  const __m128 inRange = _mm_min_ps(_mm_max_ps(number, low), high);
  const __m128i truncated = _mm_cvttps_epi32(inRange);
  const __m128 fraction = _mm_sub_ps(inRange, _mm_cvtepi32_ps(truncated));
  const __m128i up = _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f)));     // −1 where it goes up
  const __m128i down = _mm_castps_si128(_mm_cmplt_ps(fraction, _mm_set1_ps(-0.5f)));  // −1 where it goes down
  return _mm_add_epi32(_mm_sub_epi32(truncated, up), down);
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
