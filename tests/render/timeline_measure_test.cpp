/*
 * Tests timelineFrameAt and timelineLength on kit timelines and on hand-built ones. A frame is
 * picked from the elapsed step count divided by the step length. An ending timeline holds its last
 * image, and a looping one wraps. An image outside the set gives −1. Length is in steps, with −1
 * for a timeline that loops.
 */
#include "engine/render/timeline_measure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tests/kit/kit_effects.h"

namespace halvex {
namespace {

// Only the step length and the program are copied from the kit entry.
SprTimeline timelineOf(const kit::SprTimelineEntry& entry) {
  SprTimeline t;
  t.stepLength = entry.stepLength;
  t.program = entry.program;
  return t;
}

// The kit's spark timeline (step length 3: images 0, 1, 2, then the end)
// and mist timeline (step length 2: images 0, 1, then back to the start).
TEST(TimelineMeasure, FrameAt) {
  const SprTimeline once = timelineOf(kit::kitSparkSheet().timelines[0]);
  const SprTimeline loop = timelineOf(kit::kitMistSheet().timelines[0]);
  struct Case {
    const SprTimeline* timeline;
    int imageCount;
    std::int64_t steps;
    std::int32_t image;
  };
  // For once, steps 0–2 show image 0, 3–5 image 1 and 6–8 image 2. Negative steps give image 0.
  // For loop the period is 4 steps. Step 7 gives 7 / 2 = 3, and 3 mod 2 = 1. Step 1000001 gives
  // 500000 mod 2 = 0.
  const Case cases[] = {
      {&once, 3, -5, 0},
      {&once, 3, 0, 0},
      {&once, 3, 2, 0},
      {&once, 3, 3, 1},
      {&once, 3, 8, 2},
      {&once, 3, 9, 2},  // ended: the last image stays
      {&once, 3, std::numeric_limits<std::int64_t>::max(), 2},
      {&once, 2, 6, -1},  // image 2 is not in a set of two
      {&loop, 2, 1, 0},
      {&loop, 2, 2, 1},
      {&loop, 2, 4, 0},
      {&loop, 2, 7, 1},
      {&loop, 2, 1000001, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timelineFrameAt(*c.timeline, c.imageCount, c.steps), c.image)
        << (c.timeline == &once ? "once " : "loop ") << c.steps;
  }
}

TEST(TimelineMeasure, Length) {
  struct Case {
    const char* what;
    SprTimeline timeline;
    std::int64_t length;
  };
  SprTimeline noImage;
  noImage.stepLength = 4;
  noImage.program = {-9, -4};
  SprTimeline loopAfterStart;
  loopAfterStart.stepLength = 5;
  loopAfterStart.program = {0, 1, -7, 2, -1, 6};  // 0, then 1 2 1 2 ...
  SprTimeline longOnce;
  longOnce.stepLength = 0xFFFFFFFFu;
  longOnce.program = {0, 1, 0, 1, 0};
  // The spark's three images at step length 3 give 9. The last case's length, 5 × 0xFFFFFFFF =
  // 21474836475, exceeds 32 bits, so it must be summed in 64 bits.
  const Case cases[] = {
      {"ends after three images", timelineOf(kit::kitSparkSheet().timelines[0]), 9},
      {"jumps back to its start", timelineOf(kit::kitMistSheet().timelines[0]), -1},
      {"jumps back past its first image", loopAfterStart, -1},
      {"ends before any image", noImage, 0},
      {"largest step length", longOnce, 5 * std::int64_t{0xFFFFFFFF}},
  };
  // Every case passes an image count of 3.
  for (const Case& c : cases) EXPECT_EQ(timelineLength(c.timeline, 3), c.length) << c.what;
}

}  // namespace
}  // namespace halvex
