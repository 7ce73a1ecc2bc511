// Pixels computed by tests/fixtures/jpeg/reference_blocks.py straight from
// the decoder's arithmetic (unbounded integers, plain sums): the decoder must
// give them bit for bit, the hostile case included.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "engine/film/jpeg_decoder.h"
#include "engine/film/jpeg_tables.h"
#include "tests/film/jpeg_test_support.h"
#include "tests/kit/jpeg_writer.h"

namespace halvex {
namespace {

struct ReferenceCase {
  std::string name;
  kit::JpegPicture picture;
  std::vector<std::uint32_t> pixels;
};

std::vector<ReferenceCase> referenceCases() {
  const test::Bytes text = test::jpegFixture("reference_blocks.txt");
  std::istringstream in(std::string(text.begin(), text.end()));
  std::vector<ReferenceCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "case") {
      cases.emplace_back();
      kit::JpegPicture& p = cases.back().picture;
      words >> cases.back().name >> p.width >> p.height;
      p.components.clear();
      p.quantTables = {{}};
    } else if (word == "component") {
      int h = 0;
      int v = 0;
      words >> h >> v;
      kit::JpegPicture& p = cases.back().picture;
      p.components.push_back({std::uint8_t(p.components.size() + 1), std::uint8_t(h), std::uint8_t(v), 0});
      p.blocks.emplace_back();
    } else if (word == "quant") {
      for (std::uint16_t& q : cases.back().picture.quantTables[0]) words >> q;
    } else if (word == "block") {
      std::size_t component = 0;
      kit::JpegBlock block{};
      words >> component;
      for (std::int32_t& z : block) words >> z;
      cases.back().picture.blocks.at(component).push_back(block);
    } else if (word == "pixels") {
      std::uint32_t pixel = 0;
      while (words >> std::hex >> pixel) cases.back().pixels.push_back(pixel);
    }
  }
  return cases;
}

TEST(JpegReference, BlocksDecodeExactly) {
  const std::vector<ReferenceCase> cases = referenceCases();
  ASSERT_EQ(cases.size(), 6u);
  for (ReferenceCase c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == "grey_hostile") {
      // Categories and sizes beyond the example tables.
      c.picture.dc = kit::jpegEveryValue();
      c.picture.ac = kit::jpegEveryValue();
    }
    const test::Bytes file = kit::jpegFile(c.picture);
    JpegDecoder decoder;
    std::vector<std::uint32_t> pixels;
    decoder.decode(file.data(), file.size(), pixels);
    EXPECT_EQ(pixels, c.pixels);
  }
}

// The vector IDCT against the plain one, over blocks from quiet to the
// largest values either sign.
TEST(JpegReference, VectorIdctEqualsPlainIdct) {
  std::mt19937 random(7);
  for (int n = 0; n < 3000; ++n) {
    const int range = n < 1000 ? 64 : n < 2000 ? 2048 : 32768;
    std::uniform_int_distribution<int> value(-range, range - 1);
    alignas(16) std::int16_t coefficients[64];
    for (std::int16_t& c : coefficients) c = static_cast<std::int16_t>(n % 3 == 0 && value(random) % 4 != 0 ? 0 : value(random));
    std::uint8_t vector[8 * 11] = {};
    std::uint8_t plain[8 * 11] = {};
    JpegDecoder::inverseDct(coefficients, vector, 11);
    JpegDecoder::inverseDctPortable(coefficients, plain, 11);
    ASSERT_TRUE(std::equal(std::begin(vector), std::end(vector), std::begin(plain))) << "block " << n;
  }
}

// The IDCT takes the even terms of outputs x and 7 − x as equal and the odd
// ones as opposite; the table built from its formula must have that shape.
TEST(JpegReference, IdctTableIsSymmetric) {
  const auto& t = jpegTables().idct;
  for (int x = 0; x < 8; ++x) {
    for (int u = 0; u < 8; ++u) EXPECT_EQ(t[7 - x][u], u % 2 == 0 ? t[x][u] : -t[x][u]) << x << "," << u;
  }
}

}  // namespace
}  // namespace halvex
