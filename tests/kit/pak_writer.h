#pragma once
// PAK room files: unpacked, seven sections one after another, each a
// little-endian 32-bit length and that many bytes (RAW head, palette,
// pixels, occlusion, geometry, camera, colour cube); the file on disk is the
// RNC-packed form of that.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "tests/kit/raw_writer.h"
#include "tests/kit/rnc_packer.h"

namespace kit {

struct PakRoomParts {
  RawPicture picture;  // sections 0 to 2
  std::vector<std::uint8_t> occlusion;
  std::vector<std::uint8_t> geometry;
  std::vector<std::uint8_t> camera;
  std::vector<std::uint8_t> colourCube;
};

// The seven sections in file order.
std::vector<std::vector<std::uint8_t>> pakSectionList(const PakRoomParts& parts);

// Any number of sections, each behind its length; declaredLengths maps a
// section index to the length written instead of its true size.
std::vector<std::uint8_t> pakSections(const std::vector<std::vector<std::uint8_t>>& sections,
                                      const std::map<std::size_t, std::uint32_t>& declaredLengths = {});

// Sections of the given sizes; byte j of section i is 37i + j mod 256, so
// each section starts with a different byte.
std::vector<std::vector<std::uint8_t>> sectionsOfSizes(const std::vector<std::size_t>& sizes);

// The unpacked room file and the packed one.
std::vector<std::uint8_t> pakUnpacked(const PakRoomParts& parts);
std::vector<std::uint8_t> pakFile(const PakRoomParts& parts, const RncPackOptions& options = {});

// A width x height room: room-like pixels, the distinct palette, and room
// sections of 40, 96, 24 and 512 bytes filled as by sectionsOfSizes.
PakRoomParts samplePakRoom(std::uint32_t width, std::uint32_t height, std::uint64_t seed);

}  // namespace kit
