// Runs of interpolated frames. The vector code works on eight output frames
// at once with AVX2 where the CPU has it (mix_run_avx2.cpp), then on four
// at once, adding to the mix as four lanes left, right, left, right: the
// frames' a and b are loaded in pairs, the fractions are kept as 32-bit
// integers stepped in the lanes and converted exactly as the plain code
// converts them, and every product and sum is the plain code's, lane by
// lane. A voice that moves one source frame per output frame at a whole
// position has every fraction 0 and its value a alone (a + (b − a) × 0 is
// a), so its frames are added as they lie.

#include "engine/audio/mix_run.h"

#include <cstring>

#include "common/cpu_features.h"
#include "engine/audio/mix_run_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace halvex {

namespace {

template <int Channels>
inline void addFrame(const std::int16_t* a, const std::int16_t* b, std::uint64_t position, const VoiceGains& gains,
                     float* mix) {
  const float f = static_cast<float>(static_cast<std::uint32_t>(position)) * kMixFractionScale;
  const float left = static_cast<float>(a[0]) + static_cast<float>(b[0] - a[0]) * f;
  const float right = Channels == 2 ? static_cast<float>(a[1]) + static_cast<float>(b[1] - a[1]) * f : left;
  mix[0] += left * gains.left;
  mix[1] += right * gains.right;
}

template <int Channels>
std::uint64_t portableRun(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  std::uint64_t position = run.position;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int16_t* a = run.frames + ((position >> 32) - run.blockStart) * Channels;
    addFrame<Channels>(a, a + Channels, position, gains, mix + 2 * std::size_t{i});
    position += run.step;
  }
  return position;
}

#if defined(__SSE2__)

// The four int16 at p (a and b of a stereo frame, or four mono frames).
inline __m128i load4(const std::int16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// The two int16 at p (mono: a and b).
inline __m128i load2(const std::int16_t* p) {
  std::int32_t pair;
  std::memcpy(&pair, p, sizeof pair);
  return _mm_cvtsi32_si128(pair);
}

// The lanes of the low (or high) four int16 as int32.
inline __m128i widenLow(__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); }
inline __m128i widenHigh(__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); }

// Unsigned 32-bit lanes to float, rounded once as the plain conversion
// rounds: the high half times 2¹⁶ and the low half are exact, their sum
// is the only rounding.
inline __m128 unsignedToFloat(__m128i v) {
  const __m128 high = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(v, 16)), _mm_set1_ps(65536.0f));
  const __m128 low = _mm_cvtepi32_ps(_mm_and_si128(v, _mm_set1_epi32(0xFFFF)));
  return _mm_add_ps(high, low);
}

// mix[0..3] += value × gains, lane by lane.
inline void addLanes(float* mix, __m128 value, __m128 gains) {
  _mm_storeu_ps(mix, _mm_add_ps(_mm_loadu_ps(mix), _mm_mul_ps(value, gains)));
}

// a + (b − a) × f in each lane.
inline __m128 interpolate(__m128i a, __m128i b, __m128 f) {
  return _mm_add_ps(_mm_cvtepi32_ps(a), _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(b, a)), f));
}

// The runs below take the position relative to the block's start (rel >> 32
// is the frame's index among the frames in use), mix whole groups of 4
// frames and return how many frames they mixed.

// Whole steps at a whole position: the frames as they lie.
template <int Channels>
std::uint32_t wholeSteps(const std::int16_t* frames, std::uint64_t rel, __m128 gains, float* mix, std::uint32_t count) {
  const std::int16_t* from = frames + (rel >> 32) * Channels;
  std::uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i first;
    __m128i second;
    if constexpr (Channels == 2) {
      const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * i));
      first = widenLow(samples);
      second = widenHigh(samples);
    } else {
      const __m128i samples = widenLow(load4(from + i));
      first = _mm_unpacklo_epi32(samples, samples);
      second = _mm_unpackhi_epi32(samples, samples);
    }
    addLanes(mix + 2 * std::size_t{i}, _mm_cvtepi32_ps(first), gains);
    addLanes(mix + 2 * std::size_t{i} + 4, _mm_cvtepi32_ps(second), gains);
  }
  return i;
}

