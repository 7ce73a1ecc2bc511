/*
 * Walks the PE headers to the section table and maps each section's virtual address to its raw
 * bytes, so that peString can turn a virtual address stored in the file into a string. The offsets
 * are 64-bit, so header and table arithmetic cannot wrap.
 */
#include "engine/formats/pe_sections.h"

#include "engine/formats/format_error.h"

namespace halvex {
namespace {

constexpr std::uint16_t kMzSignature = 0x5A4D;
constexpr std::uint32_t kPeSignature = 0x00004550;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint64_t kHeaderOffsetAt = 60;
constexpr std::uint64_t kFileHeaderSize = 24;  // the signature and the file header
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint32_t kLongestString = 128;  // bytes searched for the zero byte

}  // namespace

std::vector<PeSection> readPeSections(ByteView bytes) {
  if (bytes.readU16(0) != kMzSignature) failFormat("keine EXE");
  // Offset 60 holds the position of the PE signature. The file header follows the signature, and
  // the optional header starts 24 bytes after it.
  const std::uint64_t header = bytes.readU32(kHeaderOffsetAt);
  if (bytes.readU32(header) != kPeSignature) failFormat("keine PE-Datei");
  const std::uint16_t sectionCount = bytes.readU16(header + 6);
  const std::uint16_t optionalSize = bytes.readU16(header + 20);
  if (bytes.readU16(header + 24) != kPe32Magic) failFormat("keine 32-Bit-PE-Datei");
  const std::uint64_t imageBase = bytes.readU32(header + 52);

  std::vector<PeSection> sections;
  sections.reserve(sectionCount);
  // The section table follows the optional header, whose size the file header gives.
  const std::uint64_t table = header + kFileHeaderSize + optionalSize;
  for (std::uint64_t i = 0; i < sectionCount; ++i) {
    const std::uint64_t entry = table + i * kSectionHeaderSize;
    const std::uint32_t virtualAddress = bytes.readU32(entry + 12);
    const std::uint32_t rawSize = bytes.readU32(entry + 16);
    const std::uint32_t rawOffset = bytes.readU32(entry + 20);
    sections.push_back(PeSection{virtualAddress + imageBase, bytes.sub(rawOffset, rawSize)});
  }
  return sections;
}

std::string peString(const std::vector<PeSection>& sections, std::uint32_t va) {
  for (const PeSection& section : sections) {
    if (va < section.virtualAddress || va >= section.virtualAddress + section.bytes.size) continue;
    const std::uint64_t start = va - section.virtualAddress;
    std::string text;
    for (std::uint32_t i = 0; i < kLongestString; ++i) {
      const std::uint8_t c = section.bytes.readU8(start + i);
      if (c == 0) return text;
      text.push_back(static_cast<char>(c));
    }
    // A string longer than 128 bytes stops the search here instead of trying later sections.
    break;
  }
  failFormat("Zeiger auf keine Zeichenkette");
}

}  // namespace halvex
