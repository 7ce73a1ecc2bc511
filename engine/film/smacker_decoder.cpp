/*
 * Sets up a Smacker film for decoding frame by frame, and decodes each frame's palette and sound
 * blocks before its picture. The constructor reads the header, the per-frame size words and type
 * bytes, and the four big trees. It sums each frame's file offset from the sizes with their two
 * low flag bits masked off. nextFrame advances current_ through decodeFrame, which reads a palette
 * block if type bit 0 is set, then one length-prefixed block per set sound-track bit, and treats
 * the rest as video. Films of doubled height copy each decoded row twice into a second image.
 */
#include "engine/film/smacker_decoder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

constexpr const char* kTreeNames[4] = {"MMap", "MClr", "Full", "Type"};

std::uint8_t widen6(std::uint8_t v) {
  v &= 0x3F;
  // Scales a 6-bit colour to 8 bits by repeating its top bits in the low ones: 63 gives 252 | 3 =
  // 255, and 0 stays 0.
  return std::uint8_t(v << 2 | v >> 4);
}

}  // namespace

SmackerDecoder::SmackerDecoder(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {
  const ByteView file = viewOf(bytes, size);
  header_ = parseSmackerHeader(file);
  if (header_.width % 4 != 0 || header_.height % 4 != 0) {
    failFormat("Smacker: Bildmaße nicht durch 4 teilbar");
  }
  for (std::size_t i = 0; i < 7; ++i) tracks_[i] = smackerTrackInfo(header_.audioRate[i]);

  const std::uint32_t n = header_.tableFrames();
  ByteReader reader(file);
  reader.seek(kSmackerHeaderBytes);
  frameSizes_.resize(n);
  for (std::uint32_t& s : frameSizes_) s = reader.readU32();
  frameTypes_.resize(n);
  for (std::uint8_t& t : frameTypes_) t = reader.readU8();

  const ByteView treeData = file.sub(reader.position, header_.treesSize);
  SmackerBitReader bits(treeData.data, treeData.size);
  for (std::size_t k = 0; k < 4; ++k) {
    try {
      trees_[k] = readBigTree(bits);
    } catch (const std::exception& e) {
      failFormat(std::string(e.what()) + " (Baum " + kTreeNames[k] + ")");
    }
  }
  reader.skip(header_.treesSize);

  frameOffsets_.resize(n);
  std::uint64_t offset = reader.position;
  for (std::uint32_t i = 0; i < n; ++i) {
    frameOffsets_[i] = offset;
    // Each step checks the running offset, so a frame whose masked size runs past the file end
    // fails here, not at decode time.
    offset += frameSizes_[i] & ~3u;
    if (offset > size_) failFormat("Smacker: Bild " + std::to_string(i) + " hinter Dateiende");
  }

  image_.width = header_.width;
  image_.height = header_.height;
  image_.pixels.assign(std::size_t(header_.width) * header_.height, 0);
  if (header_.doubledHeight()) {
    doubled_.width = header_.width;
    doubled_.height = 2 * header_.height;
    doubled_.pixels.assign(std::size_t(header_.width) * 2 * header_.height, 0);
  }
}

bool SmackerDecoder::nextFrame(bool loop) {
  const std::int64_t next = current_ + 1;
  if (next < std::int64_t(header_.frames)) {
    decodeFrame(std::uint32_t(next));
    current_ = next;
    return true;
  }
  if (!loop) return false;
  // Looping decodes index frames (the ring frame) when the film has one, else frame 0. Either way
  // current_ becomes 0, so the next step continues at frame 1.
  decodeFrame(header_.ringFrame() ? header_.frames : 0);
  current_ = 0;
  return true;
}

void SmackerDecoder::decodeFrame(std::uint32_t n) {
  const std::uint32_t size = frameSizes_[n] & ~3u;
  const ByteView frame = viewOf(bytes_, size_).sub(frameOffsets_[n], size);
  const std::uint8_t type = frameTypes_[n];
  std::uint64_t p = 0;
  if (type & 1u) {
    if (size == 0) failFormat("Smacker: Palettenblock fehlt");
    const std::uint32_t length = frame.readU8(0);
    if (length == 0) failFormat("Smacker: Palettenblock mit Länge 0");
    decodePalette(frame.sub(1, 4 * length - 1));
    // The palette block's first byte gives its length in 4-byte units, that byte included: length
    // 3 is 12 bytes, 11 after the length byte.
    p = 4 * length;
  }
  for (int track = 0; track < 7; ++track) {
    if (!(type & (2u << track))) continue;
    const std::uint32_t length = frame.readU32(p);
    if (length < 4) failFormat("Smacker: Tonblock zu kurz");
    if (soundSink) decodeAudio(track, frame.sub(p + 4, length - 4), n);
    p += length;
  }
  if (p > size) throwViewSubOutOfRange();
  decodeVideo(frame.data + p, size - p);
  if (header_.doubledHeight()) {
    const std::size_t w = image_.width;
    for (std::size_t y = 0; y < image_.height; ++y) {
      const std::uint8_t* row = image_.pixels.data() + y * w;
      std::copy(row, row + w, doubled_.pixels.data() + 2 * y * w);
      std::copy(row, row + w, doubled_.pixels.data() + (2 * y + 1) * w);
    }
  }
}

void SmackerDecoder::decodePalette(ByteView block) {
  // Copy commands read the palette as it stood before this block, even after earlier commands of
  // the block have overwritten those entries, hence the snapshot.
  const std::array<std::uint8_t, 768> old = palette_.rgb;
  std::uint8_t* const out = palette_.rgb.data();
  std::uint32_t c = 0;
  std::uint64_t at = 0;
  while (c < 256) {
    const std::uint8_t b = block.readU8(at++);
    if (b & 0x80) {
      c += (b & 0x7Fu) + 1;
    } else if (b & 0x40) {
      const std::uint32_t count = (b & 0x3Fu) + 1;
      const std::uint32_t from = block.readU8(at++);
      if (from + count > 256) failFormat("Smacker: Palettenkopie über Index 255");
      // Copies stop at entry 255, but c still advances by the full count, which ends the loop.
      const std::uint32_t n = std::min(count, 256 - c);
      std::copy(old.begin() + 3 * from, old.begin() + 3 * (from + n), out + 3 * c);
      c += count;
    } else {
      out[3 * c] = widen6(b);
      out[3 * c + 1] = widen6(block.readU8(at++));
      out[3 * c + 2] = widen6(block.readU8(at++));
      ++c;
    }
  }
}

}  // namespace halvex
