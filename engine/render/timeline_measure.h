#pragma once
// Questions about a sprite timeline that its owners ask without playing it
// themselves: which image shows after some steps, and how many steps it
// runs before it ends.

#include <cstdint>

#include "engine/formats/spr_index.h"

namespace halvex {

// The image a fresh player shows after max(steps, 0) steps; −1 none. A
// negative image count counts as 0.
std::int32_t timelineFrameAt(const SprTimeline& timeline, int imageCount, std::int64_t steps);

// The steps until the timeline ends, −1 for one that never ends (it is
// still running after word count + 1 images).
std::int64_t timelineLength(const SprTimeline& timeline, int imageCount);

}  // namespace halvex
