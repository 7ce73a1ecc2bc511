// Decoding real pictures: fixtures made by libjpeg-turbo's cjpeg, compared
// with its djpeg, and the cases around sampling, tables and restarts.

#include "engine/film/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/film/jpeg_test_support.h"
#include "tests/kit/jpeg_writer.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

using test::Bytes;
using test::jpegFixture;
using test::Pixels;
using test::decoded;

Pixels decoded(JpegDecoder& decoder, const Bytes& file) {
  Pixels out;
  decoder.decode(file.data(), file.size(), out);
  return out;
}

struct Fixture {
  const char* jpeg;
  const char* djpeg;
  std::vector<std::pair<int, int>> factors;  // H, V per component as decoded
};

const Fixture kFixtures[] = {
    {"grey_17x9.jpg", "grey_17x9.pgm", {{1, 1}}},
    {"c444_17x9.jpg", "c444_17x9.ppm", {{1, 1}, {1, 1}, {1, 1}}},
    {"c422_17x9.jpg", "c422_17x9.ppm", {{2, 1}, {1, 1}, {1, 1}}},
    {"c420_17x9.jpg", "c420_17x9.ppm", {{2, 2}, {1, 1}, {1, 1}}},
    {"c420_64x48.jpg", "c420_64x48.ppm", {{2, 2}, {1, 1}, {1, 1}}},
    {"restart_64x48.jpg", "restart_64x48.ppm", {{2, 2}, {1, 1}, {1, 1}}},
    {"q1_64x48.jpg", "q1_64x48.ppm", {{2, 1}, {1, 1}, {1, 1}}},          // 16-bit tables, SOF1
    {"scans_64x48.jpg", "scans_64x48.ppm", {{2, 2}, {1, 1}, {1, 1}}},    // one scan per component
};

// djpeg's integer IDCT rounds differently: a sample may differ by one. Blue
// takes 1.772 times the Cb difference on top of the luma's, so a channel may
// be 3 apart; grey stays within 1.
constexpr int kDjpegTolerance = 3;

// One decoder for all of them, as a film uses it: nothing of one picture
// may spoil the next.
TEST(JpegDecoder, FixturesMatchDjpeg) {
  JpegDecoder decoder;
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.jpeg);
    const test::PnmPicture expected = test::readPnm(f.djpeg);
    const Pixels pixels = decoded(decoder, jpegFixture(f.jpeg));
    EXPECT_EQ(decoder.width(), expected.width);
    EXPECT_EQ(decoder.height(), expected.height);
    ASSERT_EQ(decoder.componentCount(), int(f.factors.size()));
    for (int c = 0; c < decoder.componentCount(); ++c) {
      EXPECT_EQ(std::pair(decoder.component(c).h, decoder.component(c).v), f.factors[c]) << "component " << c;
    }
    EXPECT_LE(test::largestChannelDifference(pixels, expected.pixels), f.factors.size() == 1 ? 1 : kDjpegTolerance);
  }
}

TEST(JpegDecoder, GreyWithLargeSamplingFactorsDecodesAsOneByOne) {
  const Bytes plain = jpegFixture("grey_17x9.jpg");
  const std::size_t sof = kit::jpegMarkerOffset(plain, 0xC0);
  const Bytes twoByTwo = test::patched(plain, sof + 11, {0x22});
  JpegDecoder decoder;
  EXPECT_EQ(decoded(decoder, twoByTwo), decoded(plain));
  EXPECT_EQ(decoder.component(0).h, 1);
  EXPECT_EQ(decoder.component(0).v, 1);
}

// Flat luma and a chroma pattern that changes from each sample to the next:
// every chroma sample must colour exactly a cell of 2 × 2 or 2 × 1 pixels.
TEST(JpegDecoder, ChromaSampleCoversItsCell) {
  for (const auto& [h, v] : {std::pair{2, 2}, std::pair{2, 1}}) {
    SCOPED_TRACE(testing::Message() << "luma " << h << "x" << v);
    kit::JpegPicture p;
    p.width = static_cast<std::uint16_t>(8 * h);
    p.height = static_cast<std::uint16_t>(8 * v);
    p.components = {{1, std::uint8_t(h), std::uint8_t(v), 0}, {2, 1, 1, 0}, {3, 1, 1, 0}};
    p.quantTables = {{}};
    p.quantTables[0].fill(8);
    kit::JpegBlock flat{};
    kit::JpegBlock pattern{};
    pattern[1] = 20;  // the highest horizontal and vertical frequencies
    pattern[2] = -15;
    pattern[27] = 12;
    pattern[28] = 9;
    p.blocks = {std::vector<kit::JpegBlock>(std::size_t(h * v), flat), {pattern}, {pattern}};
    const Pixels pixels = decoded(kit::jpegFile(p));
    int changes = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const std::uint32_t cell = pixels[std::size_t((y / v) * v * p.width + (x / h) * h)];
        ASSERT_EQ(pixels[std::size_t(y * p.width + x)], cell) << x << "," << y;
        if (x >= h && cell != pixels[std::size_t((y / v) * v * p.width + (x / h - 1) * h)]) ++changes;
      }
    }
    EXPECT_GT(changes, 0);
  }
}

