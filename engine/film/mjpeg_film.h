#pragma once
// A converted film: an AVI file whose video stream is Motion JPEG, every
// frame one baseline JPEG picture of the film's size. Frames are decoded on
// demand; an empty chunk repeats the frame before it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/film/avi_file.h"
#include "engine/film/jpeg_decoder.h"

namespace halvex {

class MjpegFilm {
 public:
  // Parses and checks the file (the bytes must outlive the film); decodes
  // nothing. Fails with "AVI: kein Videostrom", "AVI: Bild ist <code>,
  // erwartet MJPG (gewandelte Fassung)" when neither the compression nor
  // the handler of the video stream is "MJPG", and "AVI: keine Bilder".
  // The decoder accepts no picture larger than the film's larger side, nor
  // one of more pixels than the film's frames: a limit for a picture whose
  // later frame header gives another size than its first.
  MjpegFilm(const std::uint8_t* bytes, std::size_t size);

  // The pixels (0x00RRGGBB, width × height, row by row) of frame n, or of
  // the last frame beyond the end; valid until the next call. The frame
  // decoded last is kept and not decoded again. Fails with "AVI: erstes
  // Bild leer" when every chunk up to n is empty, with the decoder's errors
  // and with "AVI: JPEG-Maße passen nicht zum Film" (from the picture's
  // frame header before decoding, or from the decoded picture); after a
  // failure the frame kept before stays as it was.
  const std::vector<std::uint32_t>& frame(std::uint32_t n);

  std::uint32_t frameCount() const { return std::uint32_t(video().chunks.size()); }
  std::uint32_t width() const { return avi_.width; }
  std::uint32_t height() const { return avi_.height; }
  int videoStreamIndex() const { return videoStream_; }
  int soundStreamIndex() const { return soundStream_; }  // −1 for none
  const AviFile& avi() const { return avi_; }
  // The components of the picture decoded last.
  const JpegDecoder& decoder() const { return decoder_; }
  // The chunk the kept frame comes from, −1 before the first decode.
  std::int64_t decodedChunk() const { return decodedChunk_; }

 private:
  const AviStream& video() const { return avi_.streams[std::size_t(videoStream_)]; }
  bool fitsFilm(std::uint32_t pictureWidth, std::uint32_t pictureHeight) const {
    return pictureWidth == avi_.width && pictureHeight == avi_.height;
  }

  const std::uint8_t* bytes_;
  std::uint64_t size_;
  AviFile avi_;
  int videoStream_ = -1;
  int soundStream_ = -1;
  JpegDecoder decoder_;
  std::vector<std::uint32_t> frame_;
  std::int64_t decodedChunk_ = -1;
  std::vector<std::uint32_t> decoding_;  // the next frame until it has passed every check
};

}  // namespace halvex
