#pragma once
// The vector form of the decoder's inverse DCT, written once for any width
// of vector: Lanes supplies the register type V, whose every 128 bits hold
// one block's line of eight 16-bit terms, and the operations below on it
// (each working within 128 bits, as the SSE2 ones do). The SSE2 code runs it
// on one block, the AVX2 code on two blocks side by side; both include this
// header and instantiate it with their own Lanes, the AVX2 one under its
// target, so nothing here may be anything but a template.
//
// The matrix's symmetry T[7 − x][u] = (−1)^u T[x][u] halves the products:
// the even terms of output x and 7 − x are the same, the odd ones differ in
// sign. The even terms of the outputs 0..3 need only four pairs of factors:
// T[x][0] is the same for every x and T[x][4] the same for x = 0, 3 and for
// x = 1, 2, while (T[x][2], T[x][6]) of x = 3 and 2 is the negative of that
// of x = 0 and 1 (jpeg_idct_test checks the table's shape). So with
// A = (T[0][0], T[0][4]) · (in0, in4), B = (T[1][0], T[1][4]) · (in0, in4),
// P = (T[0][2], T[0][6]) · (in2, in6) and Q = (T[1][2], T[1][6]) · (in2, in6)
// the even sums of x = 0..3 are A + P, B + Q, B − Q and A − P: the same
// integers as the full products. The odd terms keep a pair each for
// (in1, in3) and (in5, in7) per output.

#include <cstdint>

#include "engine/film/jpeg_idct_factors.h"

