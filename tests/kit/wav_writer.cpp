/*
 * Builds WAVE bytes from chunks that callers assemble freely. The format helpers compute
 * consistent fmt fields, and the chunk helpers wrap fmt, fact and data contents. writeWav lays the
 * chunks out in RIFF order and patches the total size.
 */
#include "tests/kit/wav_writer.h"

#include <utility>

#include "tests/kit/byte_out.h"
#include "tests/kit/byte_writer.h"

namespace kit {

namespace {

void appendId(std::vector<std::uint8_t>& out, const std::string& id) {
  // Ids shorter than four characters are padded with spaces ("fmt" becomes "fmt "), and longer
  // ones are cut to four.
  for (std::size_t i = 0; i < 4; ++i) out.push_back(i < id.size() ? static_cast<std::uint8_t>(id[i]) : ' ');
}

}  // namespace

WavFormat pcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  WavFormat format;
  format.tag = 1;
  format.channels = channels;
  format.rate = rate;
  format.bits = bits;
  // Two channels of 16 bits give block align 4, and at 44100 Hz 176400 bytes per second.
  format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  format.bytesPerSecond = rate * format.blockAlign;
  return format;
}

WavFormat imaFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign) {
  WavFormat format;
  format.tag = 17;
  format.channels = channels;
  format.rate = rate;
  format.bits = 4;
  format.blockAlign = blockAlign;
  format.extensionSize = 2;
  // Each channel's 4-byte head holds the first frame; mono packs two codes
  // a byte, stereo whole 8-byte groups of 8 frames.
  const int payload = blockAlign - 4 * channels;
  // Mono at block align 256 has 252 payload bytes, so 505 frames; stereo at 512 has 504 bytes, 63
  // groups of 8, also 505 frames.
  format.samplesPerBlock = static_cast<std::uint16_t>(channels == 1 ? payload * 2 + 1 : payload / 8 * 8 + 1);
  // The product is taken in 64 bits; 22050 Hz mono at block align 256 gives 5644800 / 505,
  // truncated to 11177.
  format.bytesPerSecond = static_cast<std::uint32_t>(std::uint64_t{rate} * blockAlign / format.samplesPerBlock);
  return format;
}

WavChunk fmtChunk(const WavFormat& format) {
  std::vector<std::uint8_t> bytes;
  appendU16Le(bytes, format.tag);
  appendU16Le(bytes, format.channels);
  appendU32Le(bytes, format.rate);
  appendU32Le(bytes, format.bytesPerSecond);
  appendU16Le(bytes, format.blockAlign);
  appendU16Le(bytes, format.bits);
  if (format.extensionSize) {
    appendU16Le(bytes, *format.extensionSize);
    appendU16Le(bytes, format.samplesPerBlock);
  }
  return WavChunk{"fmt ", std::move(bytes), std::nullopt};
}

WavChunk factChunk(std::uint32_t frames) {
  std::vector<std::uint8_t> bytes;
  appendU32Le(bytes, frames);
  return WavChunk{"fact", std::move(bytes), std::nullopt};
}

WavChunk dataChunk(std::vector<std::uint8_t> bytes) { return WavChunk{"data", std::move(bytes), std::nullopt}; }

std::vector<std::uint8_t> writeWav(const std::vector<WavChunk>& chunks, std::optional<std::uint32_t> riffSize) {
  std::vector<std::uint8_t> out;
  appendId(out, "RIFF");
  appendU32Le(out, 0);
  appendId(out, "WAVE");
  for (const WavChunk& chunk : chunks) {
    appendId(out, chunk.id);
    // A given size word is written as is while the real contents follow, and the pad byte depends
    // on the real length.
    appendU32Le(out, chunk.sizeWord.value_or(static_cast<std::uint32_t>(chunk.contents.size())));
    out.insert(out.end(), chunk.contents.begin(), chunk.contents.end());
    if (chunk.contents.size() % 2 == 1) out.push_back(0);
  }
  // The size is written as 0 first and patched here; a lone 3-byte data chunk makes a 24-byte
  // file, so 16.
  putU32(out, 4, riffSize.value_or(static_cast<std::uint32_t>(out.size() - 8)));
  return out;
}

std::vector<std::uint8_t> sampleBytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  // The cast keeps the two's complement bits, so −1 is written FF FF.
  for (std::int16_t sample : samples) appendU16Le(bytes, static_cast<std::uint16_t>(sample));
  return bytes;
}

}  // namespace kit
