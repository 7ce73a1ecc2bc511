#pragma once
// Writes RNC method-1 streams from explicit tokens: blocks of steps, each
// step a literal run followed by a back-reference. Tests use it to build
// streams the packer would never make (for the reader's error cases) while
// the head's sizes and checksums stay right unless a test overrides them.
//
// Stream layout written here:
//   head, 18 bytes, big-endian: "RNC", method, unpacked size, packed size,
//   CRC-16 of the unpacked data, CRC-16 of the packed data, 2 spare bytes;
//   packed data: a bit stream in little-endian 16-bit words, bits taken from
//   the low end, starting with 2 unused bits. Each block holds three code
//   tables (literal-run lengths, distances, match lengths; each a 5-bit symbol
//   count and a 4-bit code length per symbol), a 16-bit pair count, and then
//   per step: literal-run value, the literal bytes, distance - 1, length - 2.
//   Literal bytes sit in the byte stream right after the word that holds the
//   last bit read before them; the bit words go on after the literals.
//   A value v is written as symbol v when v < 2, else as symbol s = bit width
//   of v followed by the s - 1 low bits of v.
//
// Broken streams whose packed CRC is still right (set option fields by
// assignment; g++ 12 warns about designated initializers that skip fields):
//   invalid code        a block with a back-reference and distanceTable = {}
//                       (or a literalRunTable without the needed symbol)
//   empty block         a block without steps, or pairCount = 0
//   literals past the   head.unpackedSize smaller than the literals so far
//     output end
//   literals past the   last step with literals, dropPackedEnd > 0 (the
//     packed end        literals are the last packed bytes)
//   reference before    a step whose distance exceeds the bytes so far
//     the start
//   copy past the end   head.unpackedSize below literals + copy length
//   wrong plain CRC     head.unpackedCrc
//   too many bits       a copy of length 131074 (value 2^17, symbol 18)

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

// One literal run and the back-reference after it. Every step of a block but
// the last has a back-reference (distance >= 1, length >= 2); the last step
// has none (distance 0, length 0).
struct RncStep {
  std::vector<std::uint8_t> literals;
  std::uint32_t distance = 0;  // bytes back from the end of the output
  std::uint32_t length = 0;    // bytes copied, one at a time (may overlap)
};

// Code lengths of one table for symbols 0..n-1 (n <= 31, each 0..15, 0 = no
// code).
using RncCodeLengths = std::vector<std::uint8_t>;

struct RncBlock {
  std::vector<RncStep> steps;  // may be empty: a block with pair count 0
  // Written instead of steps.size(); the steps are still all written.
  std::optional<std::uint16_t> pairCount;
  // Written instead of the tables built from the steps' symbol counts. A
  // symbol that has no code in such a table is written as a bit pattern that
  // matches no code of the table (throws std::logic_error if the table is
  // complete); its extra bits are then left out.
  std::optional<RncCodeLengths> literalRunTable;
  std::optional<RncCodeLengths> distanceTable;
  std::optional<RncCodeLengths> lengthTable;
};

// Head fields written instead of the computed ones.
struct RncHeadOverrides {
  std::optional<std::array<std::uint8_t, 3>> magic;  // "RNC"
  std::optional<std::uint8_t> method;                // 1
  std::optional<std::uint32_t> unpackedSize;
  std::optional<std::uint32_t> packedSize;
  std::optional<std::uint16_t> unpackedCrc;
  std::optional<std::uint16_t> packedCrc;
  std::array<std::uint8_t, 2> spare{};  // head bytes 16 and 17
};

struct RncStreamOptions {
  RncHeadOverrides head;
  std::uint8_t leadingBits = 0;    // the 2 unused bits at the start (0..3)
  std::size_t dropPackedEnd = 0;   // bytes cut off the packed data before its size and CRC are taken
  std::vector<std::uint8_t> appendPacked;  // bytes added after the packed data, likewise
};

// Largest value one symbol can carry in this writer (symbol 30).
inline constexpr std::uint32_t kRncLargestValue = (1u << 30) - 1;

// The symbol that carries value (value <= kRncLargestValue); symbols s >= 2
// are followed by s - 1 extra bits.
std::uint8_t rncSymbolOf(std::uint32_t value);

// The plain bytes the steps stand for: literals appended, back-references
// copied one byte at a time (bytes before the start count as 0, so streams
// with a reference before the start still get a size and CRC).
std::vector<std::uint8_t> rncPlainOf(const std::vector<RncBlock>& blocks);

// The whole RNC file (head and packed data) for the blocks. The head's
// unpacked size and CRC describe rncPlainOf(blocks). Throws
// std::invalid_argument for steps or tables that cannot be written.
std::vector<std::uint8_t> rncPackBlocks(const std::vector<RncBlock>& blocks, const RncStreamOptions& options = {});

// The same with the plain bytes given (they must be rncPlainOf(blocks)):
// saves expanding large inputs again.
std::vector<std::uint8_t> rncPackBlocks(const std::vector<RncBlock>& blocks, const std::vector<std::uint8_t>& plain,
                                        const RncStreamOptions& options);

// Huffman code lengths (at most 15 bits) for symbol counts: one entry per
// symbol up to the last counted one; a lone symbol gets length 1; no counted
// symbol gives an empty table.
RncCodeLengths rncCodeLengths(const std::vector<std::uint64_t>& counts);

}  // namespace kit
