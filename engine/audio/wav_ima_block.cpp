#include "engine/audio/wav_ima_block.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/ima_adpcm.h"

namespace halvex {

namespace {

constexpr std::uint32_t kHeadBytes = 4;

ImaChannel readHead(const std::uint8_t* head) {
  const std::uint32_t index = head[2];
  if (index > static_cast<std::uint32_t>(kImaMaxStepIndex)) {
    throw std::runtime_error("WAV: IMA-Schrittindex " + std::to_string(index) + " über 88");
  }
  const auto predictor = static_cast<std::int16_t>(head[0] | (head[1] << 8));
  return ImaChannel{predictor, static_cast<std::int32_t>(index)};
}

// Frames 1.. of a mono block: two codes a byte.
void decodeMono(const std::uint8_t* codes, ImaChannel& channel, std::int16_t* out, std::uint32_t frames) {
  std::uint32_t frame = 1;
  for (; frame + 1 < frames; frame += 2, ++codes) {
    out[frame] = imaDecodeNibble(channel, *codes & 0x0F);
    out[frame + 1] = imaDecodeNibble(channel, *codes >> 4);
  }
  if (frame < frames) out[frame] = imaDecodeNibble(channel, *codes & 0x0F);
}

// Frames 1.. of a stereo block: per 8 frames 4 bytes left, 4 bytes right.
void decodeStereo(const std::uint8_t* codes, ImaChannel* channels, std::int16_t* out, std::uint32_t frames) {
  for (std::uint32_t frame = 1; frame < frames; frame += 8, codes += 8) {
    const std::uint32_t count = std::min<std::uint32_t>(8, frames - frame);
    for (std::uint32_t c = 0; c < 2; ++c) {
      const std::uint8_t* group = codes + 4 * c;
      std::int16_t* target = out + 2 * frame + c;
      ImaChannel& channel = channels[c];
      for (std::uint32_t k = 0; k < count; ++k) {
        target[2 * k] = imaDecodeNibble(channel, (group[k >> 1] >> (4 * (k & 1))) & 0x0F);
      }
    }
  }
}

}  // namespace

std::uint32_t decodeImaBlock(const std::uint8_t* block, std::uint32_t byteCount, std::uint32_t channels,
                             std::int16_t* out, std::uint32_t maxFrames) {
  const auto frames =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(maxFrames, imaSamplesPerBlock(byteCount, channels)));
  if (frames == 0) return 0;
  ImaChannel state[2];
  for (std::uint32_t c = 0; c < channels; ++c) {
    state[c] = readHead(block + kHeadBytes * c);
    out[c] = static_cast<std::int16_t>(state[c].predictor);
  }
  const std::uint8_t* codes = block + kHeadBytes * channels;
  if (channels == 1) {
    decodeMono(codes, state[0], out, frames);
  } else {
    decodeStereo(codes, state, out, frames);
  }
  return frames;
}

}  // namespace halvex