namespace halvex::idct {

// The even sums of outputs 0..3 of four lines, each line as a pair of
// 16-bit terms per 32-bit lane: p04 interleaves terms 0 and 4, p26 terms 2
// and 6. The rounding term is added.
template <typename Lanes, int kShift>
inline void evenSums(const Factors& f, typename Lanes::V p04, typename Lanes::V p26, typename Lanes::V even[4]) {
  using V = typename Lanes::V;
  const V round = Lanes::set32(1 << (kShift - 1));
  const V a = Lanes::add32(Lanes::madd(p04, Lanes::factor(f.even[0])), round);
  const V b = Lanes::add32(Lanes::madd(p04, Lanes::factor(f.even[1])), round);
  const V p = Lanes::madd(p26, Lanes::factor(f.even[2]));
  const V q = Lanes::madd(p26, Lanes::factor(f.even[3]));
  even[0] = Lanes::add32(a, p);
  even[1] = Lanes::add32(b, q);
  even[2] = Lanes::sub32(b, q);
  even[3] = Lanes::sub32(a, p);
}

// The odd sum of output x of four lines: p13 interleaves terms 1 and 3, p57
// terms 5 and 7 (left out with kLow).
template <typename Lanes, bool kLow>
inline typename Lanes::V oddSum(const Factors& f, int x, typename Lanes::V p13, typename Lanes::V p57) {
  const typename Lanes::V odd = Lanes::madd(p13, Lanes::factor(f.odd13[x]));
  if constexpr (kLow) return odd;
  return Lanes::add32(odd, Lanes::madd(p57, Lanes::factor(f.odd57[x])));
}

// One pass over eight lines at once: in[u] holds term u of every line (one
// line per 16-bit lane); out[x] gets (sum + round) >> shift of every line,
// limited to 16 bits. With kLow the terms 4..7 are zero (in[4..7] are not
// read). Lines 0..3 and 4..7 are summed as pairs of terms per 32-bit lane,
// each output of both made and packed before the next, which keeps the
// registers few.
template <typename Lanes, int kShift, bool kLow>
inline void pass(const Factors& f, const typename Lanes::V in[8], typename Lanes::V out[8]) {
  using V = typename Lanes::V;
  const V zero = Lanes::zero();
  const V in4 = kLow ? zero : in[4];
  const V in5 = kLow ? zero : in[5];
  const V in6 = kLow ? zero : in[6];
  const V in7 = kLow ? zero : in[7];
  V evenLow[4];
  V evenHigh[4];
  evenSums<Lanes, kShift>(f, Lanes::unpackLow16(in[0], in4), Lanes::unpackLow16(in[2], in6), evenLow);
  evenSums<Lanes, kShift>(f, Lanes::unpackHigh16(in[0], in4), Lanes::unpackHigh16(in[2], in6), evenHigh);
  const V p13Low = Lanes::unpackLow16(in[1], in[3]);
  const V p13High = Lanes::unpackHigh16(in[1], in[3]);
  const V p57Low = Lanes::unpackLow16(in5, in7);
  const V p57High = Lanes::unpackHigh16(in5, in7);
  for (int x = 0; x < 4; ++x) {
    const V oddLow = oddSum<Lanes, kLow>(f, x, p13Low, p57Low);
    const V oddHigh = oddSum<Lanes, kLow>(f, x, p13High, p57High);
    out[x] = Lanes::pack32(Lanes::template shiftRight32<kShift>(Lanes::add32(evenLow[x], oddLow)),
                           Lanes::template shiftRight32<kShift>(Lanes::add32(evenHigh[x], oddHigh)));
    out[7 - x] = Lanes::pack32(Lanes::template shiftRight32<kShift>(Lanes::sub32(evenLow[x], oddLow)),
                               Lanes::template shiftRight32<kShift>(Lanes::sub32(evenHigh[x], oddHigh)));
  }
}

template <typename Lanes>
inline void transpose(const typename Lanes::V r[8], typename Lanes::V t[8]) {
  using V = typename Lanes::V;
  V a[8];
  for (int i = 0; i < 4; ++i) {
    a[2 * i] = Lanes::unpackLow16(r[2 * i], r[2 * i + 1]);
    a[2 * i + 1] = Lanes::unpackHigh16(r[2 * i], r[2 * i + 1]);
  }
  V b[8];
  for (int i = 0; i < 2; ++i) {
    b[4 * i] = Lanes::unpackLow32(a[4 * i], a[4 * i + 2]);
    b[4 * i + 1] = Lanes::unpackHigh32(a[4 * i], a[4 * i + 2]);
    b[4 * i + 2] = Lanes::unpackLow32(a[4 * i + 1], a[4 * i + 3]);
    b[4 * i + 3] = Lanes::unpackHigh32(a[4 * i + 1], a[4 * i + 3]);
  }
  for (int i = 0; i < 4; ++i) {
    t[2 * i] = Lanes::unpackLow64(b[i], b[i + 4]);
    t[2 * i + 1] = Lanes::unpackHigh64(b[i], b[i + 4]);
  }
}

// The whole IDCT of the blocks whose rows of terms are rows[v] (term row v
// of every block); rows[y] then holds their sample rows y, 128 added and
// each sample's 16 bits still to be packed to 8. Rows of terms or columns
// that are zero in every block are left out of the sums: their products are
// zeros, and so are the column results of zero columns.
template <typename Lanes>
inline void samples(const Factors& f, typename Lanes::V rows[8]) {
  using V = typename Lanes::V;
  const V lowerRows = Lanes::bitOr(Lanes::bitOr(rows[4], rows[5]), Lanes::bitOr(rows[6], rows[7]));
  const V everyRow =
      Lanes::bitOr(lowerRows, Lanes::bitOr(Lanes::bitOr(rows[0], rows[1]), Lanes::bitOr(rows[2], rows[3])));
  V columns[8];
  if (Lanes::allZero(lowerRows)) {
    pass<Lanes, 11, true>(f, rows, columns);  // columns[y]: lane u
  } else {
    pass<Lanes, 11, false>(f, rows, columns);
  }
  V terms[8];
  transpose<Lanes>(columns, terms);  // terms[u]: lane y
  V out[8];
  if (Lanes::upperHalvesZero(everyRow)) {
    pass<Lanes, 15, true>(f, terms, out);  // out[x]: lane y
  } else {
    pass<Lanes, 15, false>(f, terms, out);
  }
  transpose<Lanes>(out, rows);
  const V bias = Lanes::set16(128);
  for (int y = 0; y < 8; ++y) rows[y] = Lanes::addSaturated16(rows[y], bias);
}

}  // namespace halvex::idct
