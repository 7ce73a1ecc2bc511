#pragma once
// One block of decoded film sound as the film decoders deliver it to their
// sound sink.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace halvex {

struct PcmBlock {
  int track = 0;  // Smacker track 0..6, or the AVI stream index
  std::uint32_t rate = 0;
  int channels = 0;
  const std::int16_t* samples = nullptr;  // channels × frames, interleaved; valid during the call only
  std::size_t frames = 0;
  double startSeconds = 0.0;  // film time of the first frame
};

// Takes the blocks of a film decoder.
using PcmBlockSink = std::function<void(const PcmBlock&)>;

}  // namespace halvex
