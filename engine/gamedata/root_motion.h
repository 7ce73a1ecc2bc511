#pragma once
// How far an animation carries a character: the z distance of its root
// node's translation track from the first key to the last, and its last
// frame.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/data_root.h"

namespace halvex {

struct RootMotion {
  float distance = 0.0f;
  std::int32_t frames = 0;
};

// The probes of one catalogue build, by data path, so that a file shared
// by several folders is read once.
using RootMotionCache = std::map<std::string, RootMotion>;

// The motion of the animation file at the data path; (0, 0) for an empty
// path (not cached) and for a file that cannot be read or parsed.
RootMotion probeRootMotion(RootMotionCache& cache, const DataRoot& dataRoot, const std::string& path);

}  // namespace halvex