// Any other step. The fractions of 4 frames are converted in one register;
// mono values are worked out one frame a lane and then doubled for the two
// sides, stereo ones two frames a register, left and right.
template <int Channels>
std::uint32_t interpolatedSteps(const std::int16_t* frames, std::uint64_t rel, std::uint64_t step, __m128 gains,
                                float* mix, std::uint32_t count) {
  const auto fraction = [](std::uint64_t p) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(p)); };
  __m128i fractions =
      _mm_setr_epi32(fraction(rel), fraction(rel + step), fraction(rel + 2 * step), fraction(rel + 3 * step));
  const __m128i advance = _mm_set1_epi32(fraction(4 * step));
  std::uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::int16_t* a0 = frames + (rel >> 32) * Channels;
    const std::int16_t* a1 = frames + ((rel + step) >> 32) * Channels;
    const std::int16_t* a2 = frames + ((rel + 2 * step) >> 32) * Channels;
    const std::int16_t* a3 = frames + ((rel + 3 * step) >> 32) * Channels;
    rel += 4 * step;
    const __m128 f = _mm_mul_ps(unsignedToFloat(fractions), _mm_set1_ps(kMixFractionScale));
    __m128 first;
    __m128 second;
    if constexpr (Channels == 2) {
      const __m128i frames01 = _mm_unpacklo_epi32(load4(a0), load4(a1));  // aL aR aL aR bL bR bL bR
      const __m128i frames23 = _mm_unpacklo_epi32(load4(a2), load4(a3));
      first = interpolate(widenLow(frames01), widenHigh(frames01), _mm_unpacklo_ps(f, f));
      second = interpolate(widenLow(frames23), widenHigh(frames23), _mm_unpackhi_ps(f, f));
    } else {
      const __m128i pairs = _mm_unpacklo_epi64(_mm_unpacklo_epi32(load2(a0), load2(a1)),
                                               _mm_unpacklo_epi32(load2(a2), load2(a3)));  // a b of a frame a lane
      const __m128 value = interpolate(_mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16), _mm_srai_epi32(pairs, 16), f);
      first = _mm_unpacklo_ps(value, value);
      second = _mm_unpackhi_ps(value, value);
    }
    addLanes(mix + 2 * std::size_t{i}, first, gains);
    addLanes(mix + 2 * std::size_t{i} + 4, second, gains);
    fractions = _mm_add_epi32(fractions, advance);
  }
  return i;
}

// Groups of four frames; returns how many frames they took.
std::uint32_t sse2Groups(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  const __m128 gainLanes = _mm_setr_ps(gains.left, gains.right, gains.left, gains.right);
  const std::uint64_t base = run.blockStart << 32;  // frame indices stay below 2³²
  const std::uint64_t rel = run.position - base;
  const bool stereo = run.channels == 2;
  if (run.step == kMixWholeStep && static_cast<std::uint32_t>(rel) == 0) {
    return stereo ? wholeSteps<2>(run.frames, rel, gainLanes, mix, count)
                  : wholeSteps<1>(run.frames, rel, gainLanes, mix, count);
  }
  return stereo ? interpolatedSteps<2>(run.frames, rel, run.step, gainLanes, mix, count)
                : interpolatedSteps<1>(run.frames, rel, run.step, gainLanes, mix, count);
}

std::uint64_t vectorRun(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  MixRun rest = run;
  std::uint32_t done = 0;
  // Groups of eight, of four, and the frames left over one at a time.
  const auto moveOn = [&](std::uint32_t frames) {
    rest.position += std::uint64_t{frames} * run.step;
    done += frames;
  };
  if (hasAvx2()) moveOn(mixRunAvx2(rest, gains, mix, count));
  moveOn(sse2Groups(rest, gains, mix + 2 * std::size_t{done}, count - done));
  return mixRunPortable(rest, gains, mix + 2 * std::size_t{done}, count - done);
}

#endif

}  // namespace

std::uint64_t mixRun(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
#if defined(__SSE2__)
  return vectorRun(run, gains, mix, count);
#else
  return mixRunPortable(run, gains, mix, count);
#endif
}

std::uint64_t mixRunPortable(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  return run.channels == 2 ? portableRun<2>(run, gains, mix, count) : portableRun<1>(run, gains, mix, count);
}

void mixFrame(const std::int16_t* a, const std::int16_t* b, std::uint16_t channels, std::uint64_t position,
              const VoiceGains& gains, float* mix) {
  if (channels == 2) {
    addFrame<2>(a, b, position, gains, mix);
  } else {
    addFrame<1>(a, b, position, gains, mix);
  }
}

}  // namespace halvex
