#pragma once
// The sections of a 32-bit PE program file, as far as tables inside it are
// read: each section's virtual address (the image base added) and its raw
// bytes in the file. Strings are read through the virtual addresses that
// such tables hold.
//
//   const std::vector<PeSection> sections = readPeSections(viewOf(bytes));
//   const std::string name = peString(sections, 0x00403010);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"

namespace halvex {

struct PeSection {
  // The section's virtual address plus the image base; 64 bits, so that it
  // and its end never wrap.
  std::uint64_t virtualAddress = 0;
  ByteView bytes;  // the section's raw data, inside the file's bytes
};

// Throws "keine EXE", "keine PE-Datei", "keine 32-Bit-PE-Datei" or the byte
// views' range errors (a section whose raw data ends beyond the file). A
// file without sections gives an empty list. The views point into bytes.
std::vector<PeSection> readPeSections(ByteView bytes);

// The zero-terminated string at the virtual address, in the first section
// that holds the address. Throws "Zeiger auf keine Zeichenkette" when no
// section holds it or no zero byte comes within 128 bytes, and the byte
// view's read error when the string runs to its section's end.
std::string peString(const std::vector<PeSection>& sections, std::uint32_t va);

}  // namespace halvex
