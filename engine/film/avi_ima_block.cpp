/*
 * Decodes one IMA ADPCM block. The channel heads seed each channel's predictor and step index, and
 * the predictors are written as the first frame. Each 4-byte group of a channel then fills 8 of
 * its samples across the next 8 frames, interleaved with the other channel.
 */
#include "engine/film/avi_ima_block.h"

#include "engine/audio/ima_adpcm.h"
#include "engine/formats/format_error.h"

namespace halvex {

std::size_t decodeAviImaBlock(const std::uint8_t* bytes, std::size_t length, int channels,
                              std::vector<std::int16_t>& out) {
  if (channels != 1 && channels != 2) failFormat("IMA ADPCM: nur Mono und Stereo");
  const std::size_t headBytes = 4 * std::size_t(channels);
  // Every refusal comes before out is resized, so a refused block leaves out unchanged.
  if (length < headBytes) failFormat("IMA ADPCM: Block kürzer als sein Kopf");
  ImaChannel state[2];
  for (int c = 0; c < channels; ++c) {
    const std::uint8_t* head = bytes + 4 * c;
    if (head[2] > kImaMaxStepIndex) failFormat("IMA ADPCM: Schrittindex über 88");
    state[c] = imaChannel(std::int16_t(head[0] | (head[1] << 8)), head[2]);
  }

  // A group is 4 bytes per channel, the head's size; e.g. a 2048-byte stereo block has (2048 − 8)
  // / 8 = 255 groups and 2041 frames.
  const std::size_t groups = (length - headBytes) / headBytes;
  const std::size_t frames = 8 * groups + 1;
  const std::size_t first = out.size();
  out.resize(first + frames * std::size_t(channels));
  std::int16_t* frame = out.data() + first;
  for (int c = 0; c < channels; ++c) frame[c] = std::int16_t(state[c].predictor);
  frame += channels;

  const std::uint8_t* group = bytes + headBytes;
  for (std::size_t g = 0; g < groups; ++g, frame += 8 * channels) {
    for (int c = 0; c < channels; ++c, group += 4) {
      std::int16_t* sample = frame + c;
      // Each byte gives two consecutive samples of channel c, so the pointer steps two frames.
      for (int k = 0; k < 4; ++k, sample += 2 * channels) {
        sample[0] = imaDecodeNibble(state[c], group[k] & 0x0Fu);
        sample[channels] = imaDecodeNibble(state[c], group[k] >> 4);
      }
    }
  }
  return frames;
}

}  // namespace halvex
