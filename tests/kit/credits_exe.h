#pragma once
// Program files (PE32, pe_writer.h) that carry the end credits' tables.
// From the signature on, in little-endian 32-bit words (a VA is a virtual
// address inside the file):
//   0          the signature 1, 1, 2, 2, 2, 0
//   24 + 28n   picture n: VA of its name, x, y and four words 0; after the
//              last picture a word 0 when it lies before the program
//   312        the program: per step its op word, for ops 2, 3 and 4 the
//              operand word after it; a text line is its string's VA
//
// The file has three sections: ".text" (filler bytes), ".rdata" (every
// name and text, zero-terminated) and ".data" (four filler words, then
// each set of tables in turn), at virtual addresses 0x1000 apart or more.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/pe_writer.h"

namespace kit {

struct ExePicture {
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// op 0..5 with the operand for ops 2, 3 and 4; op 6 a text line; op
// kExeRawWord writes the operand as a word of its own (a VA of the test's
// choice, say).
struct ExeStep {
  std::int32_t op = 0;
  std::int32_t operand = 0;
  std::string text;
};
inline constexpr std::int32_t kExeRawWord = -1;

struct ExeCreditsTables {
  std::vector<ExePicture> pictures;  // at most 10
  std::vector<ExeStep> program;
};

inline constexpr std::uint32_t kCreditsExeImageBase = 0x400000;
// The offset of the first signature in ".data".
inline constexpr std::uint32_t kCreditsExeTablesStart = 16;

// The file's sections, for tests that change the PE's fields.
PeImage creditsPeImage(const std::vector<ExeCreditsTables>& tables);
std::vector<std::uint8_t> creditsExe(const std::vector<ExeCreditsTables>& tables);

}  // namespace kit
