#pragma once
// A named SPR file with its index; images are decoded on first use and kept
// for the set's life. Copies share the file bytes, the index and the decoded
// images, so an image decoded through one copy is seen by all.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/palette.h"
#include "engine/core/rect.h"
#include "engine/formats/spr_index.h"
#include "engine/formats/sprite_image.h"
#include "engine/render/surface.h"

namespace halvex {

class SpriteSet {
 public:
  // Takes the bytes over and parses the index (the SPR errors); images are
  // decoded later, so their errors surface at first use.
  SpriteSet(std::string name, std::vector<std::uint8_t> bytes);

  const std::string& name() const { return name_; }
  const SprIndex& index() const { return *index_; }
  int imageCount() const { return static_cast<int>(index_->images.size()); }

  // Image i, decoded on first use. Throws std::out_of_range
  // "SpriteSet <name>: Bild <i> fehlt" for an index outside the set; a failed
  // decode leaves the image undecoded, so the next use tries again.
  const SpriteImage& image(int i) const;

  // (x + offset x, y + offset y, width, height) from the index alone;
  // (x, y, 0, 0) for an index outside the set.
  Rect imageRect(int i, int x, int y) const;

  // True for an index outside the set and for an image of at most 1 × 1.
  bool isBlank(int i) const;

  // Image i with its mask at (x + offset x, y + offset y); nothing for an
  // index outside the set.
  void draw(Surface& surface, const Palette& palette, int i, int x, int y) const;

  // The same with the image's top-left corner at (x, y).
  void drawAt(Surface& surface, const Palette& palette, int i, int x, int y) const;

  // Only the image's first min(n, width) columns, opaque pixels only, at
  // (x + offset x, y + offset y); nothing for n ≤ 0. Gauges show a level so.
  void drawPart(Surface& surface, const Palette& palette, int i, int x, int y, int n) const;

 private:
  bool contains(int i) const { return i >= 0 && i < imageCount(); }
  void blit(Surface& surface, const Palette& palette, int i, long long x, long long y) const;

  std::string name_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // the index's views point here
  std::shared_ptr<const SprIndex> index_;
  std::shared_ptr<std::vector<std::unique_ptr<SpriteImage>>> slots_;
};

}  // namespace halvex
