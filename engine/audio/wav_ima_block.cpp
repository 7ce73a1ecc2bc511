#include "engine/audio/wav_ima_block.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/ima_adpcm.h"
#include "engine/formats/wav_file.h"

namespace halvex {

namespace {

// Codes k = 0..7 of a group of 4 bytes are its bits 4k..4k + 3.
std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

ImaChannel readHead(const std::uint8_t* head) {
  const std::uint32_t index = head[2];
  if (index > static_cast<std::uint32_t>(kImaMaxStepIndex)) {
    throw std::runtime_error("WAV: IMA-Schrittindex " + std::to_string(index) + " über 88");
  }
  const auto predictor = static_cast<std::int16_t>(head[0] | (head[1] << 8));
  return imaChannel(predictor, index);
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
// The two channels are decoded side by side, a left and a right sample at a
// time, so that their chains of dependent steps overlap.
void decodeStereo(const std::uint8_t* codes, ImaChannel* channels, std::int16_t* out, std::uint32_t frames) {
  ImaChannel left = channels[0];
  ImaChannel right = channels[1];
  for (std::uint32_t frame = 1; frame < frames; frame += 8, codes += 8) {
    const std::uint32_t count = std::min<std::uint32_t>(8, frames - frame);
    const std::uint32_t leftCodes = littleEndian32(codes);
    const std::uint32_t rightCodes = littleEndian32(codes + 4);
    std::int16_t* target = out + 2 * frame;
    for (std::uint32_t k = 0; k < count; ++k) {
      target[2 * k] = imaDecodeNibble(left, leftCodes >> (4 * k));
      target[2 * k + 1] = imaDecodeNibble(right, rightCodes >> (4 * k));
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
    state[c] = readHead(block + kImaHeadBytes * c);
    out[c] = static_cast<std::int16_t>(state[c].predictor);
  }
  const std::uint8_t* codes = block + kImaHeadBytes * channels;
  if (channels == 1) {
    decodeMono(codes, state[0], out, frames);
  } else {
    decodeStereo(codes, state, out, frames);
  }
  return frames;
}

}  // namespace halvex
