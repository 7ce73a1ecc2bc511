#pragma once
// Writes 32-bit PE program files as far as a reader of their sections sees
// them: the DOS head ("MZ", the PE header's offset at 60), the signature
// "PE\0\0", the 20-byte file header (section count at +6 and the optional
// header's size at +20 from the signature), the optional header (magic at
// +24, image base at +52, file alignment 0x200), 40-byte section headers
// (virtual size +8, virtual address +12, raw size +16, raw offset +20), then
// each section's raw data at the next multiple of the file alignment.
// Every field a test may break can be set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct PeSectionData {
  std::string name;                  // at most 8 bytes
  std::uint32_t virtualAddress = 0;  // relative to the image base
  std::vector<std::uint8_t> bytes;
  std::optional<std::uint32_t> rawSize;    // the bytes' size when unset
  std::optional<std::uint32_t> rawOffset;  // where the writer puts the bytes when unset
};

struct PeImage {
  std::string dosMagic = "MZ";
  std::uint32_t headerOffset = 0x80;
  std::optional<std::uint32_t> headerOffsetField;  // the word at 60; headerOffset when unset
  std::string signature = std::string("PE\0\0", 4);
  std::uint16_t machine = 0x14C;  // i386
  std::uint16_t magic = 0x10B;    // PE32; 0x20B is PE32+
  std::uint32_t imageBase = 0x400000;
  std::uint16_t optionalHeaderSize = 224;
  std::vector<PeSectionData> sections;
};

inline constexpr std::uint32_t kPeFileAlignment = 0x200;
inline constexpr std::uint32_t kPeSectionAlignment = 0x1000;

std::vector<std::uint8_t> writePe(const PeImage& image);

}  // namespace kit
