#pragma once
// The JPEG decoder's AVX2 code, for CPUs that have it (hasAvx2 of
// common/cpu_features.h): the inverse DCT of two blocks at once and the
// chroma terms sixteen at a time. Same arithmetic as the other forms, bit
// for bit.

#include <cstddef>
#include <cstdint>

#include "common/cpu_features.h"
#include "engine/film/jpeg_idct_factors.h"

namespace halvex {

// The chroma terms (jpeg_chroma.h) of the pairs in whole groups of 16;
// returns how many pairs it took. Only where hasAvx2 says so.
int chromaTermsAvx2(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                    std::int16_t* green, std::int16_t* blue);

}  // namespace halvex

namespace halvex::idct {

// Only where hasAvx2 says so; factors are factors().
void inverseDctPairAvx2(const Factors& factors, const std::int16_t* first, std::uint8_t* firstOut,
                        std::size_t firstStride, const std::int16_t* second, std::uint8_t* secondOut,
                        std::size_t secondStride);

}  // namespace halvex::idct
