/*
 * Tests the raw picture writer and the PAK writer byte by byte. A raw file is a 44-byte head of
 * eleven little-endian words, then a 768-byte palette, then the pixels. The palette and pixel
 * generators are checked for determinism and their stated properties. PAK sections are
 * length-prefixed, and a sample room's seven sections are checked in order before the whole is
 * RNC-packed.
 */
#include "tests/kit/pak_writer.h"
#include "tests/kit/raw_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/kit/crc16.h"
#include "tests/kit_tests/rnc_bits.h"

namespace {

// Copies bytes [offset, offset + size) without bounds checks, so callers must stay inside the
// vector.
std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
          bytes.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

TEST(RawWriterTest, FileLayoutByteByByte) {
  const kit::RawPicture picture = kit::rawPicture(3, 2, {1, 2, 3, 4, 5, 6}, kit::grayPalette());
  const std::vector<std::uint8_t> file = kit::rawFile(picture);
  // 812 is the 44 head bytes plus 768 palette bytes, and the 3 × 2 pixels follow.
  ASSERT_EQ(file.size(), 812u + 6);
  EXPECT_EQ(slice(file, 0, 24), (std::vector<std::uint8_t>{
                                    0x00, 0x00, 0xDE, 0xC0,  // word 0: kept marker
                                    0x03, 0x00, 0x00, 0x00,  // word 1: width
                                    0x02, 0x00, 0x00, 0x00,  // word 2: height
                                    0x03, 0x00, 0xDE, 0xC0,  // word 3: kept marker
                                    0x06, 0x00, 0x00, 0x00,  // word 4: pixel bytes
                                    0x03, 0x00, 0x00, 0x00,  // word 5: stride
                                }));
  // Bytes 40–43 are the last of the eleven head words.
  EXPECT_EQ(slice(file, 40, 4), (std::vector<std::uint8_t>{0x0A, 0x00, 0xDE, 0xC0}));
  // Palette entry i starts at 44 + 3i, and the gray palette stores i in all three components.
  EXPECT_EQ(slice(file, 44 + 3 * 200, 3), (std::vector<std::uint8_t>{200, 200, 200}));
  EXPECT_EQ(slice(file, 812, 6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));

  // rawFile writes the head, palette and pixels exactly as held, so a broken picture yields a file
  // that shows the break.
  kit::RawPicture broken = picture;  // error cases: any word, any part length
  broken.head[5] = 4;
  broken.palette.resize(767);
  broken.pixels.push_back(7);
  const std::vector<std::uint8_t> brokenFile = kit::rawFile(broken);
  // 44 head bytes, plus the 767 palette bytes as cut, plus the 7 pixels including the extra one.
  EXPECT_EQ(brokenFile.size(), 44u + 767 + 7);
  // Byte 20 is the low byte of head word 5, which was changed to 4.
  EXPECT_EQ(brokenFile[20], 4);
}

TEST(RawWriterTest, Palettes) {
  const std::vector<std::uint8_t> distinct = kit::distinctPalette();
  ASSERT_EQ(distinct.size(), 768u);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint8_t r = distinct[3 * i], g = distinct[3 * i + 1], b = distinct[3 * i + 2];
    // No entry may be gray or have two equal components, and the set below must end with 256
    // colours, so all entries differ.
    EXPECT_TRUE(r != g && g != b && r != b) << i;
    colours.insert((r << 16) | (g << 8) | b);
  }
  EXPECT_EQ(colours.size(), 256u);
  EXPECT_EQ(slice(distinct, 3 * 2, 3), (std::vector<std::uint8_t>{2, 15, 253}));

  // The given colours fill the first entries in order, and the rest of the 768 bytes are zero.
  const std::vector<std::uint8_t> chosen = kit::paletteOf({{10, 20, 30}, {40, 50, 60}});
  ASSERT_EQ(chosen.size(), 768u);
  EXPECT_EQ(slice(chosen, 0, 7), (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60, 0}));
}

