/*
 * Wraps an AVI file whose first video stream is Motion JPEG and turns frame numbers into decoded
 * pixels. The constructor parses the AVI and finds the first video and sound streams. It checks
 * the codec and that frames exist, and caps the decoder at the film's size. frame() maps a number
 * to a chunk, stepping back over empty chunks, and returns the kept frame when that chunk is
 * already decoded. Otherwise it decodes into decoding_ and swaps it into frame_ only after the
 * size checks pass.
 */
#include "engine/film/mjpeg_film.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/byte_view.h"
#include "engine/film/jpeg_segments.h"
#include "engine/formats/format_error.h"

namespace halvex {

namespace {

constexpr const char* kSizeMismatch = "AVI: JPEG-Maße passen nicht zum Film";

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
  if (videoStream_ < 0) failFormat("AVI: kein Videostrom");
  const AviStream& stream = video();
  if (stream.compression != "MJPG" && stream.handler != "MJPG") {
    failFormat("AVI: Bild ist " + stream.compression + ", erwartet MJPG (gewandelte Fassung)");
  }
  if (stream.chunks.empty()) failFormat("AVI: keine Bilder");
  decoder_.setMaxSide(std::max(avi_.width, avi_.height));
  decoder_.setMaxPixels(std::uint64_t{avi_.width} * avi_.height);
}

const std::vector<std::uint32_t>& MjpegFilm::frame(std::uint32_t n) {
  const std::vector<AviChunk>& chunks = video().chunks;
  // Clamps n to the last chunk, so frame 999 of a 10-chunk film gives chunk 9; the constructor
  // refused an empty chunk list, so size() - 1 cannot wrap.
  std::size_t i = std::min<std::size_t>(n, chunks.size() - 1);
  while (i > 0 && chunks[i].size == 0) --i;
  if (std::int64_t(i) == decodedChunk_) return frame_;

  const AviChunk chunk = chunks[i];
  if (chunk.size == 0) failFormat("AVI: erstes Bild leer");
  // Testing the offset first keeps size_ - chunk.offset from wrapping below zero.
  if (chunk.offset > size_ || size_ - chunk.offset < chunk.size) throwViewSubOutOfRange();
  const std::uint8_t* picture = bytes_ + chunk.offset;
  // A picture of another size is refused from its frame header, before the
  // decoder allocates anything for it.
  std::uint32_t headerWidth = 0;
  std::uint32_t headerHeight = 0;
  if (readJpegFrameSize(picture, chunk.size, headerWidth, headerHeight) && !fitsFilm(headerWidth, headerHeight)) {
    failFormat(kSizeMismatch);
  }
  decoder_.decode(picture, chunk.size, decoding_);
  if (!fitsFilm(std::uint32_t(decoder_.width()), std::uint32_t(decoder_.height()))) failFormat(kSizeMismatch);
  frame_.swap(decoding_);
  decodedChunk_ = std::int64_t(i);
  return frame_;
}

}  // namespace halvex
