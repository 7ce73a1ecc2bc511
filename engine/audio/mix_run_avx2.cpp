// The AVX2 form of the mixer's runs: the passes of mix_run_passes.h on
// groups of eight output frames. Only the functions between
// KORVEL_AVX2_BEGIN and KORVEL_AVX2_END use AVX2 (cpu_features.h).

#include "engine/audio/mix_run_avx2.h"

#include <cstring>

#include "common/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

KORVEL_AVX2_BEGIN

#include "engine/audio/mix_run_passes.h"

namespace halvex {

namespace {

// Eight lanes: four stereo frames or eight mono frames a register.
struct Avx2Lanes {
  using I = __m256i;
  using F = __m256;
  static constexpr std::uint32_t kFrames = 8;
  static I set32(std::int32_t value) { return _mm256_set1_epi32(value); }
  static I load32(const std::int32_t* values) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values));
  }
  static I add32(I a, I b) { return _mm256_add_epi32(a, b); }
  static I sub32(I a, I b) { return _mm256_sub_epi32(a, b); }
  static I bitAnd(I a, I b) { return _mm256_and_si256(a, b); }
  template <int kShift>
  static I shiftLeft32(I a) {
    return _mm256_slli_epi32(a, kShift);
  }
  template <int kShift>
  static I shiftRight32(I a) {
    return _mm256_srai_epi32(a, kShift);
  }
  template <int kShift>
  static I shiftRightLogical32(I a) {
    return _mm256_srli_epi32(a, kShift);
  }
  static F setFloat(float value) { return _mm256_set1_ps(value); }
  static F gains(float left, float right) {
    return _mm256_setr_ps(left, right, left, right, left, right, left, right);
  }
  static F toFloat(I a) { return _mm256_cvtepi32_ps(a); }
  static F add(F a, F b) { return _mm256_add_ps(a, b); }
  static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
  static F load(const float* at) { return _mm256_loadu_ps(at); }
  static void store(float* at, F values) { _mm256_storeu_ps(at, values); }
  // Lanes 0, 0, 1, 1, 2, 2, 3, 3 (or 4, 4, … 7, 7).
  static F doubledFirst(F a) { return _mm256_permutevar8x32_ps(a, _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3)); }
  static F doubledSecond(F a) { return _mm256_permutevar8x32_ps(a, _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7)); }
  // The low (or high) four int16 of each 128 bits as int32.
  static I widenLow(I v) { return _mm256_srai_epi32(_mm256_unpacklo_epi16(v, v), 16); }
  static I widenHigh(I v) { return _mm256_srai_epi32(_mm256_unpackhi_epi16(v, v), 16); }
  // kFrames int16 at p as int32.
  static I widen(const std::int16_t* p) {
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  // a and b of the stereo frames at a[0..3], two frames per 128 bits.
  static I stereoPairs(const std::int16_t* const* a) {
    return _mm256_set_m128i(_mm_unpacklo_epi32(load4(a[2]), load4(a[3])),
                            _mm_unpacklo_epi32(load4(a[0]), load4(a[1])));
  }
  // a and b of the mono frames at a[0..7], one frame a lane.
  static I monoPairs(const std::int16_t* const* a) { return _mm256_set_m128i(fourMono(a + 4), fourMono(a)); }

 private:
  static __m128i load4(const std::int16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static __m128i load2(const std::int16_t* p) {
    std::int32_t pair;
    std::memcpy(&pair, p, sizeof pair);
    return _mm_cvtsi32_si128(pair);
  }
  static __m128i fourMono(const std::int16_t* const* a) {
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(load2(a[0]), load2(a[1])),
                              _mm_unpacklo_epi32(load2(a[2]), load2(a[3])));
  }
};

}  // namespace

std::uint32_t mixRunAvx2(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  return mixlanes::groups<Avx2Lanes>(run, gains, mix, count);
}

}  // namespace halvex

KORVEL_AVX2_END

#else

namespace halvex {

std::uint32_t mixRunAvx2(const MixRun&, const VoiceGains&, float*, std::uint32_t) { return 0; }

}  // namespace halvex

#endif
