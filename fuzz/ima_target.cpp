#include <algorithm>
#include <vector>

#include "engine/audio/wav_ima_block.h"
#include "engine/film/avi_ima_block.h"
#include "engine/formats/wav_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// One block through both decoders. Their layouts agree on whole groups of
// codes, so the frames both give must be the same, and both refuse the same
// heads.
void decodeBoth(const std::uint8_t* block, std::uint32_t length, std::uint32_t channels, bool cut) {
  const std::uint64_t frames = imaSamplesPerBlock(length, channels);
  const auto wanted = static_cast<std::uint32_t>(cut ? frames / 2 + 1 : frames);
  std::vector<std::int16_t> wav(std::size_t{wanted} * channels);
  std::uint32_t wavFrames = 0;
  const bool wavAccepts =
      readerAccepts({"WAV: "}, [&] { wavFrames = decodeImaBlock(block, length, channels, wav.data(), wanted); });
  expectResult(wavFrames <= wanted && wavFrames <= frames, "IMA: mehr Bilder als der Block hält");

  std::vector<std::int16_t> avi;
  std::size_t aviFrames = 0;
  const bool aviAccepts = readerAccepts({"IMA ADPCM: "}, [&] {
    aviFrames = decodeAviImaBlock(block, length, static_cast<int>(channels), avi);
  });
  if (!aviAccepts) {
    expectResult(avi.empty(), "IMA ADPCM: abgelehnter Block hängte an");
    return;
  }
  const std::size_t groups = (length - 4 * channels) / (4 * channels);
  expectResult(aviFrames == 8 * groups + 1 && avi.size() == aviFrames * channels, "IMA ADPCM: Bildzahl");
  if (!wavAccepts || wanted == 0) return;
  const std::size_t common = std::min<std::size_t>(wavFrames, aviFrames) * channels;
  expectResult(std::equal(wav.begin(), wav.begin() + std::ptrdiff_t(common), avi.begin()),
               "IMA: WAV- und AVI-Block dekodieren verschieden");
}

}  // namespace

int fuzzIma(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Byte 0: bit 0 stereo, bit 1 the WAV decoder asked for about half the
  // frames, bits 2..7 the block length in heads (4 bytes a channel); 0 makes
  // the rest one block.
  const std::uint32_t channels = (data[0] & 1u) != 0 ? 2 : 1;
  const bool cut = (data[0] & 2u) != 0;
  const std::size_t heads = data[0] >> 2;
  const std::uint8_t* rest = data + 1;
  const std::size_t restSize = std::min<std::size_t>(size - 1, 0xFFFFFFFFu);
  const std::size_t blockLength = heads == 0 ? restSize : heads * 4 * channels;
  for (std::size_t offset = 0; offset < restSize || offset == 0; offset += blockLength) {
    const auto length = static_cast<std::uint32_t>(std::min(blockLength, restSize - offset));
    decodeBoth(rest + offset, length, channels, cut);
    if (blockLength == 0) break;
  }
  return 0;
}

}  // namespace halvex
