/*
 * Runs a sprite timeline's word program. fetchNext executes words from position_ until it reaches
 * an image word or ends the player. advance and seek spend steps in whole step lengths and call
 * fetchNext each time one runs out. restart resets all playback state and fetches the first image,
 * so seek can replay from step 0.
 */
#include "engine/render/timeline_player.h"

#include <cmath>

namespace halvex {

namespace {

constexpr std::int32_t kJump = -1;
constexpr std::int32_t kEnd = -4;
constexpr double kStepsPerSecond = 60.0;

}  // namespace

TimelinePlayer::TimelinePlayer(const SprTimeline& timeline, std::uint32_t imageCount)
    : words_(timeline.program), imageCount_(imageCount), stepLength_(timeline.stepLength == 0 ? 1 : timeline.stepLength) {
  fetchNext();
}

void TimelinePlayer::restart() {
  position_ = 0;
  currentImage_ = -1;
  ended_ = false;
  totalSteps_ = 0;
  stepsInImage_ = 0;
  events_.clear();
  eventCount_ = 0;
  fetchNext();
}

void TimelinePlayer::fetchNext() {
  const std::size_t count = words_.size();
  const std::size_t limit = count + 2;
  for (std::size_t executed = 0; executed < limit; ++executed) {
    if (position_ < 0 || static_cast<std::size_t>(position_) >= count) break;
    const std::int32_t word = words_[static_cast<std::size_t>(position_)];
    if (word >= 0) {
      currentImage_ = static_cast<std::uint32_t>(word) < imageCount_ ? word : -1;
      ++position_;
      return;
    }
    if (word == kEnd) break;
    if (word == kJump) {
      if (static_cast<std::size_t>(position_) + 1 >= count) break;
      // Jump targets are stored 5 above the word index: a next word of 7 sends execution to word
      // 2.
      const std::int64_t target = std::int64_t{words_[static_cast<std::size_t>(position_) + 1]} - 5;
      if (target < 0 || target >= static_cast<std::int64_t>(count)) break;
      position_ = static_cast<int>(target);
      continue;
    }
    if (events_.size() < kMaxEvents) events_.push_back(word);
    ++eventCount_;
    ++position_;
  }
  ended_ = true;
}

void TimelinePlayer::advance(std::uint64_t steps) {
  while (!ended_ && steps > 0) {
    // stepsInImage_ stays below stepLength_, so remaining is at least 1 and each pass either
    // fetches the next image or uses up the steps.
    const std::uint64_t remaining = stepLength_ - stepsInImage_;
    if (steps >= remaining) {
      steps -= remaining;
      totalSteps_ += remaining;
      stepsInImage_ = 0;
      fetchNext();
    } else {
      stepsInImage_ += steps;
      totalSteps_ += steps;
      steps = 0;
    }
  }
}

void TimelinePlayer::seek(double seconds) {
  std::uint64_t target = 0;
  // Written so that NaN lands on step 0 and a time too large for the count
  // on its largest value.
  if (seconds > 0) {
    const double steps = std::floor(seconds * kStepsPerSecond);
    target = steps >= 18446744073709551616.0 ? UINT64_MAX : static_cast<std::uint64_t>(steps);
  }
  // totalSteps_ only grows during play, so a target behind it needs a replay from step 0; after
  // that the subtraction cannot wrap.
  if (target < totalSteps_) restart();
  advance(target - totalSteps_);
}

}  // namespace halvex
