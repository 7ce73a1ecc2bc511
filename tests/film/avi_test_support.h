#pragma once
// Fixture files of the AVI tests (tests/fixtures/avi, made by make.sh
// there) and small views of parsed files.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/film/avi_file.h"
#include "engine/film/mjpeg_film.h"

namespace halvex::test {

using Bytes = std::vector<std::uint8_t>;

Bytes aviFixture(const std::string& name);

// The data of a chunk as a copy.
Bytes chunkData(const Bytes& file, const AviChunk& chunk);

// Little-endian 16-bit samples.
std::vector<std::int16_t> s16Samples(const Bytes& bytes);

// Checks what the film player requires of a converted film: the film's
// frame count (the chunks of its stream 0) and its main-header size.
void expectConvertedFrom(const MjpegFilm& converted, const AviFile& film);

// The text's bytes.
Bytes bytesOf(const std::string& text);

// The message of what the call throws; "" when it throws nothing.
template <typename F>
std::string thrownMessage(F call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace halvex::test
