#pragma once
// The vector form of the chroma terms (jpeg_chroma.h), written once for any
// width of vector as jpeg_idct_passes.h is: Lanes supplies the register
// type and its operations, each within 128 bits; a register holds kSamples
// 16-bit samples or terms in order (the unpacks and packs within each 128
// bits undo each other, so the order holds for AVX2 too). Templates and
// constants only, for the same reason.
//
// Red and blue are (d × K + C) >> 14 of d = sample − 128, one multiply-add
// of the pair (d, 1) with (K, C). Green is (db × Kb + dr × Kr + C) >> 22;
// Kb and Kr need 22 bits, so each is split into a high part times 2¹¹ and
// a low part of 11 bits, and the pairs (db, dr) are multiplied with the
// high parts and with the low parts. Every sum stays far inside 32 bits.
// The factors come from an exhaustive search against the tables: no
// fixed-point form with fewer than 21 bits gives every green term.

#include <cstdint>

namespace halvex::chroma {

inline constexpr int kRedFactor = 22971;  // nearest(1.402 d) = (d × 22971 + 8192) >> 14
inline constexpr int kRedRound = 8192;
inline constexpr int kBlueFactor = 29032;  // nearest(1.772 d) = (d × 29032 + 8268) >> 14
inline constexpr int kBlueRound = 8268;
inline constexpr int kRedBlueShift = 14;
inline constexpr std::int32_t kGreenCb = -1443411;
inline constexpr std::int32_t kGreenCr = -2995303;
inline constexpr std::int32_t kGreenRound = 2097212;
inline constexpr int kGreenShift = 22;
inline constexpr int kSplit = 11;  // a factor = high × 2¹¹ + low, 0 ≤ low < 2¹¹

consteval std::int32_t highPart(std::int32_t factor) { return factor >> kSplit; }  // rounds down
consteval std::int32_t lowPart(std::int32_t factor) { return factor - (highPart(factor) << kSplit); }

// Two int16 factors a, b repeated as pairs for a multiply-add of pairs.
template <typename Lanes>
inline typename Lanes::V pairs(std::int32_t a, std::int32_t b) {
  return Lanes::set32(
      static_cast<std::int32_t>(static_cast<std::uint32_t>(b) << 16 | (static_cast<std::uint32_t>(a) & 0xFFFF)));
}

// (d × factor + round) >> 14 of every d.
template <typename Lanes>
inline typename Lanes::V redOrBlue(typename Lanes::V d, typename Lanes::V factorAndRound) {
  const typename Lanes::V one = Lanes::set16(1);
  return Lanes::pack32(
      Lanes::template shiftRight32<kRedBlueShift>(Lanes::madd(Lanes::unpackLow16(d, one), factorAndRound)),
      Lanes::template shiftRight32<kRedBlueShift>(Lanes::madd(Lanes::unpackHigh16(d, one), factorAndRound)));
}

// The green terms of (db, dr) pairs in 32-bit lanes.
template <typename Lanes>
inline typename Lanes::V greenPairs(typename Lanes::V dbdr) {
  using V = typename Lanes::V;
  const V high = Lanes::madd(dbdr, pairs<Lanes>(highPart(kGreenCb), highPart(kGreenCr)));
  const V low = Lanes::madd(dbdr, pairs<Lanes>(lowPart(kGreenCb), lowPart(kGreenCr)));
  const V sum = Lanes::add32(Lanes::add32(Lanes::template shiftLeft32<kSplit>(high), low), Lanes::set32(kGreenRound));
  return Lanes::template shiftRight32<kGreenShift>(sum);
}

// The terms of the sample pairs in whole registers; returns how many pairs
// it took (a multiple of kSamples).
template <typename Lanes>
inline int terms(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red, std::int16_t* green,
                 std::int16_t* blue) {
  using V = typename Lanes::V;
  const V redFactors = pairs<Lanes>(kRedFactor, kRedRound);
  const V blueFactors = pairs<Lanes>(kBlueFactor, kBlueRound);
  const V centre = Lanes::set16(128);
  int i = 0;
  for (; i + Lanes::kSamples <= count; i += Lanes::kSamples) {
    const V db = Lanes::sub16(Lanes::widenBytes(cb + i), centre);
    const V dr = Lanes::sub16(Lanes::widenBytes(cr + i), centre);
    Lanes::store16(red + i, redOrBlue<Lanes>(dr, redFactors));
    Lanes::store16(blue + i, redOrBlue<Lanes>(db, blueFactors));
    Lanes::store16(green + i, Lanes::pack32(greenPairs<Lanes>(Lanes::unpackLow16(db, dr)),
                                            greenPairs<Lanes>(Lanes::unpackHigh16(db, dr))));
  }
  return i;
}

}  // namespace halvex::chroma
