#pragma once
// AVI files (RIFF "AVI " with OpenDML "AVIX" continuations) as the films
// and their converted versions hold them: the main header, the streams with
// their headers and formats, and per stream the data chunks of the movi
// lists in file order. Refusals are std::runtime_error with a German
// message that begins "AVI: "; reads outside a chunk throw the byte views'
// errors. Offsets and sizes are 64-bit, so no sum of file values wraps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

// One data chunk: where its data starts in the file, and its size.
struct AviChunk {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

struct AviStream {
  // "strh"
  std::string type;     // "vids", "auds", ...
  std::string handler;  // four characters
  std::uint32_t scale = 0;
  std::uint32_t rate = 0;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  std::uint32_t suggestedBufferSize = 0;
  std::uint32_t quality = 0;
  std::uint32_t sampleSize = 0;

  std::vector<std::uint8_t> format;  // the raw "strf" payload
  std::vector<AviChunk> chunks;

  // "vids": the BITMAPINFOHEADER
  std::int32_t pictureWidth = 0;
  std::int32_t pictureHeight = 0;
  std::uint16_t bitCount = 0;
  std::string compression;  // four characters

  // "auds": the WAVEFORMATEX
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint32_t bytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t samplesPerBlock = 0;  // the word after cbSize when cbSize > 1, else 0

  // rate / scale; 0 when scale is 0.
  double framesPerSecond() const;
};

struct AviFile {
  // "avih", its ten words in file order
  std::uint32_t microsecondsPerFrame = 0;
  std::uint32_t maxBytesPerSecond = 0;
  std::uint32_t paddingGranularity = 0;
  std::uint32_t flags = 0;
  std::uint32_t totalFrames = 0;
  std::uint32_t initialFrames = 0;
  std::uint32_t streamCount = 0;
  std::uint32_t suggestedBufferSize = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  std::vector<AviStream> streams;  // in the order of their strl lists
};

// Walks the file's chunks. Chunks are found by walking the movi lists (the
// idx1 index is not used); a chunk "NNxx" belongs to stream NN when that
// stream was read before it, else it is dropped.
AviFile parseAvi(const std::uint8_t* bytes, std::size_t size);

}  // namespace halvex
