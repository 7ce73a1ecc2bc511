/*
 * Plays a sprite set's first timeline or shows a fixed image; only update moves the timeline and
 * draw only reads it.
 */
#include "engine/render/animated_sprite.h"

namespace halvex {

namespace {

TimelinePlayer firstTimeline(const SpriteSet& set) {
  const std::vector<SprTimeline>& timelines = set.index().timelines;
  const std::uint32_t images = static_cast<std::uint32_t>(set.imageCount());
  return timelines.empty() ? TimelinePlayer(SprTimeline{}, images) : TimelinePlayer(timelines.front(), images);
}

}  // namespace

AnimatedSprite::AnimatedSprite(const SpriteSet& set) : set_(&set), timeline_(firstTimeline(set)) {}

void AnimatedSprite::update(double seconds) {
  if (image == -1) timeline_.seek(seconds);
}

void AnimatedSprite::draw(Surface& surface, const Palette& palette, int x, int y) const {
  int shown = image;
  if (image == -1) {
    shown = timeline_.currentImage();
    if (shown == -1) return;
  } else if (image < 0 || image >= set_->imageCount()) {
    shown = 0;
  }
  set_->draw(surface, palette, shown, x, y);
}

}  // namespace halvex
