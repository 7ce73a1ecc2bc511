#pragma once
// WAVE files as RIFF chunks: "RIFF", a size word (the file's size − 8
// unless given), "WAVE", then the chunks in the order given, each a 4-byte
// id, a little-endian size word, the contents and one pad byte after an odd
// size. Tests choose every field, so damaged and unusual files are as easy
// to write as good ones.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct WavChunk {
  std::string id;  // four characters
  std::vector<std::uint8_t> contents;
  std::optional<std::uint32_t> sizeWord;  // written instead of the contents' size
};

// The "fmt " chunk's fields: format tag (1 PCM, 17 IMA ADPCM), channels,
// rate, bytes per second, block align, bits per sample; with an extension
// size, also that word and the samples per block (20 bytes in all).
struct WavFormat {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint32_t bytesPerSecond = 44100;
  std::uint16_t blockAlign = 2;
  std::uint16_t bits = 16;
  std::optional<std::uint16_t> extensionSize;
  std::uint16_t samplesPerBlock = 0;
};

// Consistent formats: PCM with block align channels × bits / 8; IMA ADPCM
// with 4 bits, extension size 2 and the frames a block of that size holds.
WavFormat pcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);
WavFormat imaFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign);

WavChunk fmtChunk(const WavFormat& format);
WavChunk factChunk(std::uint32_t frames);
WavChunk dataChunk(std::vector<std::uint8_t> bytes);

std::vector<std::uint8_t> writeWav(const std::vector<WavChunk>& chunks,
                                   std::optional<std::uint32_t> riffSize = std::nullopt);

// The little-endian bytes of 16-bit samples.
std::vector<std::uint8_t> sampleBytes(const std::vector<std::int16_t>& samples);

}  // namespace kit
