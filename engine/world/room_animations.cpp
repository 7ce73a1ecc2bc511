/*
 * Advances the room's scripted animations once per tick and orders them for drawing. An
 * animation's frame follows from the ticks elapsed since its start tick, so it is paused or
 * stopped by moving the start tick forward by one each tick. A linked script word's first slot can
 * stop the animation, its second receives the current frame, and a finished one-shot animation
 * gets −1 in the first slot.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/rect.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kPlayWordFinished = -1;

// Ticks are counted in 64 bits from values a saved game brings back:
// their differences wrap instead of overflowing.
std::int64_t tickDifference(std::int64_t from, std::int64_t to) {
  // Subtracting as unsigned gives the wrapped difference without signed overflow;
  // tickDifference(-1, t) is t + 1.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from));
}

// Milliseconds of film since the start tick, up to the end of the tick.
double elapsedMilliseconds(std::int64_t startTick, std::int64_t tick) {
  return static_cast<double>(tickDifference(startTick, tick)) * 1000.0 / kTicksPerSecond;
}

// A whole number of frames, saturated to the range of int64.
std::int64_t wholeFrames(double frames) {
  // A NaN fails the comparison with itself and counts as zero frames.
  if (!(frames == frames)) return 0;
  if (frames >= 9.2e18) return INT64_MAX;
  if (frames <= -9.2e18) return INT64_MIN;
  return static_cast<std::int64_t>(frames);
}

}  // namespace

std::int64_t RoomAnimation::frameAt(std::int64_t tick) const {
  const double ms = msPerFrame >= 1.0 ? msPerFrame : 1.0;
  const std::int64_t whole = wholeFrames(std::floor(elapsedMilliseconds(startTick, tick) / ms));
  // Frames are counted from 1: at 100 ms a frame, 250 ms elapsed floors to 2 and gives frame 3.
  const std::int64_t frame = whole == INT64_MAX ? whole : whole + 1;
  // A one-shot animation holds its last frame: with 3 frames, 450 ms gives 5, held at 3.
  if (loop == 0 && frame >= 0) return std::min<std::int64_t>(frame, std::max(frameCount, 1));
  return frame;
}

void World::updateRoomAnimations() {
  // Nothing advances while the script machine has no file.
  if (scriptVm->file() == nullptr) return;
  const std::int64_t next = tickDifference(-1, tickCount);  // tick + 1
  for (RoomAnimation& animation : roomAnimations) {
    if ((variables.getObjectWord(animation.ownerKey, kRoomAnimationWordKind, kRoomAnimationWordIndex) &
         kRoomAnimationPaused) != 0) {
      animation.startTick = tickDifference(-1, animation.startTick);  // it keeps its frame
      continue;
    }
    const std::int32_t address = animation.playWordAddress;
    const bool hasPlayWord = scriptVm->isDataAddress(address);
    const std::int32_t play = hasPlayWord ? scriptVm->wordAt(address, 0) : 1;
    animation.stopped = play == 0 ? 1 : 0;
    if (play == 0) {
      animation.startTick = tickDifference(-1, animation.startTick);
      continue;
    }
    // Records the tick at which the shown frame changes; the draw order reads it.
    if (animation.frameAt(tickCount) != animation.frameAt(next)) animation.lastFrameChangeTick = next;
    if (!hasPlayWord) continue;

    const double elapsed = elapsedMilliseconds(animation.startTick, next);
    const std::int64_t frameWord = std::int64_t{address} + 4;
    if (animation.frameCount > 0 && animation.msPerFrame > 0.0 && frameWord <= INT32_MAX &&
        scriptVm->isDataAddress(static_cast<std::int32_t>(frameWord))) {
      const std::int64_t f = wholeFrames(elapsed / animation.msPerFrame);
      const std::int64_t count = animation.frameCount;
      // The script word gets a frame counted from 0; the double modulo keeps a negative f in
      // range, e.g. f = −1 with 4 frames gives 3.
      const std::int64_t frame = animation.loop != 0 ? (f % count + count) % count : std::min(f, count - 1);
      scriptVm->setWordAt(address, 1, clampToInt(frame));
    }
    // This is written only once, since a play word of −1 skips the branch afterwards; e.g. 3
    // frames at 100 ms finish at 300 ms.
    if (animation.loop == 0 && play != kPlayWordFinished &&
        elapsed >= static_cast<double>(animation.frameCount) * animation.msPerFrame) {
      scriptVm->setWordAt(address, 0, kPlayWordFinished);
    }
  }
}

std::vector<const RoomAnimation*> World::roomAnimationsInDrawOrder() const {
  std::vector<const RoomAnimation*> order;
  order.reserve(roomAnimations.size());
  for (const RoomAnimation& animation : roomAnimations) order.push_back(&animation);
  // A stable sort puts the animations whose frame changed most recently last, and equal ticks keep
  // their order in roomAnimations.
  std::stable_sort(order.begin(), order.end(), [](const RoomAnimation* a, const RoomAnimation* b) {
    return a->lastFrameChangeTick < b->lastFrameChangeTick;
  });
  return order;
}

}  // namespace halvex::game
