#pragma once
// The head of a Smacker film ("SMK2", "SMK4"): 104 bytes, little-endian,
// of which the first 100 are kept as 25 words; the word at offset 100 must
// be there but means nothing. After it come the frame size words, the
// frame type bytes, the tree data and the frames.

#include <array>
#include <cstdint>

#include "engine/core/byte_view.h"

namespace halvex {

inline constexpr std::uint32_t kSmackerHeaderBytes = 104;
inline constexpr std::uint32_t kSmackerRingFrame = 1u;      // flags bit 0
inline constexpr std::uint32_t kSmackerInterlaced = 2u;     // flags bit 1, not used
inline constexpr std::uint32_t kSmackerDoubledHeight = 4u;  // flags bit 2

struct SmackerHeader {
  int version = 0;  // 2 for "SMK2", 4 for "SMK4"
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t frames = 0;  // without the ring frame
  std::int32_t frameRate = 0;
  std::uint32_t flags = 0;
  std::array<std::uint32_t, 7> audioSize{};  // largest sound block per track, not used
  std::uint32_t treesSize = 0;
  std::uint32_t mmapSize = 0;  // the four trees' table sizes, not used
  std::uint32_t mclrSize = 0;
  std::uint32_t fullSize = 0;
  std::uint32_t typeSize = 0;
  std::array<std::uint32_t, 7> audioRate{};  // one rate word per sound track

  // > 0: the rate in ms; < 0: in units of 10 µs, negated; 0: 100 ms.
  double frameMilliseconds() const;
  bool ringFrame() const { return (flags & kSmackerRingFrame) != 0; }
  bool doubledHeight() const { return (flags & kSmackerDoubledHeight) != 0; }
  // Entries of the frame tables: the frames and the ring frame.
  std::uint32_t tableFrames() const { return frames + (ringFrame() ? 1u : 0u); }
};

// One sound track as its rate word describes it.
struct SmackerTrackInfo {
  bool present = false;     // bit 30
  bool compressed = false;  // bit 31
  bool sixteenBit = false;  // bit 29
  bool stereo = false;      // bit 28
  bool bink = false;        // bit 26 or 27: Bink sound, refused when decoded
  std::uint32_t rate = 0;   // bits 0..23, Hz
};

SmackerTrackInfo smackerTrackInfo(std::uint32_t rateWord);

// Fails with "Smacker: Kennung fehlt" without the signature, "Smacker:
// unplausible Bildgröße" for a width or height of 0 or above 4096 and
// "Smacker: unplausible Bildzahl" for 0 frames or more than 100000; a file
// too short for the head fails with the byte view's errors.
SmackerHeader parseSmackerHeader(ByteView file);

}  // namespace halvex
