// The chroma terms: the vector forms of jpeg_chroma_passes.h, the rest of
// a row by the tables.

#include "engine/film/jpeg_chroma.h"

#include "engine/film/jpeg_avx2.h"
#include "engine/film/jpeg_chroma_passes.h"
#include "engine/film/jpeg_sse2_lanes.h"
#include "engine/film/jpeg_tables.h"

namespace halvex {


void jpegChromaTerms(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                     std::int16_t* green, std::int16_t* blue) {
  int i = 0;
  if (hasAvx2()) {
    i = chromaTermsAvx2(cb, cr, count, red, green, blue);
  } else {
#if defined(__SSE2__)
    i = chroma::terms<Sse2Lanes>(cb, cr, count, red, green, blue);
#endif
  }
  jpegChromaTermsPortable(cb + i, cr + i, count - i, red + i, green + i, blue + i);
}

// Kept scalar: without gathers the compiler's vector form of the lookups is
// slower. g++ takes that from the function's attribute, clang (which knows
// no such attribute) from the loop's pragma.
#if !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void jpegChromaTermsPortable(const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                             std::int16_t* green, std::int16_t* blue) {
  const JpegTables& t = jpegTables();
#if defined(__clang__)
#pragma clang loop vectorize(disable)
#endif
  for (int i = 0; i < count; ++i) {
    red[i] = static_cast<std::int16_t>(t.crToR[cr[i]]);
    green[i] = static_cast<std::int16_t>((t.cbToG[cb[i]] + t.crToG[cr[i]]) >> 16);
    blue[i] = static_cast<std::int16_t>(t.cbToB[cb[i]]);
  }
}

}  // namespace halvex
