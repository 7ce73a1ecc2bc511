// Runs of interpolated frames: the plain code, and the vector code of
// mix_run_passes.h on groups of eight output frames with AVX2 where the CPU
// has it (mix_run_avx2.cpp), then of four with SSE2, the frames left over
// by the plain code.

#include "engine/audio/mix_run.h"

#include <cstring>

#include "common/cpu_features.h"
#include "engine/audio/mix_run_avx2.h"
#include "engine/audio/mix_run_passes.h"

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

// Four lanes: two stereo frames or four mono frames a register.
struct Sse2Lanes {
  using I = __m128i;
  using F = __m128;
  static constexpr std::uint32_t kFrames = 4;
  static I set32(std::int32_t value) { return _mm_set1_epi32(value); }
  static I load32(const std::int32_t* values) { return _mm_load_si128(reinterpret_cast<const __m128i*>(values)); }
  static I add32(I a, I b) { return _mm_add_epi32(a, b); }
  static I sub32(I a, I b) { return _mm_sub_epi32(a, b); }
  static I bitAnd(I a, I b) { return _mm_and_si128(a, b); }
  template <int kShift>
  static I shiftLeft32(I a) {
    return _mm_slli_epi32(a, kShift);
  }
  template <int kShift>
  static I shiftRight32(I a) {
    return _mm_srai_epi32(a, kShift);
  }
  template <int kShift>
  static I shiftRightLogical32(I a) {
    return _mm_srli_epi32(a, kShift);
  }
  static F setFloat(float value) { return _mm_set1_ps(value); }
  static F gains(float left, float right) { return _mm_setr_ps(left, right, left, right); }
  static F toFloat(I a) { return _mm_cvtepi32_ps(a); }
  static F add(F a, F b) { return _mm_add_ps(a, b); }
  static F mul(F a, F b) { return _mm_mul_ps(a, b); }
  static F load(const float* at) { return _mm_loadu_ps(at); }
  static void store(float* at, F values) { _mm_storeu_ps(at, values); }
  // Lanes 0, 0, 1, 1 (or 2, 2, 3, 3).
  static F doubledFirst(F a) { return _mm_unpacklo_ps(a, a); }
  static F doubledSecond(F a) { return _mm_unpackhi_ps(a, a); }
  // The low (or high) four int16 of each 128 bits as int32.
  static I widenLow(I v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); }
  static I widenHigh(I v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); }
  // kFrames int16 at p as int32.
  static I widen(const std::int16_t* p) { return widenLow(load4(p)); }
  // a and b of the stereo frames at a[0] and a[1], frame by frame.
  static I stereoPairs(const std::int16_t* const* a) { return _mm_unpacklo_epi32(load4(a[0]), load4(a[1])); }
  // a and b of the mono frames at a[0..3], one frame a lane.
  static I monoPairs(const std::int16_t* const* a) {
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(load2(a[0]), load2(a[1])),
                              _mm_unpacklo_epi32(load2(a[2]), load2(a[3])));
  }

 private:
  static I load4(const std::int16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static I load2(const std::int16_t* p) {
    std::int32_t pair;
    std::memcpy(&pair, p, sizeof pair);
    return _mm_cvtsi32_si128(pair);
  }
};

std::uint64_t vectorRun(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  MixRun rest = run;
  std::uint32_t done = 0;
  // Groups of eight, of four, and the frames left over one at a time.
  const auto moveOn = [&](std::uint32_t frames) {
    rest.position += std::uint64_t{frames} * run.step;
    done += frames;
  };
  if (hasAvx2()) moveOn(mixRunAvx2(rest, gains, mix, count));
  moveOn(mixlanes::groups<Sse2Lanes>(rest, gains, mix + 2 * std::size_t{done}, count - done));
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
