// Each vector form of the chroma terms against the table lookups for every
// pair of Cb and Cr, at every offset from the vector code's groups.

#include "engine/film/jpeg_chroma.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/film/jpeg_avx2.h"
#include "engine/film/jpeg_chroma_passes.h"
#include "engine/film/jpeg_sse2_lanes.h"

namespace halvex {
namespace {

using Terms = std::function<void(const std::uint8_t*, const std::uint8_t*, int, std::int16_t*, std::int16_t*,
                                 std::int16_t*)>;

// The vector part of a form, the pairs it leaves by the tables.
Terms withTail(int (*vector)(const std::uint8_t*, const std::uint8_t*, int, std::int16_t*, std::int16_t*,
                             std::int16_t*)) {
  return [vector](const std::uint8_t* cb, const std::uint8_t* cr, int count, std::int16_t* red,
                  std::int16_t* green, std::int16_t* blue) {
    const int i = vector(cb, cr, count, red, green, blue);
    jpegChromaTermsPortable(cb + i, cr + i, count - i, red + i, green + i, blue + i);
  };
}

TEST(JpegChroma, VectorEqualsTablesForEveryPair) {
  std::vector<std::uint8_t> cb;
  std::vector<std::uint8_t> cr;
  for (int b = 0; b < 256; ++b) {
    for (int r = 0; r < 256; ++r) {
      cb.push_back(static_cast<std::uint8_t>(b));
      cr.push_back(static_cast<std::uint8_t>(r));
    }
  }
  std::vector<std::pair<std::string, Terms>> forms{{"chosen", jpegChromaTerms}};
#if defined(__SSE2__)
  forms.emplace_back("SSE2", withTail(chroma::terms<Sse2Lanes>));
#endif
  if (hasAvx2()) forms.emplace_back("AVX2", withTail(chromaTermsAvx2));
  for (const auto& [name, terms] : forms) {
    for (const int start : {0, 3, 11}) {
      const int count = static_cast<int>(cb.size()) - start;
      std::vector<std::int16_t> vector(3 * cb.size());
      std::vector<std::int16_t> table(3 * cb.size());
      terms(cb.data() + start, cr.data() + start, count, vector.data(), vector.data() + count,
            vector.data() + 2 * count);
      jpegChromaTermsPortable(cb.data() + start, cr.data() + start, count, table.data(), table.data() + count,
                              table.data() + 2 * count);
      EXPECT_EQ(vector, table) << name << " from pair " << start;
    }
  }
}

}  // namespace
}  // namespace halvex
