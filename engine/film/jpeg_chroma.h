#pragma once
// The chroma terms of the JPEG decoder's colour conversion, worked out once
// per chroma sample: red = Cr→R, blue = Cb→B and green = (Cb→G + Cr→G) >> 16
// from the colour tables of jpeg_tables.h. The vector code computes them in
// fixed point with factors chosen so that every one of the 256 values of red
// and blue and the 65,536 of green equals the tables' (jpeg_chroma_test
// checks them all).

#include <cstdint>

namespace halvex {

// The terms of count sample pairs (cb[i], cr[i]).
void jpegChromaTerms(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                     std::int16_t* green, std::int16_t* blue);
// The same by table lookups, one pair at a time.
void jpegChromaTermsPortable(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                             std::int16_t* green, std::int16_t* blue);

}  // namespace halvex
