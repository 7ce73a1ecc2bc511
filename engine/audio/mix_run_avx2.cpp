// The AVX2 form of the mixer's runs: eight output frames per step, added to
// the mix as two registers of four frames, left, right, left, right. Each
// lane's arithmetic is the SSE2 code's in mix_run.cpp, so the plain code's.
// Only this file's functions after the target pragma use AVX2; the headers
// are included before it.

#include "engine/audio/mix_run_avx2.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace halvex {

namespace {

// The four int16 at p (a and b of a stereo frame).
inline __m128i load4(const std::int16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// The two int16 at p (mono: a and b).
inline __m128i load2(const std::int16_t* p) {
  std::int32_t pair;
  std::memcpy(&pair, p, sizeof pair);
  return _mm_cvtsi32_si128(pair);
}

// Eight int16 at p as int32.
inline __m256i widen8(const std::int16_t* p) {
  return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// The low (or high) four int16 of each 128 bits as int32.
inline __m256i widenLow(__m256i v) { return _mm256_srai_epi32(_mm256_unpacklo_epi16(v, v), 16); }
inline __m256i widenHigh(__m256i v) { return _mm256_srai_epi32(_mm256_unpackhi_epi16(v, v), 16); }

// Lanes 0..3 (or 4..7) each doubled: one value a frame to left and right.
inline __m256i firstDoubled() { return _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3); }
inline __m256i secondDoubled() { return _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7); }

// Unsigned 32-bit lanes to float as in mix_run.cpp: one rounding.
inline __m256 unsignedToFloat(__m256i v) {
  const __m256 high = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(v, 16)), _mm256_set1_ps(65536.0f));
  const __m256 low = _mm256_cvtepi32_ps(_mm256_and_si256(v, _mm256_set1_epi32(0xFFFF)));
  return _mm256_add_ps(high, low);
}

// mix[0..7] += value × gains, lane by lane.
inline void addLanes(float* mix, __m256 value, __m256 gains) {
  _mm256_storeu_ps(mix, _mm256_add_ps(_mm256_loadu_ps(mix), _mm256_mul_ps(value, gains)));
}

// a + (b − a) × f in each lane.
inline __m256 interpolate(__m256i a, __m256i b, __m256 f) {
  return _mm256_add_ps(_mm256_cvtepi32_ps(a), _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(b, a)), f));
}

// As in mix_run.cpp, rel is the position relative to the block's start.
template <int Channels>
std::uint32_t wholeSteps(const std::int16_t* frames, std::uint64_t rel, __m256 gains, float* mix, std::uint32_t count) {
  const std::int16_t* from = frames + (rel >> 32) * Channels;
  std::uint32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i first;
    __m256i second;
    if constexpr (Channels == 2) {
      first = widen8(from + 2 * i);
      second = widen8(from + 2 * i + 8);
    } else {
      const __m256i values = widen8(from + i);
      first = _mm256_permutevar8x32_epi32(values, firstDoubled());
      second = _mm256_permutevar8x32_epi32(values, secondDoubled());
    }
    addLanes(mix + 2 * std::size_t{i}, _mm256_cvtepi32_ps(first), gains);
    addLanes(mix + 2 * std::size_t{i} + 8, _mm256_cvtepi32_ps(second), gains);
  }
  return i;
}

template <int Channels>
std::uint32_t interpolatedSteps(const std::int16_t* frames, std::uint64_t rel, std::uint64_t step, __m256 gains,
                                float* mix, std::uint32_t count) {
  const auto fraction = [](std::uint64_t p) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(p)); };
  __m256i fractions = _mm256_setr_epi32(fraction(rel), fraction(rel + step), fraction(rel + 2 * step),
                                        fraction(rel + 3 * step), fraction(rel + 4 * step), fraction(rel + 5 * step),
                                        fraction(rel + 6 * step), fraction(rel + 7 * step));
  const __m256i advance = _mm256_set1_epi32(fraction(8 * step));
  std::uint32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const std::int16_t* a[8];
    for (int k = 0; k < 8; ++k) a[k] = frames + ((rel + static_cast<std::uint64_t>(k) * step) >> 32) * Channels;
    rel += 8 * step;
    const __m256 f = _mm256_mul_ps(unsignedToFloat(fractions), _mm256_set1_ps(kMixFractionScale));
    __m256 first;
    __m256 second;
    if constexpr (Channels == 2) {
      // aL aR aL aR bL bR bL bR of two frames in each 128 bits.
      const __m256i frames0123 = _mm256_set_m128i(_mm_unpacklo_epi32(load4(a[2]), load4(a[3])),
                                                  _mm_unpacklo_epi32(load4(a[0]), load4(a[1])));
      const __m256i frames4567 = _mm256_set_m128i(_mm_unpacklo_epi32(load4(a[6]), load4(a[7])),
                                                  _mm_unpacklo_epi32(load4(a[4]), load4(a[5])));
      first = interpolate(widenLow(frames0123), widenHigh(frames0123), _mm256_permutevar8x32_ps(f, firstDoubled()));
      second =
          interpolate(widenLow(frames4567), widenHigh(frames4567), _mm256_permutevar8x32_ps(f, secondDoubled()));
    } else {
      const auto four = [&a](int k) {
        return _mm_unpacklo_epi64(_mm_unpacklo_epi32(load2(a[k]), load2(a[k + 1])),
                                  _mm_unpacklo_epi32(load2(a[k + 2]), load2(a[k + 3])));
      };
      const __m256i pairs = _mm256_set_m128i(four(4), four(0));  // a b of a frame a lane
      const __m256 value =
          interpolate(_mm256_srai_epi32(_mm256_slli_epi32(pairs, 16), 16), _mm256_srai_epi32(pairs, 16), f);
      first = _mm256_permutevar8x32_ps(value, firstDoubled());
      second = _mm256_permutevar8x32_ps(value, secondDoubled());
    }
    addLanes(mix + 2 * std::size_t{i}, first, gains);
    addLanes(mix + 2 * std::size_t{i} + 8, second, gains);
    fractions = _mm256_add_epi32(fractions, advance);
  }
  return i;
}

}  // namespace

std::uint32_t mixRunAvx2(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  const __m256 gainLanes = _mm256_setr_ps(gains.left, gains.right, gains.left, gains.right, gains.left, gains.right,
                                          gains.left, gains.right);
  const std::uint64_t rel = run.position - (run.blockStart << 32);
  const bool stereo = run.channels == 2;
  if (run.step == kMixWholeStep && static_cast<std::uint32_t>(rel) == 0) {
    return stereo ? wholeSteps<2>(run.frames, rel, gainLanes, mix, count)
                  : wholeSteps<1>(run.frames, rel, gainLanes, mix, count);
  }
  return stereo ? interpolatedSteps<2>(run.frames, rel, run.step, gainLanes, mix, count)
                : interpolatedSteps<1>(run.frames, rel, run.step, gainLanes, mix, count);
}

}  // namespace halvex

#pragma GCC pop_options

#else

namespace halvex {

std::uint32_t mixRunAvx2(const MixRun&, const VoiceGains&, float*, std::uint32_t) { return 0; }

}  // namespace halvex

#endif
