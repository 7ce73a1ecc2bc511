/*
 * Parses a whole SPR file in one pass with a single ByteReader: the head words, every image entry,
 * every timeline word, every timeline, and then each image's data block. Each entry's data size is
 * kept aside until the blocks are reached, where every block must repeat it in its own leading
 * size word. The images keep views into the given bytes rather than copies, and any byte left over
 * after the last block makes the parse fail.
 */
#include "engine/formats/spr_index.h"

#include <stdexcept>
#include <string>

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

// The data size goes back through dataSize because SprImageEntry does not store it; parseSprIndex
// checks it against each block's own size word.
SprImageEntry readEntry(ByteReader& reader, std::uint32_t& dataSize) {
  dataSize = reader.readU32();
  const std::uint32_t width = reader.readU32();
  const std::uint32_t height = reader.readU32();
  SprImageEntry entry;
  entry.offsetX = reader.readI32();
  entry.offsetY = reader.readI32();
  // Width and height are checked while still unsigned, before being narrowed to int.
  if (width > kSprMaxSide || height > kSprMaxSide) failFormat("SPR: Bildgröße unplausibel");
  entry.width = static_cast<int>(width);
  entry.height = static_cast<int>(height);
  return entry;
}

SprTimeline readTimeline(ByteReader& reader) {
  SprTimeline timeline;
  timeline.firstWord = reader.readU32();
  timeline.stepLength = reader.readU32();
  const std::uint32_t length = reader.readU32();
  timeline.thirdWord = reader.readU32();
  timeline.fourthWord = reader.readU32();
  // The length is limited and then checked against the bytes left before resize, so a false length
  // fails without allocating.
  if (length > kSprMaxCount) failFormat("SPR: Indexzahl unplausibel");
  if (std::uint64_t{length} * 4 > reader.remaining()) throwViewReadOutOfRange();
  timeline.program.resize(length);
  for (std::int32_t& word : timeline.program) word = reader.readI32();
  return timeline;
}

}  // namespace

SprIndex parseSprIndex(const std::uint8_t* bytes, std::size_t count) {
  ByteReader reader(viewOf(bytes, count));
  // The first word must equal the file size minus itself: a 1000-byte file holds 996.
  if (reader.readU32() != std::uint64_t{reader.size} - 4) failFormat("SPR: Größenfeld passt nicht zur Datei");
  SprIndex index;
  index.headWord4 = reader.readU32();
  index.kind = reader.readU32();
  if (index.kind > 2) failFormat("SPR: unbekannte Art " + std::to_string(index.kind));
  const std::uint32_t imageCount = reader.readU32();
  index.headWord16 = reader.readU32();
  const std::uint32_t timelineCount = reader.readU32();
  index.headWord24 = reader.readU32();
  // Both counts are capped before the reserves below, which bounds the allocations to 10000
  // entries.
  if (imageCount > kSprMaxCount || timelineCount > kSprMaxCount) failFormat("SPR: Zahlen unplausibel");

  std::vector<std::uint32_t> dataSizes(imageCount);
  index.images.reserve(imageCount);
  for (std::uint32_t i = 0; i < imageCount; ++i) index.images.push_back(readEntry(reader, dataSizes[i]));
  index.timelineWords.reserve(timelineCount);
  // All timeline words come first, then all timelines, so the file holds timelineCount words
  // before the first timeline's head.
  for (std::uint32_t i = 0; i < timelineCount; ++i) index.timelineWords.push_back(reader.readU32());
  index.timelines.reserve(timelineCount);
  for (std::uint32_t i = 0; i < timelineCount; ++i) index.timelines.push_back(readTimeline(reader));

  for (std::uint32_t i = 0; i < imageCount; ++i) {
    // Each data block is preceded by a size word that must repeat the size from the image's entry.
    if (reader.readU32() != dataSizes[i]) {
      failFormat("SPR: Bildgröße " + std::to_string(i) + " weicht vom Kopf ab");
    }
    // A block reaching past the file end throws the byte view's error.
    index.images[i].data = reader.readView(dataSizes[i]);
  }
  // The file must end exactly after the last image's block.
  if (reader.remaining() != 0) failFormat("SPR: Daten hinter dem letzten Bild");
  return index;
}

}  // namespace halvex
