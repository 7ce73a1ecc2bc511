#pragma once
// An effect sheet: one SPR file of the sprites folder whose images are all
// decoded when the sheet is made, so that drawing never decodes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/spr_index.h"
#include "engine/formats/sprite_image.h"
#include "engine/render/sprite_set.h"

namespace halvex {

class EffectSheet {
 public:
  // Parses the index and decodes every image in order; the SPR errors and
  // the byte views' errors pass through.
  EffectSheet(std::string name, std::vector<std::uint8_t> bytes);

  const std::string& name() const { return set_.name(); }
  const SpriteSet& sprites() const { return set_; }
  const SprIndex& index() const { return set_.index(); }
  int imageCount() const { return static_cast<int>(images_.size()); }
  bool contains(int i) const { return i >= 0 && i < imageCount(); }

  // Image i and its row of the index, for 0 ≤ i < imageCount().
  const SpriteImage& image(int i) const { return *images_[static_cast<std::size_t>(i)]; }
  const SprImageEntry& entry(int i) const { return set_.index().images[static_cast<std::size_t>(i)]; }

 private:
  SpriteSet set_;
  std::vector<const SpriteImage*> images_;  // kept by the set
};

}  // namespace halvex
