#include "engine/film/mjpeg_film.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"

namespace halvex {

namespace {

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

int firstStream(const AviFile& avi, const char* type) {
  for (std::size_t i = 0; i < avi.streams.size(); ++i) {
    if (avi.streams[i].type == type) return int(i);
  }
  return -1;
}

}  // namespace

MjpegFilm::MjpegFilm(const std::uint8_t* bytes, std::size_t size)
    : bytes_(bytes), size_(size), avi_(parseAvi(bytes, size)) {
  videoStream_ = firstStream(avi_, "vids");
  soundStream_ = firstStream(avi_, "auds");
  if (videoStream_ < 0) fail("AVI: kein Videostrom");
  const AviStream& stream = video();
  if (stream.compression != "MJPG" && stream.handler != "MJPG") {
    fail("AVI: Bild ist " + stream.compression + ", erwartet MJPG (gewandelte Fassung)");
  }
  if (stream.chunks.empty()) fail("AVI: keine Bilder");
  decoder_.setMaxSide(std::max(avi_.width, avi_.height));
  decoder_.setMaxPixels(std::uint64_t{avi_.width} * avi_.height);
}

const std::vector<std::uint32_t>& MjpegFilm::frame(std::uint32_t n) {
  const std::vector<AviChunk>& chunks = video().chunks;
  std::size_t i = std::min<std::size_t>(n, chunks.size() - 1);
  while (i > 0 && chunks[i].size == 0) --i;
  if (std::int64_t(i) == decodedChunk_) return frame_;

  const AviChunk chunk = chunks[i];
  if (chunk.size == 0) fail("AVI: erstes Bild leer");
  if (chunk.offset > size_ || size_ - chunk.offset < chunk.size) throwViewSubOutOfRange();
  decoder_.decode(bytes_ + chunk.offset, chunk.size, decoding_);
  if (std::uint32_t(decoder_.width()) != avi_.width || std::uint32_t(decoder_.height()) != avi_.height) {
    fail("AVI: JPEG-Maße passen nicht zum Film");
  }
  frame_.swap(decoding_);
  decodedChunk_ = std::int64_t(i);
  return frame_;
}

}  // namespace halvex
