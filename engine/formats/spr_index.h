#pragma once
// SPR sprite sets: a 28-byte head, a table of images, optional animation
// timelines and one data block per image, all images of a file in one of
// three encodings (0 run-length rows, 1 mask rows then raw pixels, 2 raw).
// parseSprIndex checks the whole file and keeps views into its bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"

namespace halvex {

struct SprImageEntry {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  ByteView data;  // the image's data block, inside the file bytes
};

// One animation timeline: five head words (of which the third, the program
// length, is implied by the program) and the program words.
struct SprTimeline {
  std::uint32_t firstWord = 0;
  std::uint32_t stepLength = 0;  // steps each image stays current
  std::uint32_t thirdWord = 0;
  std::uint32_t fourthWord = 0;
  std::vector<std::int32_t> program;
};

struct SprIndex {
  std::uint32_t headWord4 = 0;
  std::uint32_t kind = 0;  // 0, 1 or 2, for every image of the file
  std::uint32_t headWord16 = 0;
  std::uint32_t headWord24 = 0;
  std::vector<SprImageEntry> images;
  std::vector<std::uint32_t> timelineWords;  // kept as read
  std::vector<SprTimeline> timelines;
};

// The most images, timelines or program words per timeline of a file.
inline constexpr std::uint32_t kSprMaxCount = 10000;
// The widest and highest image.
inline constexpr std::uint32_t kSprMaxSide = 4096;

// Errors begin "SPR: "; reads past the end throw the byte views' errors.
// The views point into the given bytes, which must outlive the index.
SprIndex parseSprIndex(const std::uint8_t* bytes, std::size_t count);

}  // namespace halvex
