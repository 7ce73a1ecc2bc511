#pragma once
// What SDL's disk audio driver wrote (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=<path>): every frame the engine gave the sound device,
// 16-bit stereo, left first, little-endian.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The file's samples; none when it cannot be read.
std::vector<std::int16_t> diskAudioSamples(const std::string& path);

// The samples from the first frame with a nonzero sample on, at most count
// of them: what was heard once the leading silence was over.
std::vector<std::int16_t> afterTheSilence(const std::vector<std::int16_t>& samples, std::size_t count);

}  // namespace kit
