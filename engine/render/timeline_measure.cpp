/*
 * Answers timeline questions by driving a throwaway TimelinePlayer: one advance for the image
 * after some steps, or one step length per image, summed, until the player ends.
 */
#include "engine/render/timeline_measure.h"

#include "engine/render/timeline_player.h"

namespace halvex {
namespace {

std::uint32_t countOf(int imageCount) { return imageCount < 0 ? 0u : static_cast<std::uint32_t>(imageCount); }

}  // namespace

std::int32_t timelineFrameAt(const SprTimeline& timeline, int imageCount, std::int64_t steps) {
  TimelinePlayer player(timeline, countOf(imageCount));
  if (steps > 0) player.advance(static_cast<std::uint64_t>(steps));
  return player.currentImage();
}

std::int64_t timelineLength(const SprTimeline& timeline, int imageCount) {
  TimelinePlayer player(timeline, countOf(imageCount));
  const std::uint64_t limit = std::uint64_t{player.wordCount()} + 1;
  std::int64_t total = 0;
  std::uint64_t moves = 0;
  while (!player.ended()) {
    player.advance(player.stepLength());
    total += player.stepLength();
    // Without jumps each image word is read at most once, so more than word count + 1 moves means
    // a jump loop; −1 reports it as endless.
    if (++moves > limit && !player.ended()) return -1;
  }
  return total;
}

}  // namespace halvex
