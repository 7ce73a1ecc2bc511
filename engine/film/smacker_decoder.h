#pragma once
// A Smacker film ("SMK2", "SMK4") decoded frame by frame into an 8-bit
// picture and a 256-colour palette, its sound handed block by block to a
// sink. The decoder reads bytes it does not own (a mapped file or its
// owner's vector), which must outlive it.
//
// Construction reads the head, the frame tables and the four 16-bit trees
// (MMap, MClr, Full, Type) and decodes no frame; nextFrame steps through
// the frames, the ring frame included. After the first frames a frame
// decodes without allocating.
//
// Failures are std::runtime_error with German messages beginning
// "Smacker: ", or the byte views' errors for reads outside the file or a
// frame. A failure inside nextFrame leaves the current frame index as it
// was; the picture and the palette keep what was changed before it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/pcm_block.h"
#include "engine/core/byte_view.h"
#include "engine/core/indexed_image.h"
#include "engine/film/film_frame_decoder.h"
#include "engine/formats/smacker_header.h"
#include "engine/film/smacker_tree.h"
#include "engine/formats/palette.h"

namespace halvex {

// An 8-bit picture: width × height palette indices, row by row.
struct SmackerImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;

  IndexedImage view() const { return IndexedImage{int(width), int(height), pixels.data()}; }
};

// Compressed sound blocks may unpack to 4 MiB at most.
inline constexpr std::uint32_t kSmackerMaxUnpackedSound = 4u << 20;

class SmackerDecoder : public FilmFrameDecoder {
 public:
  // Fails as parseSmackerHeader does, with "Smacker: Bildmaße nicht durch 4
  // teilbar", "Smacker: Bild <n> hinter Dateiende" and a tree's failure
  // followed by " (Baum <name>)".
  SmackerDecoder(const std::uint8_t* bytes, std::size_t size);

  // Decodes the next frame; with loop the frame after the last is the ring
  // frame (shown as frame 0) or frame 0. False, changing nothing, after the
  // last frame without loop.
  bool nextFrame(bool loop) override;

  const SmackerHeader& header() const { return header_; }
  const std::array<SmackerTrackInfo, 7>& tracks() const { return tracks_; }
  const SmackerImage& image() const { return image_; }
  // Rows doubled; empty unless the film has doubled height.
  const SmackerImage& doubledImage() const { return doubled_; }
  // The picture as the film shows it: the doubled one for films of doubled
  // height, else the frame image.
  IndexedImage shownImage() const override { return header_.doubledHeight() ? doubled_.view() : image_.view(); }
  const Palette& palette() const override { return palette_; }
  // −1 before the first frame.
  std::int64_t currentFrame() const { return current_; }

  // Takes the decoded sound blocks; without it sound blocks are skipped.
  PcmBlockSink soundSink;

 private:
  void decodeFrame(std::uint32_t n);
  void decodePalette(ByteView block);
  void decodeAudio(int track, ByteView block, std::uint32_t frame);
  void decodeVideo(const std::uint8_t* data, std::size_t size);
  std::int16_t* sampleBuffer(std::uint64_t count);
  void prepareSound();
  std::uint64_t largestSoundBlock() const;
  std::size_t decodeCompressedAudio(const SmackerTrackInfo& info, ByteView block);

  const std::uint8_t* bytes_;
  std::uint64_t size_;
  SmackerHeader header_;
  std::array<SmackerTrackInfo, 7> tracks_{};
  std::vector<std::uint64_t> frameOffsets_;
  std::vector<std::uint32_t> frameSizes_;  // the words as read, flags in the low two bits
  std::vector<std::uint8_t> frameTypes_;
  std::array<SmackerBigTree, 4> trees_;  // MMap, MClr, Full, Type
  SmackerImage image_;
  SmackerImage doubled_;
  Palette palette_;
  std::int64_t current_ = -1;

  // Kept from block to block so that sound decodes without allocating;
  // made ready at the first sound block.
  bool soundPrepared_ = false;
  std::array<SmackerSmallTree, 4> soundTrees_;
  std::vector<std::int16_t> samples_;
};

}  // namespace halvex
