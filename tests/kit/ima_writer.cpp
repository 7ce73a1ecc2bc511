/*
 * Builds IMA ADPCM blocks in two ways: from given heads and 4-bit codes, which are packed in the
 * mono or stereo nibble layout, or from interleaved 16-bit frames run through an encoder. The
 * encoder keeps one Coder per channel, whose sample and step index move by the decoder's own rule,
 * so the decoded samples it records are what a reader of the block should produce. Both paths
 * round the code count up through paddedCount, and the frame path hands its codes to the first
 * imaBlock for packing.
 */
#include "tests/kit/ima_writer.h"

#include <algorithm>
#include <cstddef>

#include "tests/kit/byte_out.h"

namespace kit {

namespace {

// The 89 quantiser steps of IMA ADPCM and the step index change per code
// magnitude, as the IMA recommendation lists them.
const int kStepSizes[89] = {
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
    66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878,
    2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845,
    8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086,
    29794, 32767};
// Indexed by the code without its sign bit: magnitudes 0 to 3 lower the step index by one, 4 to 7
// raise it by 2, 4, 6 or 8.
const int kIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// One channel's decoder state; it starts from the head's predictor and step index so that each
// later code moves it exactly as a decoder would.
struct Coder {
  int sample = 0;
  int index = 0;

  // The decoder's rule: the step's eighth plus the step, its half and its
  // quarter for code bits 2, 1 and 0; bit 3 is the sign.
  void apply(int code) {
    const int step = kStepSizes[index];
    int delta = step >> 3;
    if (code & 4) delta += step;
    if (code & 2) delta += step >> 1;
    if (code & 1) delta += step >> 2;
    // The sample saturates instead of overflowing: at 32760 with a delta of 20 it becomes 32767.
    sample = std::clamp(code & 8 ? sample - delta : sample + delta, -32768, 32767);
    // Keeping the index within 0..88 keeps every later kStepSizes lookup in range.
    index = std::clamp(index + kIndexShift[code & 7], 0, 88);
  }

  // Picks the code bit by bit, greedily. At index 0 (step 7), sample 0 and target 10, 10 >= 7 sets
  // bit 4 and leaves 3, and 3 >= 3 sets bit 2, giving code 6.
  int encode(int target) {
    int difference = target - sample;
    int code = 0;
    if (difference < 0) {
      code = 8;
      difference = -difference;
    }
    int step = kStepSizes[index];
    for (int bit = 4; bit != 0; bit >>= 1, step >>= 1) {
      if (difference >= step) {
        code |= bit;
        difference -= step;
      }
    }
    // The sample moves by the decoder's rounded delta, not by the exact difference. For code 6
    // that delta is 0 + 7 + 3 = 10, and the index rises by 6.
    apply(code);
    return code;
  }
};

// Mono rounds up to 2 codes (one byte), any other channel count to 8 codes (4 bytes a channel). So
// 5 codes become 6 for mono and 8 for stereo.
std::size_t paddedCount(std::size_t count, std::size_t channels) {
  const std::size_t unit = channels == 1 ? 2 : 8;
  return (count + unit - 1) / unit * unit;
}

}  // namespace

std::vector<std::uint8_t> imaBlock(const std::vector<ImaHead>& heads,
                                   const std::vector<std::vector<std::uint8_t>>& codes) {
  std::vector<std::uint8_t> block;
  for (const ImaHead& head : heads) {
    appendU16Le(block, static_cast<std::uint16_t>(head.predictor));
    block.push_back(head.stepIndex);
    block.push_back(head.reserved);
  }
  std::size_t longest = 0;
  for (const auto& list : codes) longest = std::max(longest, list.size());
  // Padding follows the longest list; code() fills the shorter lists and the padding with zero
  // codes.
  const std::size_t count = paddedCount(longest, codes.size());
  auto code = [&](std::size_t channel, std::size_t i) -> std::uint8_t {
    // Only the low nibble is kept, so a value above 15 loses its high bits.
    return i < codes[channel].size() ? codes[channel][i] & 0x0F : 0;
  };
  if (codes.size() == 1) {
    for (std::size_t i = 0; i < count; i += 2) {
      block.push_back(static_cast<std::uint8_t>(code(0, i) | code(0, i + 1) << 4));
    }
    return block;
  }
  // Each group of 8 codes is written channel after channel, 4 bytes each, before the next group
  // begins.
  for (std::size_t group = 0; group < count; group += 8) {
    for (std::size_t channel = 0; channel < codes.size(); ++channel) {
      for (std::size_t i = group; i < group + 8; i += 2) {
        block.push_back(static_cast<std::uint8_t>(code(channel, i) | code(channel, i + 1) << 4));
      }
    }
  }
  return block;
}

ImaEncoded imaBlock(const std::vector<std::int16_t>& frames, int channels, std::uint8_t stepIndex) {
  const auto width = static_cast<std::size_t>(channels);
  const std::size_t frameCount = frames.size() / width;
  // The first frame goes into the head, so only the frames after it become codes. Four stereo
  // frames give 3 codes, which are padded to 8.
  const std::size_t codeCount = paddedCount(frameCount == 0 ? 0 : frameCount - 1, width);
  std::vector<ImaHead> heads;
  std::vector<std::vector<std::uint8_t>> codes(width);
  ImaEncoded result;
  // Per channel, one head sample plus every padded code, interleaved like the input frames.
  result.decoded.resize((codeCount + 1) * width);
  for (std::size_t c = 0; c < width; ++c) {
    Coder coder{frameCount == 0 ? 0 : frames[c], stepIndex};
    heads.push_back(ImaHead{static_cast<std::int16_t>(coder.sample), stepIndex, 0});
    result.decoded[c] = static_cast<std::int16_t>(coder.sample);
    for (std::size_t i = 1; i <= codeCount; ++i) {
      if (i < frameCount) {
        codes[c].push_back(static_cast<std::uint8_t>(coder.encode(frames[i * width + c])));
      } else {
        // Follows the decoder over a zero filler code. Code 0 still adds step >> 3 and lowers the
        // index, so the decoded tail can drift from the last frame.
        coder.apply(0);
      }
      result.decoded[i * width + c] = static_cast<std::int16_t>(coder.sample);
    }
  }
  result.block = imaBlock(heads, codes);
  return result;
}

}  // namespace kit
