/*
 * Lays out a minimal PE file byte by byte: a DOS head padded to headerOffset, then the signature,
 * the file header, the optional header and one 40-byte header per section. Section data follows at
 * offsets computed by rounding up to kPeFileAlignment. Fields left unset in PeImage get values
 * consistent with the layout, and set ones are written as given even when they contradict it.
 */
#include "tests/kit/pe_writer.h"

#include <algorithm>

#include "tests/kit/byte_writer.h"

namespace kit {
namespace {

constexpr std::uint16_t kExecutableImage = 0x0102;
constexpr std::uint32_t kReadableData = 0x40000040;

std::uint32_t roundUp(std::size_t value, std::uint32_t step) {
  // This rounds up to a multiple of step. For example, 0x1F9 becomes 0x200 and 0x200 stays 0x200.
  return static_cast<std::uint32_t>((value + step - 1) / step * step);
}

// Writes the value's low bytes at offset, as far as they fit.
void putLe(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value, int width) {
  // Bytes that would fall past the end are dropped. An optionalHeaderSize below 40 therefore cuts
  // off the alignment fields, or even the image base, without any error.
  for (int i = 0; i < width && offset + i < out.size(); ++i) {
    out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::vector<std::uint8_t> optionalHeader(const PeImage& image) {
  // Offsets here are counted from the optional header's start, which lies 24 bytes after the
  // signature. So the image base at +52 from the signature is at 28 here.
  std::vector<std::uint8_t> header(image.optionalHeaderSize, 0);
  putLe(header, 0, image.magic, 2);
  putLe(header, 28, image.imageBase, 4);
  putLe(header, 32, kPeSectionAlignment, 4);
  putLe(header, 36, kPeFileAlignment, 4);
  return header;
}

}  // namespace

std::vector<std::uint8_t> writePe(const PeImage& image) {
  // The buffer is at least 64 bytes, so the offset word at 60 always fits. It is then cut to
  // headerOffset, so a headerOffset below 64 loses part or all of that word.
  std::vector<std::uint8_t> out(std::max<std::size_t>(image.headerOffset, 64), 0);
  std::copy(image.dosMagic.begin(), image.dosMagic.end(), out.begin());
  putLe(out, 60, image.headerOffsetField.value_or(image.headerOffset), 4);
  out.resize(image.headerOffset);

  ByteWriter header;
  for (const char c : image.signature) header.u8(static_cast<std::uint8_t>(c));
  // The section count is truncated to 16 bits. The timestamp, symbol table pointer and symbol
  // count are all zero.
  header.u16(image.machine).u16(static_cast<std::uint32_t>(image.sections.size())).u32(0).u32(0).u32(0);
  header.u16(image.optionalHeaderSize).u16(kExecutableImage);
  header.bytes(optionalHeader(image));

  // Where each section's data goes: after the headers, file-aligned.
  std::uint32_t next = roundUp(image.headerOffset + header.size() + 40 * image.sections.size(), kPeFileAlignment);
  // With the default headerOffset of 0x80 and one section, this starts at 0x80 + 4 + 20 + 224 + 40
  // = 416, which rounds up to 0x200.
  std::vector<std::uint32_t> offsets;
  for (const PeSectionData& section : image.sections) {
    offsets.push_back(next);
    next = roundUp(next + section.bytes.size(), kPeFileAlignment);
  }
  for (std::size_t i = 0; i < image.sections.size(); ++i) {
    const PeSectionData& section = image.sections[i];
    std::string name = section.name;
    // Names are padded with NULs to 8 bytes, and longer names are cut to 8.
    name.resize(8, '\0');
    for (const char c : name) header.u8(static_cast<std::uint8_t>(c));
    header.u32(static_cast<std::uint32_t>(section.bytes.size())).u32(section.virtualAddress);
    header.u32(section.rawSize.value_or(static_cast<std::uint32_t>(section.bytes.size())));
    header.u32(section.rawOffset.value_or(offsets[i]));
    // The relocation and line number fields are zero, followed by the section flags.
    header.u32(0).u32(0).u32(0).u32(kReadableData);
  }
  out.insert(out.end(), header.data().begin(), header.data().end());
  for (std::size_t i = 0; i < image.sections.size(); ++i) {
    // Zero padding reaches the computed offset. A set rawOffset changes only the header field, and
    // the data still lands at the computed position.
    out.resize(offsets[i], 0);
    out.insert(out.end(), image.sections[i].bytes.begin(), image.sections[i].bytes.end());
  }
  return out;
}

}  // namespace kit
