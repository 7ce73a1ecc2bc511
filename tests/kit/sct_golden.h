#pragma once
// SCT files typed word by word from the file layout (tests/kit/golden/sct:
// make_golden.py explains every word and writes the .sct files), each with
// the assembler text that must reproduce it byte for byte.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct SctGolden {
  std::string name;                // "smallest", "switch", "data_reference"
  std::vector<std::uint8_t> file;  // the committed .sct file
  std::string source;              // assembler text for the same file
};

// smallest: one empty script, plain, 44 bytes.
// switch: a switch with three cases (one of them on the block's end) and a
// default, a call, break and return; plain.
// data_reference: data words, an indexed data word and a data address in
// code, a string and a pointer word in the data; checksummed.
std::vector<SctGolden> sctGoldens();

// The golden of that name; throws std::out_of_range for an unknown name.
SctGolden sctGolden(const std::string& name);

}  // namespace kit
