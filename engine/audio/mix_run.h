#pragma once
// The mixer's inner loop: a run of output frames of one voice, each
// interpolated linearly between its source frames P and P + 1 and added to
// the float mix with the voice's gains. The arithmetic per frame is fixed
// (f = the position's fraction as a float × 2⁻³², value = a + (b − a) × f,
// mix += value × gain, each step rounded to float), so the vector code and
// the plain code give the same mix bit for bit.

#include <cstdint>

namespace halvex {

inline constexpr float kMixFractionScale = 1.0f / 4294967296.0f;  // 2⁻³²: a position's fraction as a float
inline constexpr std::uint64_t kMixWholeStep = std::uint64_t{1} << 32;

// A voice's gains for one render.
struct VoiceGains {
  float left = 0.0f;
  float right = 0.0f;
};

// Frames of a voice whose source frames P and P + 1 are both among the
// frames in use, for every output frame of the run.
struct MixRun {
  const std::int16_t* frames = nullptr;  // the frames in use, interleaved
  std::uint64_t blockStart = 0;          // the source frame of frames[0]
  std::uint64_t position = 0;            // 32.32, of the run's first output frame
  std::uint64_t step = 0;                // 32.32
  std::uint16_t channels = 1;            // 1 or 2; a mono frame goes to both sides
};

// Adds count stereo frames to mix (2 values a frame, left first) and
// returns the position after them.
std::uint64_t mixRun(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count);
// The same arithmetic one frame at a time, without vector instructions.
std::uint64_t mixRunPortable(const MixRun& run, const VoiceGains& gains, float* mix, std::uint32_t count);

// Adds the one frame between a and its neighbour b (both of channels
// values) at the position's fraction of the way.
void mixFrame(const std::int16_t* a, const std::int16_t* b, std::uint16_t channels, std::uint64_t position,
              const VoiceGains& gains, float* mix);

}  // namespace halvex
