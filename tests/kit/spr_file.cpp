/*
 * Builds SPR sprite-set bytes from an SprFile and encodes pictures into the three block kinds.
 * writeSpr writes the head, the image table, the timeline word list, the timelines and the blocks
 * in that order, then patches the size word at offset 0. The run-rows and mask encoders share
 * rowRuns, which splits a row into runs of equal opacity capped at 127 pixels so each run length
 * fits a signed byte. sprImage picks the encoder from the kind and copies the picture's size and
 * offsets, and sprFileOf builds one image per picture.
 */
#include "tests/kit/spr_file.h"

#include <algorithm>
#include <stdexcept>

#include "tests/kit/byte_writer.h"

namespace kit {

namespace {

// Runs of equal opacity along one row: (opaque, start, length), each at most
// max pixels long.
struct RunSprFile {
  bool opaque;
  int start;
  int length;
};

// Scans left to right, growing each run while the opacity stays the same and the run is shorter
// than max. For example, a row of -1, -1, 3, 4, -1 gives (transparent, 0, 2), (opaque, 2, 2),
// (transparent, 4, 1). A row of width 0 gives no runs.
std::vector<RunSprFile> rowRuns(const SprPicture& picture, int y, int max) {
  std::vector<RunSprFile> runs;
  int x = 0;
  while (x < picture.width) {
    const bool opaque = picture.at(x, y) >= 0;
    int length = 1;
    while (x + length < picture.width && length < max && (picture.at(x + length, y) >= 0) == opaque) ++length;
    runs.push_back({opaque, x, length});
    x += length;
  }
  return runs;
}

// Transparent pixels (negative) become fill; other values keep only their low byte through the
// cast.
std::uint8_t indexOr(int value, std::uint8_t fill) { return value < 0 ? fill : static_cast<std::uint8_t>(value); }

}  // namespace

std::vector<std::uint8_t> writeSpr(const SprFile& file) {
  ByteWriter out;
  // The placeholder must be the first word, because patchU32(0, ...) overwrites offset 0 once the
  // total size is known.
  out.u32(0);  // size field, patched below
  out.u32(file.headWord4);
  out.u32(file.kind);
  // An overriding count changes only this word; the table below still lists every image.
  out.u32(file.imageCount.value_or(static_cast<std::uint32_t>(file.images.size())));
  out.u32(file.headWord16);
  out.u32(file.timelineCount.value_or(static_cast<std::uint32_t>(file.timelines.size())));
  out.u32(file.headWord24);
  for (const SprImage& image : file.images) {
    out.u32(image.tableSize.value_or(static_cast<std::uint32_t>(image.block.size())));
    out.u32(image.width).u32(image.height).i32(image.offsetX).i32(image.offsetY);
  }
  // One word per timeline: missing entries of timelineWords are written as 0, and entries beyond
  // the timeline count are dropped.
  for (std::size_t i = 0; i < file.timelines.size(); ++i) {
    out.u32(i < file.timelineWords.size() ? file.timelineWords[i] : 0);
  }
  for (const SprTimelineEntry& t : file.timelines) {
    out.u32(t.firstWord).u32(t.stepLength);
    out.u32(t.programLength.value_or(static_cast<std::uint32_t>(t.program.size())));
    out.u32(t.thirdWord).u32(t.fourthWord);
    for (const std::int32_t word : t.program) out.i32(word);
  }
  for (const SprImage& image : file.images) {
    out.u32(image.lengthField.value_or(static_cast<std::uint32_t>(image.block.size())));
    out.bytes(image.block);
  }
  out.bytes(file.trailing);
  // The size counts everything after the size word, trailing bytes included; a file with no images
  // and no timelines is 28 bytes, giving 24.
  out.patchU32(0, file.sizeField.value_or(static_cast<std::uint32_t>(out.size() - 4)));
  return out.take();
}

std::vector<std::uint8_t> sprRunRowsBlock(const SprPicture& picture) {
  ByteWriter out;
  out.u16(picture.width).u16(picture.height);
  for (int y = 0; y < picture.height; ++y) {
    ByteWriter row;
    // The cap of 127 keeps -run.length within a signed byte, so a skip of 127 is stored as 0x81.
    for (const RunSprFile& run : rowRuns(picture, y, 127)) {
      if (!run.opaque) {
        // Casting the negated length gives its two's complement byte, so 3 transparent pixels
        // become 0xFD.
        row.u8(static_cast<std::uint8_t>(-run.length));
        continue;
      }
      row.u8(static_cast<std::uint32_t>(run.length));
      for (int x = run.start; x < run.start + run.length; ++x) row.u8(static_cast<std::uint32_t>(picture.at(x, y)));
    }
    // The row is built in its own writer so its byte count can be written ahead of it.
    out.u16(static_cast<std::uint32_t>(row.size())).bytes(row.data());
  }
  return out.take();
}

std::vector<std::uint8_t> sprMaskBlock(const SprPicture& picture, std::uint8_t fill,
                                       const std::vector<std::uint8_t>& extra) {
  ByteWriter mask;
  for (int y = 0; y < picture.height; ++y) {
    const std::vector<RunSprFile> runs = rowRuns(picture, y, 127);
    mask.u16(static_cast<std::uint32_t>(runs.size()));
    for (const RunSprFile& run : runs) mask.u8(static_cast<std::uint8_t>(run.opaque ? run.length : -run.length));
  }
  // The length field counts its own two bytes and must fit in 16 bits.
  if (mask.size() + 2 > 0xFFFF) throw std::length_error("mask part longer than 65535 bytes");
  ByteWriter out;
  out.u16(static_cast<std::uint32_t>(mask.size() + 2)).bytes(mask.data());
  out.bytes(sprRawBlock(picture, fill));
  out.bytes(extra);
  return out.take();
}

std::vector<std::uint8_t> sprRawBlock(const SprPicture& picture, std::uint8_t fill) {
  std::vector<std::uint8_t> block;
  block.reserve(picture.pixels.size());
  for (const int p : picture.pixels) block.push_back(indexOr(p, fill));
  return block;
}

SprImage sprImage(std::uint32_t kind, const SprPicture& picture) {
  SprImage image;
  image.width = static_cast<std::uint32_t>(picture.width);
  image.height = static_cast<std::uint32_t>(picture.height);
  image.offsetX = picture.offsetX;
  image.offsetY = picture.offsetY;
  // Kind 0 uses run rows, kind 1 the mask block with fill 0 and no extra bytes, and any other kind
  // raw indices.
  image.block = kind == 0 ? sprRunRowsBlock(picture) : kind == 1 ? sprMaskBlock(picture) : sprRawBlock(picture);
  return image;
}

SprFile sprFileOf(std::uint32_t kind, const std::vector<SprPicture>& pictures) {
  SprFile file;
  file.kind = kind;
  for (const SprPicture& picture : pictures) file.images.push_back(sprImage(kind, picture));
  return file;
}

SprPicture filledPicture(int width, int height, int offsetX, int offsetY, int index) {
  SprPicture picture;
  picture.width = width;
  picture.height = height;
  picture.offsetX = offsetX;
  picture.offsetY = offsetY;
  picture.pixels.assign(static_cast<std::size_t>(width) * height, index);
  return picture;
}

}  // namespace kit
