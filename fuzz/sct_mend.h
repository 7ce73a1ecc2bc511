#pragma once
// Puts right the words of an SCT file that depend on its size, so that a
// mutated input is not refused for its size alone and reaches the parser
// and the scripts: the size is cut to whole words, the end offset and the
// reference count follow the size, and the checksum of the checksummed
// variant follows the bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex {

// The mended copy of the bytes. The variant is the one the end offset
// names, else the one whose code offset (0x20) stands in its place. Bytes
// too short for a header come back only cut to whole words.
std::vector<std::uint8_t> mendSct(const std::uint8_t* data, std::size_t size);

}  // namespace halvex
