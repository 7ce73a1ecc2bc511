#pragma once
// A WAV file decoded while it plays: the mapping of the file and a decoder
// over it. Owned by one mixer voice at a time.

#include <memory>

#include "common/mapped_file.h"
#include "engine/audio/wav_decoder.h"

namespace halvex {

class WavStream {
 public:
  // Parses the mapped file; parseWav's errors pass to the caller.
  explicit WavStream(std::shared_ptr<const MappedFile> file);

  const WavInfo& info() const { return decoder_.info(); }
  WavDecoder& decoder() { return decoder_; }

 private:
  std::shared_ptr<const MappedFile> file_;  // keeps the decoder's bytes alive
  WavDecoder decoder_;
};

}  // namespace halvex
