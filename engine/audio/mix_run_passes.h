#pragma once
// The mixer's vector runs (mix_run.h), written once for any width of
// vector: Lanes supplies an integer register type I and a float one F of
// kFrames 32-bit lanes, and the operations below, each within 128 bits
// where it moves lanes. A group of kFrames output frames is added to the
// mix as two F registers, left, right, left, right. The SSE2 code
// (mix_run.cpp) and the AVX2 code (mix_run_avx2.cpp) instantiate it with
// their own Lanes, the AVX2 one under its target, so nothing here may be
// anything but a template.
//
// The fractions are kept as 32-bit integers stepped in the lanes and
// converted exactly as the plain code converts them, and every product and
// sum is the plain code's, lane by lane. A voice that moves one source
// frame per output frame at a whole position has every fraction 0 and its
// value a alone (a + (b − a) × 0 is a), so its frames are added as they lie.
// The runs take the position relative to the block's start (rel >> 32 is
// the frame's index among the frames in use), mix whole groups and return
// how many frames they mixed.

#include <cstdint>

#include "engine/audio/mix_run.h"

namespace halvex::mixlanes {

// Unsigned 32-bit lanes to float, rounded once as the plain conversion
// rounds: the high half times 2¹⁶ and the low half are exact, their sum
// is the only rounding.
template <typename Lanes>
inline typename Lanes::F unsignedToFloat(typename Lanes::I v) {
  const typename Lanes::F high =
      Lanes::mul(Lanes::toFloat(Lanes::template shiftRightLogical32<16>(v)), Lanes::setFloat(65536.0f));
  const typename Lanes::F low = Lanes::toFloat(Lanes::bitAnd(v, Lanes::set32(0xFFFF)));
  return Lanes::add(high, low);
}

// a + (b − a) × f in each lane.
template <typename Lanes>
inline typename Lanes::F interpolate(typename Lanes::I a, typename Lanes::I b, typename Lanes::F f) {
  return Lanes::add(Lanes::toFloat(a), Lanes::mul(Lanes::toFloat(Lanes::sub32(b, a)), f));
}

// mix[...] += value × gains, lane by lane.
template <typename Lanes>
inline void addLanes(float* mix, typename Lanes::F value, typename Lanes::F gains) {
  Lanes::store(mix, Lanes::add(Lanes::load(mix), Lanes::mul(value, gains)));
}

// Whole steps at a whole position: the frames as they lie.
template <typename Lanes, int Channels>
std::uint32_t wholeSteps(const std::int16_t* frames, std::uint64_t rel, typename Lanes::F gains, float* mix,
                         std::uint32_t count) {
  constexpr std::uint32_t kFrames = Lanes::kFrames;
  const std::int16_t* from = frames + (rel >> 32) * Channels;
  std::uint32_t i = 0;
  for (; i + kFrames <= count; i += kFrames) {
    typename Lanes::F first;
    typename Lanes::F second;
    if constexpr (Channels == 2) {
      first = Lanes::toFloat(Lanes::widen(from + 2 * i));
      second = Lanes::toFloat(Lanes::widen(from + 2 * i + kFrames));
    } else {
      const typename Lanes::F values = Lanes::toFloat(Lanes::widen(from + i));
      first = Lanes::doubledFirst(values);
      second = Lanes::doubledSecond(values);
    }
    addLanes<Lanes>(mix + 2 * std::size_t{i}, first, gains);
    addLanes<Lanes>(mix + 2 * std::size_t{i} + kFrames, second, gains);
  }
  return i;
}

// Any other step. The fractions of a group are converted in one register;
// mono values are worked out one frame a lane and then doubled for the two
// sides, stereo ones half a group a register, left and right.
template <typename Lanes, int Channels>
std::uint32_t interpolatedSteps(const std::int16_t* frames, std::uint64_t rel, std::uint64_t step,
                                typename Lanes::F gains, float* mix, std::uint32_t count) {
  using I = typename Lanes::I;
  using F = typename Lanes::F;
  constexpr std::uint32_t kFrames = Lanes::kFrames;
  const auto fraction = [](std::uint64_t p) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(p)); };
  alignas(32) std::int32_t firstFractions[kFrames];
  for (std::uint32_t k = 0; k < kFrames; ++k) firstFractions[k] = fraction(rel + k * step);
  I fractions = Lanes::load32(firstFractions);
  const I advance = Lanes::set32(fraction(kFrames * step));
  std::uint32_t i = 0;
  for (; i + kFrames <= count; i += kFrames) {
    const std::int16_t* a[kFrames];
    for (std::uint32_t k = 0; k < kFrames; ++k) a[k] = frames + ((rel + k * step) >> 32) * Channels;
    rel += kFrames * step;
    const F f = Lanes::mul(unsignedToFloat<Lanes>(fractions), Lanes::setFloat(kMixFractionScale));
    F first;
    F second;
    if constexpr (Channels == 2) {
      const I front = Lanes::stereoPairs(a);  // aL aR aL aR bL bR bL bR of two frames per 128 bits
      const I back = Lanes::stereoPairs(a + kFrames / 2);
      first = interpolate<Lanes>(Lanes::widenLow(front), Lanes::widenHigh(front), Lanes::doubledFirst(f));
      second = interpolate<Lanes>(Lanes::widenLow(back), Lanes::widenHigh(back), Lanes::doubledSecond(f));
    } else {
      const I pairs = Lanes::monoPairs(a);  // a b of a frame a lane
      const F value = interpolate<Lanes>(Lanes::template shiftRight32<16>(Lanes::template shiftLeft32<16>(pairs)),
                                         Lanes::template shiftRight32<16>(pairs), f);
      first = Lanes::doubledFirst(value);
      second = Lanes::doubledSecond(value);
    }
    addLanes<Lanes>(mix + 2 * std::size_t{i}, first, gains);
    addLanes<Lanes>(mix + 2 * std::size_t{i} + kFrames, second, gains);
    fractions = Lanes::add32(fractions, advance);
  }
  return i;
}

// The run's first frames in whole groups; returns how many it mixed, the
// position is not moved.
template <typename Lanes>
std::uint32_t groups(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count) {
  const typename Lanes::F gainLanes = Lanes::gains(gains.left, gains.right);
  const std::uint64_t rel = run.position - (run.blockStart << 32);  // frame indices stay below 2³²
  const bool stereo = run.channels == 2;
  if (run.step == kMixWholeStep && static_cast<std::uint32_t>(rel) == 0) {
    return stereo ? wholeSteps<Lanes, 2>(run.frames, rel, gainLanes, mix, count)
                  : wholeSteps<Lanes, 1>(run.frames, rel, gainLanes, mix, count);
  }
  return stereo ? interpolatedSteps<Lanes, 2>(run.frames, rel, run.step, gainLanes, mix, count)
                : interpolatedSteps<Lanes, 1>(run.frames, rel, run.step, gainLanes, mix, count);
}

}  // namespace halvex::mixlanes
