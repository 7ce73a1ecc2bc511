/*
 * Checks the SPR reader in two stages: parseSprIndex turns a whole file into an index of head
 * words, an image table and timelines, and decodeSprImage turns one indexed image into pixel and
 * mask bytes. Each file is built by the test kit's writer from a description, so a case changes
 * one field of that description and expects the reader's exact error message, with an empty
 * message meaning no exception. Three image kinds appear: kind 0 stores run rows, kind 1 a mask
 * followed by pixels, and kind 2 raw pixels. Images point into the file's bytes, so those bytes
 * must outlive the index and images.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/formats/spr_index.h"
#include "engine/formats/sprite_image.h"
#include "tests/kit/byte_writer.h"
#include "tests/kit/messages.h"
#include "tests/kit/spr_file.h"

namespace halvex {
namespace {

// 4 × 3 with transparent pixels, offsets (−2, 5).
kit::SprPicture samplePicture() {
  // −1 marks a transparent pixel; the opaque ones use the index range's ends (0 and 255) as well
  // as middle values, so every decoder must carry them through unchanged.
  return kit::SprPicture{4, 3, -2, 5, {7, -1, -1, 200, -1, -1, -1, -1, 0, 1, 2, 255}};
}

// Builds a two-image file of the given kind whose head words, timeline word and one timeline hold
// distinct values, so a field read from the wrong offset shows up as a wrong number. The 1 × 1
// second image is the last block, which lets tests reach the file's end through it.
kit::SprFile sampleFile(std::uint32_t kind) {
  kit::SprFile file = kit::sprFileOf(kind, {samplePicture(), kit::SprPicture{1, 1, 0, 0, {3}}});
  file.headWord4 = 0x11;
  file.headWord16 = 0x22;
  file.headWord24 = 0x33;
  file.timelineWords = {0xABC};
  kit::SprTimelineEntry timeline;
  timeline.firstWord = 1;
  timeline.stepLength = 6;
  timeline.thirdWord = 3;
  timeline.fourthWord = 4;
  timeline.program = {0, 1, -9, -1, 5};
  file.timelines.push_back(timeline);
  return file;
}

TEST(SprIndex, ReadsHeadTableAndTimelines) {
  const std::vector<std::uint8_t> bytes = kit::writeSpr(sampleFile(1));
  const SprIndex index = parseSprIndex(bytes.data(), bytes.size());
  EXPECT_EQ(index.kind, 1u);
  EXPECT_EQ(index.headWord4, 0x11u);
  EXPECT_EQ(index.headWord16, 0x22u);
  EXPECT_EQ(index.headWord24, 0x33u);
  ASSERT_EQ(index.images.size(), 2u);
  EXPECT_EQ(index.images[0].width, 4);
  EXPECT_EQ(index.images[0].height, 3);
  EXPECT_EQ(index.images[0].offsetX, -2);
  EXPECT_EQ(index.images[0].offsetY, 5);
  // For kind 1 the first image's block is exactly the kit's mask block, so its indexed size must
  // match that block's length.
  EXPECT_EQ(index.images[0].data.size, kit::sprMaskBlock(samplePicture()).size());
  // The last image's block must end exactly at the file's end; anything after it is refused in the
  // next test.
  EXPECT_EQ(index.images[1].data.data + index.images[1].data.size, bytes.data() + bytes.size());
  EXPECT_EQ(index.timelineWords, (std::vector<std::uint32_t>{0xABC}));
  ASSERT_EQ(index.timelines.size(), 1u);
  EXPECT_EQ(index.timelines[0].firstWord, 1u);
  EXPECT_EQ(index.timelines[0].stepLength, 6u);
  EXPECT_EQ(index.timelines[0].thirdWord, 3u);
  EXPECT_EQ(index.timelines[0].fourthWord, 4u);
  EXPECT_EQ(index.timelines[0].program, (std::vector<std::int32_t>{0, 1, -9, -1, 5}));
}

TEST(SprIndex, Messages) {
  // Each variant starts from a valid kind-2 file, applies one edit to its description and writes
  // it again, so every case differs from the good file in a single field.
  const auto variant = [](auto change) {
    kit::SprFile file = sampleFile(2);
    change(file);
    return kit::writeSpr(file);
  };
  const std::vector<std::uint8_t> good = kit::writeSpr(sampleFile(2));
  // The first bytes of the good file with a size field that fits them.
  const auto cut = [&](std::size_t size) {
    std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    // Setting byte 0 to size − 4 makes the size field agree with the shortened length, so the case
    // fails inside the truncated table rather than at the size check.
    bytes[0] = static_cast<std::uint8_t>(size - 4);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  // The plausibility limits are 10000 images, timelines and program words, and 4096 for each side
  // of an image; one more than a limit is refused with its own message. A program of exactly 10000
  // words passes the count check and fails only because the file lacks its bytes. cut(28 + 40 + 4
  // + 12) ends inside the timeline part, after the image table.
  const Case cases[] = {
      {"3 bytes", {1, 0, 0}, "ByteView::read außerhalb des Bereichs"},
      {"size field one short", variant([&](kit::SprFile& f) { f.sizeField = static_cast<std::uint32_t>(good.size() - 5); }),
       "SPR: Größenfeld passt nicht zur Datei"},
      {"kind 3", variant([](kit::SprFile& f) { f.kind = 3; }), "SPR: unbekannte Art 3"},
      {"10001 images", variant([](kit::SprFile& f) { f.imageCount = 10001; }), "SPR: Zahlen unplausibel"},
      {"10001 timelines", variant([](kit::SprFile& f) { f.timelineCount = 10001; }), "SPR: Zahlen unplausibel"},
      {"program of 10001 words", variant([](kit::SprFile& f) { f.timelines[0].programLength = 10001; }),
       "SPR: Indexzahl unplausibel"},
      {"program of 10000 words, file too short",
       variant([](kit::SprFile& f) { f.timelines[0].programLength = 10000; }),
       "ByteView::read außerhalb des Bereichs"},
      {"image table cut", cut(40), "ByteView::read außerhalb des Bereichs"},
      {"timelines cut", cut(28 + 40 + 4 + 12), "ByteView::read außerhalb des Bereichs"},
      {"4097 wide", variant([](kit::SprFile& f) { f.images[0].width = 4097; }), "SPR: Bildgröße unplausibel"},
      {"4097 high", variant([](kit::SprFile& f) { f.images[1].height = 4097; }), "SPR: Bildgröße unplausibel"},
      {"65535 × 65535", variant([](kit::SprFile& f) { f.images[0].width = f.images[0].height = 65535; }),
       "SPR: Bildgröße unplausibel"},
      {"length word differs", variant([](kit::SprFile& f) { f.images[1].lengthField = 2; }),
       "SPR: Bildgröße 1 weicht vom Kopf ab"},
      {"block beyond the file", variant([](kit::SprFile& f) {
         f.images[1].tableSize = 100;
         f.images[1].lengthField = 100;
       }),
       "ByteView::sub außerhalb des Bereichs"},
      {"byte after the last block", variant([](kit::SprFile& f) { f.trailing = {0}; }),
       "SPR: Daten hinter dem letzten Bild"},
  };
  for (const Case& c : cases) {
    // messageOf catches the exception and returns its text; the case name is printed on failure.
    EXPECT_EQ(kit::messageOf([&] { parseSprIndex(c.bytes.data(), c.bytes.size()); }), c.message) << c.what;
  }

  // The largest plausible sizes are accepted.
  const std::vector<std::uint8_t> wide =
      kit::writeSpr(kit::sprFileOf(2, {kit::SprPicture{4096, 1, 0, 0, std::vector<int>(4096, 1)}}));
  // A 4096 × 1 image is accepted, so 4096 is inside the limit that 4097 breaks.
  EXPECT_EQ(parseSprIndex(wide.data(), wide.size()).images[0].width, 4096);
}

// Decodes image 0 of a one-image file of the kind with the block.
SpriteImage decodeBlock(std::uint32_t kind, int width, int height, const std::vector<std::uint8_t>& block,
                        std::vector<std::uint8_t>& storage) {
  // The description is filled field by field instead of going through sprFileOf, so the block is
  // written as given and can be malformed.
  kit::SprFile file;
  file.kind = kind;
  kit::SprImage image;
  image.width = static_cast<std::uint32_t>(width);
  image.height = static_cast<std::uint32_t>(height);
  image.block = block;
  file.images.push_back(image);
  // The bytes go into the caller's storage because the index and the decoded image point into
  // them; a local vector would leave the image's extra view dangling after return.
  storage = kit::writeSpr(file);
  return decodeSprImage(0, parseSprIndex(storage.data(), storage.size()));
}

// The storage lives only as long as the call, which is enough because only the message is
// returned.
std::string decodeMessage(std::uint32_t kind, int width, int height, const std::vector<std::uint8_t>& block) {
  std::vector<std::uint8_t> storage;
  return kit::messageOf([&] { decodeBlock(kind, width, height, block, storage); });
}

// Kinds 0 and 1 encode the same sample picture differently and must yield the same pixels and
// mask; transparent pixels are expected to decode as 0 in both.
TEST(SprImage, EveryKindDecodesThePicture) {
  const kit::SprPicture picture = samplePicture();
  for (const std::uint32_t kind : {0u, 1u}) {
    const std::vector<std::uint8_t> bytes = kit::writeSpr(kit::sprFileOf(kind, {picture}));
    const SprIndex index = parseSprIndex(bytes.data(), bytes.size());
    const SpriteImage image = decodeSprImage(0, index);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 3);
    for (int i = 0; i < 12; ++i) {
      const int expected = picture.pixels[i];
      EXPECT_EQ(image.mask[i], expected >= 0 ? 1 : 0) << kind << " " << i;
      // Transparent pixels are 0 from run rows and the stored fill byte (0
      // here) from mask-then-pixels images.
      EXPECT_EQ(image.pixels[i], expected >= 0 ? expected : 0) << kind << " " << i;
    }
    // Neither encoding of the sample leaves bytes after the pixels, so neither yields extra data.
    EXPECT_EQ(image.extra.size, 0u);
  }

  std::vector<std::uint8_t> storage;
  // Kind 2 has no transparency, so every mask byte is 1 and the four bytes come back in order as
  // pixels.
  const SpriteImage raw = decodeBlock(2, 2, 2, {9, 8, 7, 6}, storage);
  EXPECT_EQ(raw.pixels, (std::vector<std::uint8_t>{9, 8, 7, 6}));
  EXPECT_EQ(raw.mask, (std::vector<std::uint8_t>{1, 1, 1, 1}));

  // Kind 1 keeps the pixel bytes under a transparent mask and the bytes
  // after the pixels.
  const SpriteImage masked = decodeBlock(1, 4, 3, kit::sprMaskBlock(picture, 0x55, {0xDE, 0xAD}), storage);
  EXPECT_EQ(masked.pixels[1], 0x55);
  EXPECT_EQ(masked.mask[1], 0);
  ASSERT_EQ(masked.extra.size, 2u);
  EXPECT_EQ(masked.extra.data[0], 0xDE);
  EXPECT_EQ(masked.extra.data[1], 0xAD);

  // An empty image of any kind.
  EXPECT_EQ(decodeBlock(2, 0, 0, {}, storage).pixels.size(), 0u);
}

TEST(SprImage, RunRows) {
  // −3 skips three pixels, 2 is followed by two indices, 0 does nothing.
  const auto block = [](int width, std::vector<std::uint8_t> runs, std::uint32_t count) {
    kit::ByteWriter w;
    w.u16(static_cast<std::uint32_t>(width)).u16(1).u16(count);
    w.bytes(runs);
    return w.take();
  };
  std::vector<std::uint8_t> storage;
  // Traced: 0xFD is −3 and skips pixels 0 to 2, 0x02 copies 40 and 41 into pixels 3 and 4, and
  // 0x00 adds nothing; the five run bytes match the count of 5.
  const SpriteImage five = decodeBlock(0, 5, 1, block(5, {0xFD, 0x02, 40, 41, 0x00}, 5), storage);
  EXPECT_EQ(five.pixels, (std::vector<std::uint8_t>{0, 0, 0, 40, 41}));
  EXPECT_EQ(five.mask, (std::vector<std::uint8_t>{0, 0, 0, 1, 1}));

  struct Case {
    const char* what;
    int width;
    int height;
    std::vector<std::uint8_t> block;
    std::string message;
  };
  kit::ByteWriter twoRows;
  // Row 0 is one skip of 2 that fills the width; row 1 claims 3 bytes and a run of 2 but holds
  // only one index before the block ends.
  twoRows.u16(2).u16(2).u16(1).u8(0xFE).u16(3).u8(2).u8(1);  // the second row ends inside its run
  kit::ByteWriter wrongSize;
  wrongSize.u16(5).u16(2).u16(0);
  // Width 4 overflows with skip 3 plus 2 pixels, and width 2 with a lone skip of 3. A count of 2
  // ends inside the 3-byte run. A count of 1 leaves the 0x00 unread, which is reported as leftover
  // bytes. The width 5, height 2 header disagrees with the table's 5 × 1. {5, 0, 1, 0} holds width
  // and height but no count.
  const Case cases[] = {
      {"run past the right edge", 4, 1, block(4, {0xFD, 0x02, 40, 41}, 4), "SPR: Lauf über den Zeilenrand"},
      {"skip past the right edge", 2, 1, block(2, {0xFD}, 1), "SPR: Lauf über den Zeilenrand"},
      {"count too small for the run", 5, 1, block(5, {0x02, 40, 41}, 2), "SPR: Zeile kürzer als ihr Lauf"},
      {"bytes after the rows", 5, 1, block(5, {0xFB, 0x00}, 1), "SPR: Bild 0 hat Restbytes"},
      {"sizes differ from the table", 5, 1, wrongSize.take(), "SPR: Bildmaße im Lauflängenteil weichen ab"},
      {"row beyond the block", 2, 2, twoRows.take(), "ByteView::read außerhalb des Bereichs"},
      {"no row count", 5, 1, {5, 0, 1, 0}, "ByteView::read außerhalb des Bereichs"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeMessage(0, c.width, c.height, c.block), c.message) << c.what;
}

TEST(SprImage, MaskRowsAndRawPixels) {
  // The size word counts itself, the run-length word and the runs, so two run bytes give 6; the
  // pixels follow the mask, each with value 4.
  const auto maskBlock = [](std::uint32_t maskSize, std::vector<std::uint8_t> runs, std::size_t pixels) {
    kit::ByteWriter w;
    w.u16(maskSize).u16(static_cast<std::uint32_t>(runs.size())).bytes(runs);
    w.bytes(std::vector<std::uint8_t>(pixels, 4));
    return w.take();
  };
  struct Case {
    const char* what;
    std::uint32_t kind;
    std::vector<std::uint8_t> block;
    std::string message;
  };
  // Width 3, height 1: 0xFF skips one pixel and 0x02 marks two opaque ones, filling the row
  // exactly, while 0x03 reaches 4. Kind 1 needs 3 pixel bytes after the mask. Kind 2 needs exactly
  // 3 bytes, and one more is refused as leftover bytes rather than kept as extra, unlike kind 1.
  const Case cases[] = {
      {"mask fits", 1, maskBlock(6, {0xFF, 0x02}, 3), ""},
      {"mask run past the edge", 1, maskBlock(6, {0xFF, 0x03}, 3), "SPR: Maskenlauf über den Zeilenrand"},
      {"mask size word wrong", 1, maskBlock(7, {0xFF, 0x02}, 3), "SPR: Maskengröße passt nicht"},
      {"pixels missing", 1, maskBlock(6, {0xFF, 0x02}, 2), "ByteView::read außerhalb des Bereichs"},
      {"mask rows beyond the block", 1, {6, 0, 9, 0}, "ByteView::read außerhalb des Bereichs"},
      {"raw fits", 2, {1, 2, 3}, ""},
      {"raw too short", 2, {1, 2}, "ByteView::read außerhalb des Bereichs"},
      {"raw too long", 2, {1, 2, 3, 4}, "SPR: Bild 0 hat Restbytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeMessage(c.kind, 3, 1, c.block), c.message) << c.what;

  // The largest image whose pixels are missing fails on the bytes, before
  // its 16 million pixels would be made.
  kit::ByteWriter rows;
  // The size word covers itself plus one zero-length word for each of the 4096 rows, so the mask
  // parses and the pixel read is the first to fail.
  rows.u16(2 + 2 * 4096);
  for (int r = 0; r < 4096; ++r) rows.u16(0);
  EXPECT_EQ(decodeMessage(1, 4096, 4096, rows.take()), "ByteView::read außerhalb des Bereichs");
  // A raw 4096 × 4096 image with three bytes fails on reading as well, without first allocating
  // its 16,777,216 pixels.
  EXPECT_EQ(decodeMessage(2, 4096, 4096, {1, 2, 3}), "ByteView::read außerhalb des Bereichs");
}

}  // namespace
}  // namespace halvex
