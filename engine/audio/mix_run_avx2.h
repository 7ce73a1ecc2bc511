#pragma once
// The mixer's runs (mix_run.h) eight output frames at once in the 256-bit
// registers of AVX2, for CPUs that have it (hasAvx2 of
// common/cpu_features.h). Same arithmetic lane by lane, bit for bit.

#include <cstdint>

#include "engine/audio/mix_run.h"

namespace halvex {

// Mixes the run's first frames in whole groups of eight and returns how
// many it mixed; the position is not moved. Only where hasAvx2 says so.
std::uint32_t mixRunAvx2(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count);

}  // namespace halvex
