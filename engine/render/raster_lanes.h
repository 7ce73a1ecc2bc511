#pragma once
// Four floats side by side for the rasteriser's set-up and fill, one per
// lane. The operators work lane by lane with the same single-precision
// rounding as the scalar operators, so a lane holds exactly what the scalar
// expression would give. The set-up and the fill keep the three edges of a
// triangle in lanes 0 to 2, and the three terms of a corner (1/z, u/z, v/z)
// likewise.

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace halvex::raster {

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

inline Lanes splat(float v) { return Lanes{v, v, v, v}; }

// Four stored floats, 16-byte aligned, as lanes and back.
using StoredLanes = std::array<float, 4>;
inline Lanes load(const StoredLanes& v) { return std::bit_cast<Lanes>(v); }
inline StoredLanes store(Lanes v) { return std::bit_cast<StoredLanes>(v); }

// Bit i set when lane i of the comparison holds.
inline int laneBits(LaneMask m) {
#if defined(__SSE__)
  return _mm_movemask_ps(std::bit_cast<__m128>(m));
#else
  return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
#endif
}

inline constexpr int kAllLanes = 0xF;

}  // namespace halvex::raster