TEST(JpegDecoder, TablesCarryOverToTheNextPicture) {
  const Bytes full = jpegFixture("c420_64x48.jpg");
  const Bytes withoutHuffman = kit::jpegWithoutSegments(full, 0xC4);
  const Bytes withoutQuant = kit::jpegWithoutSegments(full, 0xDB);
  const Bytes bare = kit::jpegWithoutSegments(withoutHuffman, 0xDB);

  JpegDecoder decoder;
  const Pixels first = decoded(decoder, full);
  EXPECT_EQ(decoded(decoder, bare), first);

  EXPECT_EQ(kit::messageOf([&] { decoded(withoutHuffman); }), "JPEG: Huffman-Tabelle fehlt");
  EXPECT_EQ(kit::messageOf([&] { decoded(withoutQuant); }), "JPEG: Quantisierungstabelle fehlt");
}

// A picture keeps nothing of the one before: a table of the same counts
// with other values is built anew, and a component that no scan names has
// zero samples (as it has in a fresh decoder), not the last picture's.
TEST(JpegDecoder, NextPictureBuildsItsOwnTablesAndPlanes) {
  kit::JpegPicture picture;
  picture.width = 16;
  picture.height = 8;
  picture.quantTables = {{}};
  picture.quantTables[0].fill(4);
  kit::JpegBlock block{};
  block[0] = 40;
  block[1] = 1;  // run/size 0x01 and 0x02, the two codes of 2 bits
  block[2] = -3;
  picture.blocks = {{block, block}};
  kit::JpegPicture swapped = picture;
  std::swap(swapped.ac.values[0], swapped.ac.values[1]);

  const Bytes scans = jpegFixture("scans_64x48.jpg");  // one scan per component
  Bytes withoutCr(scans.begin(), scans.begin() + std::ptrdiff_t(kit::jpegMarkerOffset(scans, 0xDA, 2)));
  withoutCr.insert(withoutCr.end(), {0xFF, 0xD9});

  for (const Bytes& file : {kit::jpegFile(swapped), withoutCr}) {
    JpegDecoder decoder;
    decoded(decoder, kit::jpegFile(picture));
    decoded(decoder, scans);
    EXPECT_EQ(decoded(decoder, file), decoded(file));
  }
}

TEST(JpegDecoder, RestartIntervalEndsWithItsPicture) {
  JpegDecoder decoder;
  const Pixels withRestarts = decoded(decoder, jpegFixture("restart_64x48.jpg"));
  const Pixels without = decoded(decoder, jpegFixture("c420_64x48.jpg"));
  EXPECT_LE(test::largestChannelDifference(without, test::readPnm("c420_64x48.ppm").pixels), kDjpegTolerance);
  EXPECT_EQ(withRestarts.size(), without.size());
}

TEST(JpegDecoder, FillBytesAndMissingEoiAreAccepted) {
  const Bytes plain = jpegFixture("c420_17x9.jpg");
  const Pixels expected = decoded(plain);
  const Bytes filled = test::inserted(plain, kit::jpegMarkerOffset(plain, 0xC0), {0xFF, 0xFF, 0xFF});
  const Bytes beforeEoi = test::inserted(plain, plain.size() - 2, {0xFF});
  const Bytes noEoi(plain.begin(), plain.end() - 2);
  const Bytes noEoiShort(plain.begin(), plain.end() - 1);  // a lone 0xFF at the end
  for (const Bytes& file : {filled, beforeEoi, noEoi, noEoiShort}) EXPECT_EQ(decoded(file), expected);
}

// A picture of one value everywhere: DC alone, exact for every value.
TEST(JpegDecoder, FlatGreyIsExact) {
  for (const int value : {0, 1, 37, 127, 128, 200, 254, 255}) {
    kit::JpegPicture p;
    p.width = 20;
    p.height = 12;
    p.quantTables = {{}};
    p.quantTables[0].fill(1);
    kit::JpegBlock block{};
    block[0] = 8 * (value - 128);
    p.blocks = {std::vector<kit::JpegBlock>(6, block)};
    EXPECT_EQ(decoded(kit::jpegFile(p)), Pixels(240, value * 0x010101u)) << value;
  }
}

}  // namespace
}  // namespace halvex
