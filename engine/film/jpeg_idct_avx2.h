#pragma once
// The inverse DCT of two blocks at once in the 256-bit registers of AVX2,
// for CPUs that have it (asked once, at the first call of pairsByAvx2).
// Same arithmetic as the other forms, bit for bit.

#include <cstddef>
#include <cstdint>

#include "engine/film/jpeg_idct_factors.h"

namespace halvex::idct {

// Whether this CPU runs inverseDctPairAvx2.
bool pairsByAvx2();

// Only where pairsByAvx2 says so; factors are factors().
void inverseDctPairAvx2(const Factors& factors, const std::int16_t* first, std::uint8_t* firstOut,
                        std::size_t firstStride, const std::int16_t* second, std::uint8_t* secondOut,
                        std::size_t secondStride);

}  // namespace halvex::idct
