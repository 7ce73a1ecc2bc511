/*
 * Tests for RAW images, files made of a head of words, a 768-byte palette and width × height pixel
 * bytes. parseRaw checks the file size against the head, the image size limits, and how the pixel
 * byte count agrees with width and height. parseRawHead, makeRawImage and copyPalette handle the
 * parts separately, and each failure is matched to its exact message.
 */
#include "engine/formats/raw_image.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/kit/messages.h"
#include "tests/kit/raw_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

RawImage parseRawFile(const Bytes& file) { return parseRaw(file.data(), file.size()); }

// A patterned image with distinct palette colours, so that any misplaced byte changes the result.
kit::RawPicture picture(std::uint32_t width, std::uint32_t height) {
  return kit::rawPicture(width, height, kit::patternPixels(width, height), kit::distinctPalette());
}

TEST(Raw, ReadsHeadPaletteAndPixels) {
  const kit::RawPicture source = picture(640, 480);
  const Bytes file = kit::rawFile(source);
  // 812 is the 44-byte head plus the 768-byte palette.
  ASSERT_EQ(file.size(), 812u + 640u * 480u);
  const RawImage image = parseRawFile(file);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(std::vector<std::uint32_t>(image.head.words.begin(), image.head.words.end()),
            std::vector<std::uint32_t>(source.head.begin(), source.head.end()));
  EXPECT_TRUE(std::equal(image.palette.rgb.begin(), image.palette.rgb.end(), source.palette.begin()));
  EXPECT_EQ(image.pixels, source.pixels);
  // colour packs entry 2's three bytes as 0xRRGGBB: 2, 15 and 253 give 0x020FFD.
  EXPECT_EQ(image.palette.colour(2), 0x020FFDu);  // (2, 15, 253)
}

TEST(Raw, SidesFromOneTo4096) {
  // 1 and 4096 are the accepted extremes on each side; 0 and 4097 are rejected in the error cases.
  for (const auto& [w, h] : {std::pair{1u, 1u}, {4096u, 1u}, {1u, 4096u}}) {
    const RawImage image = parseRawFile(kit::rawFile(picture(w, h)));
    EXPECT_EQ(image.width, static_cast<int>(w));
    EXPECT_EQ(image.height, static_cast<int>(h));
    EXPECT_EQ(image.pixels.size(), std::size_t{w} * h);
  }
}

TEST(Raw, Errors) {
  auto edited = [](std::uint32_t w, std::uint32_t h, auto edit) {
    kit::RawPicture p = picture(w, h);
    edit(p);
    return kit::rawFile(p);
  };
  Bytes oneMore = kit::rawFile(picture(640, 480));
  oneMore.push_back(0);
  Bytes oneLess = kit::rawFile(picture(640, 480));
  oneLess.pop_back();
  // Sizes set so that the file size itself matches the head's byte count.
  auto withSize = [](std::uint32_t w, std::uint32_t h, std::uint32_t count) {
    kit::RawPicture p = kit::rawPicture(1, 1, {0}, kit::grayPalette());
    // Words 1, 2 and 4 take width, height and pixel count, and word 5 takes the width again, so
    // each case changes only these numbers.
    p.head[1] = w;
    p.head[2] = h;
    p.head[4] = count;
    p.head[5] = w;
    p.pixels.assign(count, 0);
    return kit::rawFile(p);
  };

  const std::pair<Bytes, std::string> cases[] = {
      {Bytes(40, 0), "ByteView::read außerhalb des Bereichs"},
      {oneMore, "RAW: Dateigröße passt nicht"},
      {oneLess, "RAW: Dateigröße passt nicht"},
      {edited(4, 4, [](auto& p) { p.head[4] = 0xFFFFFFFFu; }), "RAW: Dateigröße passt nicht"},
      {withSize(4097, 1, 4097), "RAW: Bildgröße unplausibel"},
      {withSize(1, 4097, 4097), "RAW: Bildgröße unplausibel"},
      {withSize(0, 5, 0), "RAW: Bildgröße unplausibel"},
      {withSize(5, 0, 0), "RAW: Bildgröße unplausibel"},
      {edited(4, 4, [](auto& p) { p.head[5] = 5; }), "RAW: Pixelbytes passen nicht zu Breite mal Höhe"},
      {withSize(4, 4, 17), "RAW: Pixelbytes passen nicht zu Breite mal Höhe"},
  };
  for (const auto& [file, message] : cases) {
    EXPECT_EQ(kit::messageOf([&file = file] { parseRawFile(file); }), message) << message;
  }
}

TEST(Raw, PartsGivenSeparately) {
  const kit::RawPicture p = picture(8, 2);
  const Bytes headBytes = kit::rawHeadBytes(p.head);
  const RawHead head = parseRawHead(headBytes.data(), headBytes.size());
  // The head is parsed on its own, and the palette and pixels are then passed in as separate
  // pointer-and-size pairs.
  const RawImage image = makeRawImage(head, p.palette.data(), 768, p.pixels.data(), p.pixels.size());
  EXPECT_EQ(image.pixels, p.pixels);

  auto failure = [&](std::size_t paletteCount, std::size_t pixelCount) {
    return kit::messageOf([&] { makeRawImage(head, p.palette.data(), paletteCount, p.pixels.data(), pixelCount); });
  };
  // 8 × 2 needs 16 pixel bytes, so 15 are reported as incomplete.
  EXPECT_EQ(failure(768, 15), "RAW: Pixeldaten unvollständig");
  EXPECT_EQ(failure(767, 16), "Palette kürzer als 768 Byte");
  // The pixel checks come first.
  EXPECT_EQ(failure(767, 17), "RAW: Pixeldaten unvollständig");
}

TEST(Raw, CopyPalette) {
  Bytes source(1000);
  // i * 3 is truncated to a byte, which gives each position a varying value.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 3);
  Palette palette;
  // Only the first 768 of the 1000 bytes are taken; one byte fewer throws.
  copyPalette(palette, source.data(), source.size());
  EXPECT_TRUE(std::equal(palette.rgb.begin(), palette.rgb.end(), source.begin()));
  EXPECT_EQ(kit::messageOf([&] { copyPalette(palette, source.data(), 767); }), "Palette kürzer als 768 Byte");
}

}  // namespace
}  // namespace halvex
