/*
 * Fuzzes the SPR reader, stopping at once if the index itself is rejected. Each image is then
 * decoded from the index, checked against its entry and blitted at the entry's offsets onto a 48
 * by 40 surface with a default palette. Each timeline of the index is finally played against the
 * image count.
 */
#include <optional>

#include "engine/formats/palette.h"
#include "engine/formats/spr_index.h"
#include "engine/formats/sprite_image.h"
#include "engine/render/surface.h"
#include "engine/render/timeline_player.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

void checkImage(const SpriteImage& image, const SprImageEntry& entry) {
  // The product is taken in std::size_t; a 3 by 4 image needs 12 pixels and 12 mask entries to
  // pass.
  const std::size_t area = static_cast<std::size_t>(image.width) * image.height;
  expectResult(image.width == entry.width && image.height == entry.height && image.pixels.size() == area &&
                   image.mask.size() == area,
               "SPR: Bildgröße des Ergebnisses");
}

// Plays a timeline as the cursor does: step by step, then by seeking.
void playTimeline(const SprTimeline& timeline, std::uint32_t imageCount) {
  TimelinePlayer player(timeline, imageCount);
  for (int step = 0; step < 60; ++step) player.advance(1);
  // After sixty single steps, it seeks forward and then back to a fraction, and the image reached
  // must still lie below imageCount.
  player.seek(10.0);
  player.seek(0.5);
  expectResult(player.currentImage() < static_cast<int>(imageCount), "SPR: Bild des Ablaufs außerhalb");
}

}  // namespace

int fuzzSpr(const std::uint8_t* data, std::size_t size) {
  std::optional<SprIndex> index;
  if (!readerAccepts({"SPR: "}, [&] { index = parseSprIndex(data, size); })) return 0;

  Surface surface(48, 40);
  const Palette palette;
  const int count = static_cast<int>(index->images.size());
  for (int i = 0; i < count; ++i) {
    // The result is ignored on purpose, so a rejected image skips only itself and the loop goes on
    // with the next one.
    readerAccepts({"SPR: "}, [&] {
      const SprImageEntry& entry = index->images[static_cast<std::size_t>(i)];
      const SpriteImage image = decodeSprImage(i, *index);
      checkImage(image, entry);
      surface.blitIndexed(image.indexed(), palette, entry.offsetX, entry.offsetY, image.mask.data());
    });
  }
  for (const SprTimeline& timeline : index->timelines) {
    playTimeline(timeline, static_cast<std::uint32_t>(count));
  }
  return 0;
}

}  // namespace halvex
