#pragma once

#include <vector>

#include "engine/formats/anm_sample.h"

namespace halvex {

// Figures are animated on the spot: the first node's sample loses its
// horizontal motion (translation and first key x and z become 0; the
// height stays), so the root never leaves the figure's position.
inline void holdInPlace(std::vector<NodePose>& samples) {
  if (samples.empty()) return;
  NodePose& root = samples.front();
  root.translation.x = 0.0f;
  root.translation.z = 0.0f;
  root.firstKey.x = 0.0f;
  root.firstKey.z = 0.0f;
}

}  // namespace halvex
