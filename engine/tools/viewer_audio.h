#pragma once

#include <string>

#include "engine/core/data_root.h"

namespace halvex {

// Plays a sound and a music file beside a viewer. Without either it holds
// no audio device.
class ViewerAudio {
 public:
  ViewerAudio(const DataRoot& dataRoot, const std::string& sound, const std::string& music);
};

}  // namespace halvex
