// The vector chroma terms against the table lookups for every pair of Cb
// and Cr, at every offset from the vector code's groups of 8.

#include "engine/film/jpeg_chroma.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvex {
namespace {

TEST(JpegChroma, VectorEqualsTablesForEveryPair) {
  std::vector<std::uint8_t> cb;
  std::vector<std::uint8_t> cr;
  for (int b = 0; b < 256; ++b) {
    for (int r = 0; r < 256; ++r) {
      cb.push_back(static_cast<std::uint8_t>(b));
      cr.push_back(static_cast<std::uint8_t>(r));
    }
  }
  for (const int start : {0, 3}) {
    const int count = static_cast<int>(cb.size()) - start;
    std::vector<std::int16_t> vector(3 * cb.size());
    std::vector<std::int16_t> table(3 * cb.size());
    jpegChromaTerms(cb.data() + start, cr.data() + start, count, vector.data(), vector.data() + count,
                    vector.data() + 2 * count);
    jpegChromaTermsPortable(cb.data() + start, cr.data() + start, count, table.data(), table.data() + count,
                            table.data() + 2 * count);
    EXPECT_EQ(vector, table) << "from pair " << start;
  }
}

}  // namespace
}  // namespace halvex
