/*
 * Helpers for the AVI tests: loading fixture files, copying chunk data, reading 16-bit samples,
 * checking a converted film against its source, and turning text into bytes.
 */
#include "tests/film/avi_test_support.h"

#include <gtest/gtest.h>

#include "common/files.h"

namespace halvex::test {

Bytes aviFixture(const std::string& name) { return readFile(std::string(KORVEL_AVI_FIXTURES) + "/" + name); }

Bytes chunkData(const Bytes& file, const AviChunk& chunk) {
  // The chunk must lie inside file.
  return Bytes(file.begin() + std::ptrdiff_t(chunk.offset), file.begin() + std::ptrdiff_t(chunk.offset + chunk.size));
}

std::vector<std::int16_t> s16Samples(const Bytes& bytes) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  // Low byte first: 0x34, 0x12 gives 0x1234; an odd last byte is dropped.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return samples;
}

void expectConvertedFrom(const MjpegFilm& converted, const AviFile& film) {
  EXPECT_EQ(converted.frameCount(), film.streams.at(0).chunks.size());
  EXPECT_EQ(converted.width(), film.width);
  EXPECT_EQ(converted.height(), film.height);
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace halvex::test
