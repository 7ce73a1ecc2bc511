#pragma once
// The player's three volumes as the mixer's channel gains.

#include "common/settings.h"
#include "engine/audio/mixer.h"

namespace halvex {

// Effects, speech and music get volumeGain of their volumes, in that order;
// the film channel keeps its gain.
void applyVolumes(const Settings& settings, Mixer& mixer);

}  // namespace halvex