TEST(RawWriterTest, RoomLikePixelsAreDeterministicRunsWithNoise) {
  const std::vector<std::uint8_t> pixels = kit::roomLikePixels(640, 480, 5);
  ASSERT_EQ(pixels.size(), 640u * 480);
  // The same seed must give the same pixels, and another seed must give different ones.
  EXPECT_EQ(pixels, kit::roomLikePixels(640, 480, 5));
  EXPECT_NE(pixels, kit::roomLikePixels(640, 480, 6));
  std::size_t sameAsLeft = 0;
  std::set<std::uint8_t> values(pixels.begin(), pixels.end());
  for (std::size_t i = 1; i < pixels.size(); ++i) sameAsLeft += pixels[i] == pixels[i - 1];
  // More than 80% of pixels equal their left neighbour, yet more than 200 values occur.
  EXPECT_GT(sameAsLeft, pixels.size() * 8 / 10);  // long runs
  EXPECT_GT(values.size(), 200u);                 // but many colours
  EXPECT_EQ(kit::patternPixels(4, 2), (std::vector<std::uint8_t>{0, 1, 2, 3, 3, 4, 5, 6}));
}

TEST(PakWriterTest, SectionsAreLengthPrefixed) {
  const std::vector<std::vector<std::uint8_t>> sections = {{'a', 'b'}, {}, {'c'}};
  // Each section is a 4-byte little-endian length followed by its bytes, so an empty section is
  // four zero bytes.
  EXPECT_EQ(kit::pakSections(sections),
            (std::vector<std::uint8_t>{2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 1, 0, 0, 0, 'c'}));
  // The override for section 2 replaces only its length field (0x01020304, written 4 3 2 1) and
  // leaves its byte unchanged.
  EXPECT_EQ(kit::pakSections(sections, {{2, 0x01020304}}),
            (std::vector<std::uint8_t>{2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 4, 3, 2, 1, 'c'}));
  const std::vector<std::vector<std::uint8_t>> sized = kit::sectionsOfSizes({3, 0, 2});
  EXPECT_EQ(sized, (std::vector<std::vector<std::uint8_t>>{{0, 1, 2}, {}, {74, 75}}));
}

TEST(PakWriterTest, RoomFileHoldsSevenSectionsInOrder) {
  const kit::PakRoomParts room = kit::samplePakRoom(16, 8, 3);
  const std::vector<std::uint8_t> unpacked = kit::pakUnpacked(room);
  const std::vector<std::vector<std::uint8_t>> expected = {
      kit::rawHeadBytes(kit::rawHead(16, 8)), kit::distinctPalette(), kit::roomLikePixels(16, 8, 3),
      room.occlusion, room.geometry, room.camera, room.colourCube};
  // 44 head bytes, 768 palette bytes and 16 × 8 = 128 pixels, then the four room parts in the
  // sizes samplePakRoom(16, 8, 3) gives them.
  const std::size_t sizes[] = {44, 768, 128, 40, 96, 24, 512};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_LE(offset + 4, unpacked.size());
    // The top byte is widened to uint32 first, so shifting it by 24 cannot overflow a signed int.
    const std::uint32_t length = unpacked[offset] | (unpacked[offset + 1] << 8) | (unpacked[offset + 2] << 16) |
                                 (std::uint32_t{unpacked[offset + 3]} << 24);
    EXPECT_EQ(length, sizes[i]) << i;
    ASSERT_LE(offset + 4 + length, unpacked.size());
    EXPECT_EQ(slice(unpacked, offset + 4, length), expected[i]) << i;
    offset += 4 + length;
  }
  // Ending exactly at the size means nothing follows the seventh section.
  EXPECT_EQ(offset, unpacked.size());

  const std::vector<std::uint8_t> file = kit::pakFile(room);
  const kit_tests::RncHeadFields head = kit_tests::rncHeadOf(file);
  EXPECT_EQ(head.unpackedSize, unpacked.size());
  EXPECT_EQ(head.unpackedCrc, kit::crc16Arc(unpacked));
  // The PAK file is the unpacked sections packed by rncPack with default options, so its head
  // carries their size and CRC.
  EXPECT_EQ(file, kit::rncPack(unpacked));
}

}  // namespace
