#pragma once
// WAVE sound files (RIFF "WAVE"): PCM with 8 or 16 bits and IMA ADPCM with
// 4 bits, mono or stereo, 4000 to 96000 Hz. Errors begin "WAV: ".

#include <cstddef>
#include <cstdint>

#include "engine/core/byte_view.h"

namespace halvex {

// The format tags of a WAVE file's "fmt " chunk, the same in an AVI film's
// sound stream.
inline constexpr std::uint16_t kWavFormatPcm = 1;
inline constexpr std::uint16_t kWavFormatImaAdpcm = 17;
// The id and the length in front of a RIFF chunk's bytes (WAVE and AVI).
inline constexpr std::uint64_t kRiffChunkHead = 8;
// The head of each channel that starts an IMA ADPCM block.
inline constexpr std::uint32_t kImaHeadBytes = 4;

struct WavInfo {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;  // frames per second
  std::uint16_t bitsPerSample = 0;
  // Bytes per block: PCM channels × bits / 8 (the file's value is not
  // used), IMA ADPCM the file's value.
  std::uint16_t blockAlign = 0;
  std::uint16_t samplesPerBlock = 0;  // frames per IMA block; 1 for PCM
  ByteView data;                      // the "data" chunk inside the caller's bytes
  std::uint32_t frameCount = 0;
  bool factPresent = false;
  std::uint32_t factCount = 0;
};

// Frames that an IMA ADPCM block of byteCount bytes holds: 0 below the
// heads (4 × channels bytes); mono (n − 4) × 2 + 1; stereo
// ((n − 8) / 8) × 8 + 1 (only whole 8-byte groups count). 0 for other
// channel counts.
std::uint64_t imaSamplesPerBlock(std::uint64_t byteCount, std::uint32_t channels);

// Reads the RIFF chunks of a whole file held in memory. The data view
// points into the bytes, which must outlive the result. A frame count
// beyond 32 bits is held as 0xFFFFFFFF.
WavInfo parseWav(const std::uint8_t* bytes, std::size_t size);

}  // namespace halvex
