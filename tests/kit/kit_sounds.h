#pragma once
// Whole WAV sound files from interleaved samples, as the mixer's tests and
// benchmark play them: 16-bit PCM, and IMA ADPCM cut into blocks, one of
// which may be damaged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

// A 16-bit PCM file of the samples (channels × frames, interleaved).
std::vector<std::uint8_t> pcmWav(const std::vector<std::int16_t>& samples, std::uint16_t channels,
                                 std::uint32_t rate);

struct ImaWav {
  std::vector<std::uint8_t> file;
  // What a decoder gives: every frame of the blocks, the filling codes of a
  // partial last block included, up to a damaged block.
  std::vector<std::int16_t> decoded;
};

// An IMA ADPCM file of blocks of blockAlign bytes, each encoded on its own
// (the last one partial when the frames run out). The damaged block's first
// head gets the step index 89, which no decoder accepts.
ImaWav imaWav(const std::vector<std::int16_t>& samples, std::uint16_t channels, std::uint32_t rate,
              std::uint16_t blockAlign, std::optional<std::size_t> damagedBlock = std::nullopt);

}  // namespace kit
