#pragma once
// The factors of the vector forms of the inverse DCT (jpeg_idct_passes.h),
// apart from the passes so that the AVX2 form can include them before
// KORVEL_AVX2_BEGIN: the function is compiled once, for every CPU.

#include <cstdint>

namespace halvex::idct {

// The matrix as pairs of 16-bit factors for a multiply-add of pairs, each
// pair four times.
struct Factors {
  alignas(16) std::int16_t even[4][8];   // A, B, P, Q
  alignas(16) std::int16_t odd13[4][8];  // (T[x][1], T[x][3])
  alignas(16) std::int16_t odd57[4][8];  // (T[x][5], T[x][7])
};

// Built once from jpeg_tables.h (jpeg_idct.cpp).
const Factors& factors();

}  // namespace halvex::idct
