#pragma once
// Plays one animation timeline of a sprite set: a small program of 32-bit
// words that says which image to show, for how many steps, where to jump
// back for a loop and where to stop.
//
//   n ≥ 0  show image n for one step length (−1 when n is not below the
//          image count)
//   −1     jump: execution goes on at (next word − 5); a target outside the
//          program, or a −1 as the last word, ends the player
//   −4     end; the current image stays
//   other negative words are events: noted and passed over
//
// Running past the last word ends the player too, and so do word count + 2
// words executed in one move without an image (a jump loop without images).

#include <cstdint>
#include <vector>

#include "engine/formats/spr_index.h"

namespace halvex {

class TimelinePlayer {
 public:
  // At most this many event words are kept; later ones are only counted.
  static constexpr std::size_t kMaxEvents = 256;

  // Copies the program, takes the step length (0 counts as 1) and runs the
  // program up to its first image word, which is current at step 0.
  TimelinePlayer(const SprTimeline& timeline, std::uint32_t imageCount);

  // Plays that many steps; steps left over when the player ends are dropped.
  void advance(std::uint64_t steps);

  // Moves to the absolute time at 60 steps a second (seconds ≤ 0 is step 0).
  // Going back replays from the start; going forward costs only the new steps.
  void seek(double seconds);

  int currentImage() const { return currentImage_; }
  bool ended() const { return ended_; }
  std::uint32_t stepLength() const { return stepLength_; }
  std::size_t wordCount() const { return words_.size(); }
  std::uint32_t imageCount() const { return imageCount_; }
  int position() const { return position_; }
  std::uint64_t totalSteps() const { return totalSteps_; }
  std::uint64_t stepsInImage() const { return stepsInImage_; }
  // The event words met, in order (the first kMaxEvents of them).
  const std::vector<std::int32_t>& events() const { return events_; }
  std::uint64_t eventCount() const { return eventCount_; }

 private:
  void restart();
  void fetchNext();

  std::vector<std::int32_t> words_;
  std::uint32_t imageCount_;
  std::uint32_t stepLength_;
  int position_ = 0;
  int currentImage_ = -1;
  bool ended_ = false;
  std::uint64_t totalSteps_ = 0;
  std::uint64_t stepsInImage_ = 0;
  std::vector<std::int32_t> events_;
  std::uint64_t eventCount_ = 0;
};

}  // namespace halvex
