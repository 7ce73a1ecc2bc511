/*
 * Builds WAV byte images from interleaved 16-bit samples. PCM is written as one format chunk and
 * one data chunk. IMA ADPCM is encoded block by block, and the samples a decoder should yield are
 * collected alongside the file.
 */
#include "tests/kit/kit_sounds.h"

#include <algorithm>

#include "tests/kit/ima_writer.h"
#include "tests/kit/wav_writer.h"

namespace kit {

std::vector<std::uint8_t> pcmWav(const std::vector<std::int16_t>& samples, std::uint16_t channels,
                                 std::uint32_t rate) {
  return writeWav({fmtChunk(pcmFormat(channels, rate, 16)), dataChunk(sampleBytes(samples))});
}

ImaWav imaWav(const std::vector<std::int16_t>& samples, std::uint16_t channels, std::uint32_t rate,
              std::uint16_t blockAlign, std::optional<std::size_t> damagedBlock) {
  const WavFormat format = imaFormat(channels, rate, blockAlign);
  // Interleaved samples per block: with samplesPerBlock 8 and 2 channels, each block takes 16
  // samples.
  const std::size_t blockSamples = std::size_t{format.samplesPerBlock} * channels;
  ImaWav result;
  std::vector<std::uint8_t> data;
  for (std::size_t start = 0, block = 0; start < samples.size(); start += blockSamples, ++block) {
    const auto first = samples.begin() + static_cast<std::ptrdiff_t>(start);
    // The last block is cut at samples.size() and may be partial; imaBlock encodes whatever it is
    // given.
    const auto last = samples.begin() + static_cast<std::ptrdiff_t>(std::min(start + blockSamples, samples.size()));
    ImaEncoded encoded = imaBlock(std::vector<std::int16_t>(first, last), channels);
    // Byte 2 of an IMA block head is its step index, so the damaged block carries 89 there.
    if (damagedBlock && block == *damagedBlock) encoded.block[2] = 89;
    // Blocks from the damaged one on still go into the file, but their samples are left out of
    // decoded.
    if (!damagedBlock || block < *damagedBlock) {
      result.decoded.insert(result.decoded.end(), encoded.decoded.begin(), encoded.decoded.end());
    }
    data.insert(data.end(), encoded.block.begin(), encoded.block.end());
  }
  result.file = writeWav({fmtChunk(format), dataChunk(std::move(data))});
  return result;
}

}  // namespace kit
