#pragma once
// PAK room files: RNC-packed, seven length-prefixed sections: the
// background picture as RAW head, palette and pixels, then the occlusion,
// geometry, camera and colour-cube sections.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/formats/raw_image.h"

namespace halvex {

enum PakSection : std::size_t {
  kPakRawHead = 0,
  kPakPalette = 1,
  kPakPixels = 2,
  kPakOcclusion = 3,
  kPakGeometry = 4,
  kPakCamera = 5,
  kPakColourCube = 6,
  kPakSectionCount = 7,
};

// The unpacked room file with views on its sections. The views point into
// the room's own bytes: a copy points its views into its copy of them.
struct PakRoom {
  std::vector<std::uint8_t> bytes;
  std::vector<ByteView> sections;
  RawImage picture;

  PakRoom() = default;
  PakRoom(const PakRoom& other);
  PakRoom& operator=(const PakRoom& other);
  PakRoom(PakRoom&&) noexcept = default;
  PakRoom& operator=(PakRoom&&) noexcept = default;
};

// Splits unpacked bytes into their length-prefixed sections (any number).
std::vector<ByteView> splitPakSections(ByteView unpacked);

// Splits the unpacked bytes of a room file into its seven sections and
// builds its background picture. Errors begin "PAK: " or "RAW: ".
PakRoom parseUnpackedPak(std::vector<std::uint8_t> unpacked);

// Unpacks a whole PAK file, then the same.
PakRoom parsePak(const std::uint8_t* bytes, std::size_t count);

}  // namespace halvex
