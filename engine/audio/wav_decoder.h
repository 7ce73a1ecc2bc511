#pragma once
// Decoding of a parsed WAV file into interleaved signed 16-bit frames, piece
// by piece (streams) or whole (clips).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formats/wav_file.h"

namespace halvex {

class WavDecoder {
 public:
  explicit WavDecoder(const WavInfo& info);

  const WavInfo& info() const { return info_; }
  std::uint32_t position() const { return position_; }

  // Decodes up to maxFrames frames from the read position into out
  // (channels × frames samples) and moves the position past them; 0 at the
  // end. IMA ADPCM blocks are decoded when first reached, so their errors
  // show here, not when parsing.
  std::uint32_t decode(std::int16_t* out, std::uint32_t maxFrames);

  // The read position becomes min(frame, frame count).
  void seek(std::uint32_t frame);

 private:
  void decodePcm(std::int16_t* out, std::uint32_t frames) const;
  void decodeIma(std::int16_t* out, std::uint32_t frames);
  // The bytes of an IMA ADPCM block: blockAlign of them, fewer at the end.
  ByteView blockBytes(std::uint64_t block) const;
  void holdBlock(std::uint64_t block);

  WavInfo info_;
  std::uint32_t position_ = 0;
  std::int64_t heldBlock_ = -1;  // index of the IMA block in blockSamples_
  std::uint32_t heldFrames_ = 0;
  std::vector<std::int16_t> blockSamples_;  // IMA ADPCM only
};

// A whole decoded sound; shared read-only by the clip cache and the voices
// that play it.
struct SoundClip {
  std::uint32_t rate = 0;
  std::uint16_t channels = 0;
  std::vector<std::int16_t> samples;  // interleaved, channels × frames

  std::size_t frames() const { return channels == 0 ? 0 : samples.size() / channels; }
};

// Parses and decodes a whole WAV file.
std::shared_ptr<const SoundClip> decodeWavClip(const std::uint8_t* bytes, std::size_t size);

}  // namespace halvex
