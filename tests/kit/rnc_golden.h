#pragma once
// RNC streams assembled by hand, bit by bit (derivations in rnc_golden.cpp).
// They anchor both the kit's stream writer and the engine's reader on bytes
// that no code of ours produced.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/rnc_stream.h"

namespace kit {

struct RncGolden {
  std::string name;
  std::vector<std::uint8_t> file;   // head and packed data
  std::vector<std::uint8_t> plain;  // what the stream unpacks to
  std::vector<RncBlock> blocks;     // the tokens the stream was assembled from
};

// "ABC" as one literal run.
RncGolden rncGoldenLiterals();
// "A" and a distance-1 back-reference of length 5: "AAAAAA".
RncGolden rncGoldenRun();
// Two blocks: "HI", then an empty literal run, a distance-2 back-reference of
// length 4 and the literal "!": "HIHIHI!".
RncGolden rncGoldenTwoBlocks();

std::vector<RncGolden> rncGoldens();

}  // namespace kit
