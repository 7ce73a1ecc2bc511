/*
 * Tests Surface: sizes must be positive and a new surface starts with every pixel 0. Rectangle
 * fills and indexed blits are clipped on each side, and blits can be masked. BMP output is 24-bit
 * and stored bottom-up, with each row padded to four bytes. Write errors reach the caller with the
 * failing path.
 */
#include "engine/render/surface.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/files.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

// Reads a little-endian 32-bit value, as the BMP header stores it. The top byte is widened first
// so the shift by 24 stays unsigned.
std::uint32_t u32At(const ByteBuffer& b, std::size_t o) {
  return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (std::uint32_t{b[o + 3]} << 24);
}

TEST(Surface, SizeMustBePositive) {
  // Both zero and negative sizes are rejected, for either side.
  for (const auto& size : {std::pair{0, 1}, {1, 0}, {-3, 5}, {5, -1}}) {
    EXPECT_EQ(kit::messageOf<std::invalid_argument>([&] { Surface(size.first, size.second); }),
              "Surface: Größe muss positiv sein");
  }
  const Surface s(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixel(x, y), 0u);
}

// The rectangle's pixels as 0/1 rows, to compare whole pictures at once.
std::vector<std::string> picture(const Surface& s, std::uint32_t colour) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string line;
    for (int x = 0; x < s.width(); ++x) line += s.pixel(x, y) == colour ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

TEST(Surface, FillRectClipsOnEverySide) {
  struct Case {
    int x, y, w, h;
    std::vector<std::string> expected;
  };
  // Cases: a zero width fills nothing, and x = 6 starts just past the right edge. In the last two
  // cases the far edge sits near the int limits. −1000000 + 2147483647 still covers the whole
  // surface. −2147483647 + 2147483647 ends at 0, which is exclusive, so nothing is filled.
  const Case cases[] = {
      {-5, -5, 7, 7, {"##....", "##....", "......", "......"}},
      {4, 2, 10, 10, {"......", "......", "....##", "....##"}},
      {1, 1, 0, 2, {"......", "......", "......", "......"}},
      {6, 0, 2, 2, {"......", "......", "......", "......"}},
      {-1000000, -1000000, 2147483647, 2147483647, {"######", "######", "######", "######"}},
      {-2147483647, -2147483647, 2147483647, 2147483647, {"......", "......", "......", "......"}},
      {2, 1, 2, 2, {"......", "..##..", "..##..", "......"}},
  };
  for (const Case& c : cases) {
    Surface s(6, 4);
    s.fillRect(c.x, c.y, c.w, c.h, 0xFF8000);
    EXPECT_EQ(picture(s, 0xFF8000), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST(Surface, BlitIndexedClipsAndMasks) {
  Palette palette;
  // Palette entry i sits at rgb[3i] to rgb[3i + 2].
  palette.rgb[3] = 0x11;
  palette.rgb[4] = 0x22;
  palette.rgb[5] = 0x33;  // entry 1
  palette.rgb[6] = 0xAA;  // entry 2: red only
  // Image row 0 is 1 2 1 and image row 1 is 2 1 2.
  const std::uint8_t pixels[] = {1, 2, 1, 2, 1, 2};  // 3 × 2
  const std::uint8_t mask[] = {1, 0, 9, 0, 1, 0};
  const IndexedImage image{3, 2, pixels};

  Surface s(4, 3);
  s.clear(0x0000FF);
  s.blitIndexed(image, palette, 2, 2);  // half off the right and bottom edges
  // At (2, 2) only image row 0, columns 0 and 1, lands on the surface.
  EXPECT_EQ(s.pixel(2, 2), 0x112233u);
  EXPECT_EQ(s.pixel(3, 2), 0xAA0000u);
  EXPECT_EQ(s.pixel(1, 2), 0x0000FFu);

  s.clear(0x0000FF);
  s.blitIndexed(image, palette, -3, 0);  // wholly left
  s.blitIndexed(image, palette, 0, 3);   // wholly below
  // Both blits clip away completely, so the background is untouched.
  EXPECT_EQ(picture(s, 0x0000FF), (std::vector<std::string>{"####", "####", "####"}));

  // At (−1, 1) image column 0 is clipped. Any nonzero mask byte draws, so 9 acts like 1.
  s.blitIndexed(image, palette, -1, 1, mask);  // mask keeps what was there
  EXPECT_EQ(s.pixel(0, 1), 0x0000FFu);        // image (1,0): mask 0
  EXPECT_EQ(s.pixel(1, 1), 0x112233u);        // image (2,0): mask 9
  EXPECT_EQ(s.pixel(0, 2), 0x112233u);        // image (1,1): mask 1
  EXPECT_EQ(s.pixel(1, 2), 0x0000FFu);        // image (2,1): mask 0
}

TEST(Surface, BmpLayout) {
  kit::TempFolder folder;
  Surface one(1, 1);
  one.clear(0x123456);
  one.saveBmp(folder.file("eins.bmp"));
  const ByteBuffer file = readFile(folder.file("eins.bmp"));
  // Fields: 58 is the file size, 54 header bytes plus one 3-byte row padded to 4. Then come pixel
  // offset 54, info size 40, width 1, height 1, one plane, 24 bits, no compression and image size
  // 4.
  ByteBuffer expected = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                         1,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0};
  expected.resize(54, 0);  // resolution and colour counts
  // The pixel is stored blue, green, red, followed by one padding byte.
  expected.insert(expected.end(), {0x56, 0x34, 0x12, 0});
  EXPECT_EQ(file, expected);

  Surface frame(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame.row(y)[x] = static_cast<std::uint32_t>(x * 7919 + y * 104729) & 0xFFFFFF;
  frame.saveBmp(folder.file("bild.bmp"));
  const ByteBuffer big = readFile(folder.file("bild.bmp"));
  // 640 × 3 = 1920 bytes is already a multiple of 4, so the rows carry no padding.
  EXPECT_EQ(big.size(), 54u + 1920u * 480u);
  // Offset 34 holds the image-size field.
  EXPECT_EQ(u32At(big, 34), 1920u * 480u);
  const kit::BmpPicture back = kit::readBmp(big);
  ASSERT_EQ(back.pixels.size(), 640u * 480u);
  EXPECT_TRUE(std::equal(back.pixels.begin(), back.pixels.end(), frame.pixels()));

  Surface odd(3, 2);  // row size 12 with 3 padding bytes
  odd.fillRect(0, 0, 3, 1, 0xABCDEF);
  odd.saveBmp(folder.file("ungerade.bmp"));
  const ByteBuffer oddFile = readFile(folder.file("ungerade.bmp"));
  EXPECT_EQ(oddFile.size(), 54u + 24u);
  // Rows are stored bottom-up, so y = 0 comes second. Its three pixels take bytes 0 to 8, and byte
  // 9 is the first padding byte.
  EXPECT_EQ(oddFile[54 + 12 + 9], 0);  // padding of the top row, stored second
  // Blue comes first: 0xEF.
  EXPECT_EQ(oddFile[54 + 12], 0xEF);
}

TEST(Surface, BmpWriteErrorsPassThrough) {
  kit::TempFolder folder;
  // The path runs through a plain file, so the BMP cannot be created.
  const std::string path = folder.write("datei", "x") + "/bild.bmp";
  EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { Surface(2, 2).saveBmp(path); }),
            "Datei nicht schreibbar: " + path);
}

}  // namespace
}  // namespace halvex
