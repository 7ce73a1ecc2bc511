#pragma once
// The sound of an AVI film, one data chunk at a time: 16-bit PCM or IMA
// ADPCM (avi_ima_block.h), delivered as PcmBlocks whose track is the
// stream's index.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/pcm_block.h"
#include "engine/film/avi_file.h"

namespace halvex {

class AviAudioStream {
 public:
  // The bytes and the stream must outlive the object. Fails with "AVI: kein
  // Tonstrom" for a stream that is not "auds" and with "AVI: Tonformat <n>
  // nicht unterstützt" for formats other than PCM and IMA ADPCM.
  AviAudioStream(const std::uint8_t* bytes, std::size_t size, const AviStream& stream, int streamIndex);

  // Decodes the next chunk and hands it to the sink when one is set; false
  // when no chunk is left. A chunk that fails is consumed all the same; the
  // frames decoded stay as they were and the sink is not called. PCM of
  // other than 16 bits fails with "AVI: nur 16-Bit-PCM", PCM of no channels
  // with "AVI: Tonstrom ohne Kanäle"; IMA ADPCM cut into blocks of the
  // stream's block align (a block align of 0 makes one block of no bytes,
  // shorter than its head).
  bool decodeNext(const PcmBlockSink& sink);

  // The film player reads these to decode ahead and resets them to 0 to
  // start the sound again.
  std::size_t nextChunk = 0;
  std::uint64_t framesDecoded = 0;

 private:
  std::size_t decodePcm(const std::uint8_t* data, std::size_t size);
  std::size_t decodeIma(const std::uint8_t* data, std::size_t size);

  const std::uint8_t* bytes_;
  std::uint64_t size_;
  const AviStream& stream_;
  int streamIndex_;
  std::vector<std::int16_t> samples_;
};

}  // namespace halvex
