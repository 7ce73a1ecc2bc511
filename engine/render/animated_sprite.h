#pragma once
// One sprite of a sprite set, drawn either at a fixed image or, when its
// image is −1, along the set's first timeline (the mouse cursor, the UI
// demo's sprites).

#include "engine/formats/palette.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"
#include "engine/render/timeline_player.h"

namespace halvex {

class AnimatedSprite {
 public:
  // The set is not owned (the asset cache keeps it) and must outlive the
  // sprite. Without a timeline the player is empty: ended, no image.
  explicit AnimatedSprite(const SpriteSet& set);

  // The fixed image; −1 follows the timeline. The owner sets it directly.
  int image = 0;

  // Seeks the timeline to the absolute time, only while image is −1.
  void update(double seconds);

  // The timeline's current image when image is −1 (nothing when that is
  // −1); otherwise image when it is an image of the set, else image 0.
  // Drawn at (x, y) plus the image's offsets.
  void draw(Surface& surface, const Palette& palette, int x, int y) const;

  const SpriteSet& spriteSet() const { return *set_; }
  const TimelinePlayer& timeline() const { return timeline_; }

 private:
  const SpriteSet* set_;
  TimelinePlayer timeline_;
};

}  // namespace halvex
