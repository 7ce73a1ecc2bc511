/*
 * Keeps the shared file mapping alive and builds the decoder from the WAV parsed from its bytes; a
 * null mapping is parsed as zero bytes.
 */
#include "engine/audio/wav_stream.h"

#include <utility>

namespace halvex {

namespace {

WavInfo parseMapped(const MappedFile* file) {
  return file ? parseWav(file->data(), file->size()) : parseWav(nullptr, 0);
}

}  // namespace

// file_ is declared before decoder_, so it has already taken the pointer when decoder_ parses
// through file_.get().
WavStream::WavStream(std::shared_ptr<const MappedFile> file)
    : file_(std::move(file)), decoder_(parseMapped(file_.get())) {}

}  // namespace halvex
