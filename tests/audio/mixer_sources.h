#pragma once
// Sources for the mixer's tests: clips made in memory, streams over files
// in a test's folder, and renders into a fresh buffer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/mapped_file.h"
#include "engine/audio/mixer.h"
#include "tests/kit/temp_folder.h"

namespace halvex {

using Samples = std::vector<std::int16_t>;
using Bytes = std::vector<std::uint8_t>;

inline std::shared_ptr<const SoundClip> clipOf(std::uint32_t rate, std::uint16_t channels, Samples samples) {
  auto clip = std::make_shared<SoundClip>();
  clip->rate = rate;
  clip->channels = channels;
  clip->samples = std::move(samples);
  return clip;
}

inline std::unique_ptr<WavStream> streamOf(const kit::TempFolder& folder, const std::string& name, const Bytes& file) {
  return std::make_unique<WavStream>(std::make_shared<const MappedFile>(folder.write(name, file)));
}

// frames stereo frames of the mixer's output.
inline Samples render(Mixer& mixer, std::uint32_t frames) {
  Samples out(2 * std::size_t{frames}, 0x5A5A);
  mixer.render(out.data(), frames);
  return out;
}

// Stereo frames with both sides equal.
inline Samples bothSides(const Samples& values) {
  Samples out;
  for (const std::int16_t value : values) out.insert(out.end(), {value, value});
  return out;
}

inline PlayParams on(SoundChannel channel, bool loop = false, float volume = 1.0f, float pan = 0.0f) {
  return PlayParams{channel, volume, pan, loop};
}

}  // namespace halvex
