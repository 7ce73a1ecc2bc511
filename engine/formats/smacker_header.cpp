/*
 * Reads the fixed 104-byte head of a Smacker film into a SmackerHeader, accepting only the two
 * signatures and rejecting implausible picture sizes and frame counts once every word has been
 * read; frameMilliseconds and smackerTrackInfo then decode the frame rate word and each track's
 * rate word.
 */
#include "engine/formats/smacker_header.h"

#include <cstring>

#include "engine/formats/format_error.h"

namespace halvex {

double SmackerHeader::frameMilliseconds() const {
  // A positive word is already milliseconds; a negative one is divided by −100, so −10000 gives
  // 100 ms.
  if (frameRate > 0) return double(frameRate);
  if (frameRate < 0) return double(frameRate) / -100.0;
  return 100.0;
}

SmackerTrackInfo smackerTrackInfo(std::uint32_t word) {
  SmackerTrackInfo info;
  // Bit 30 marks the track present, bit 31 compressed, bit 29 16-bit samples and bit 28 stereo.
  info.present = (word >> 30) & 1u;
  info.compressed = (word >> 31) & 1u;
  info.sixteenBit = (word >> 29) & 1u;
  info.stereo = (word >> 28) & 1u;
  // bink is a bool, so either of bits 26 and 27 being set makes it true.
  info.bink = (word >> 26) & 3u;
  // The low 24 bits are the sample rate in Hz.
  info.rate = word & 0xFFFFFFu;
  return info;
}

SmackerHeader parseSmackerHeader(ByteView file) {
  const ByteView signature = file.sub(0, 4);
  SmackerHeader h;
  if (std::memcmp(signature.data, "SMK2", 4) == 0) {
    h.version = 2;
  } else if (std::memcmp(signature.data, "SMK4", 4) == 0) {
    h.version = 4;
  } else {
    failFormat("Smacker: Kennung fehlt");
  }
  h.width = file.readU32(4);
  h.height = file.readU32(8);
  h.frames = file.readU32(12);
  h.frameRate = file.readI32(16);
  h.flags = file.readU32(20);
  for (std::uint32_t i = 0; i < 7; ++i) h.audioSize[i] = file.readU32(24 + 4 * i);
  h.treesSize = file.readU32(52);
  h.mmapSize = file.readU32(56);
  h.mclrSize = file.readU32(60);
  h.fullSize = file.readU32(64);
  h.typeSize = file.readU32(68);
  for (std::uint32_t i = 0; i < 7; ++i) h.audioRate[i] = file.readU32(72 + 4 * i);
  // The value is discarded; the read only makes a file shorter than the full head fail here.
  file.readU32(100);
  // The checks come after all reads, so a short file fails on the read before any plausibility
  // check.
  if (h.width == 0 || h.height == 0 || h.width > 4096 || h.height > 4096) {
    failFormat("Smacker: unplausible Bildgröße");
  }
  if (h.frames == 0 || h.frames > 100000) failFormat("Smacker: unplausible Bildzahl");
  return h;
}

}  // namespace halvex
