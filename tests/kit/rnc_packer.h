#pragma once
// An RNC method-1 packer: finds back-references with a hash chain, splits
// the steps into blocks and gives each block Huffman tables built from its
// own symbol counts (see rnc_stream.h for the stream layout).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/kit/rnc_stream.h"

namespace kit {

struct RncPackOptions {
  // Steps (literal run + back-reference pairs) per block, 1..65535. With 1
  // every block is a single literal run and no back-reference is used.
  std::size_t maxPairsPerBlock = 4096;
  std::uint32_t maxDistance = 131072;     // 1..131072 (value 131071, 16 extra bits)
  std::uint32_t maxMatchLength = 131073;  // 3..131073 (value 131071)
  std::uint32_t maxLiteralRun = 131071;   // 1..131071; a longer run ends the block
  RncStreamOptions stream;                // head overrides and the like
};

// The blocks rncPack writes for plain; rncPlainOf of them gives plain back.
std::vector<RncBlock> rncPlan(const std::vector<std::uint8_t>& plain, const RncPackOptions& options = {});

// The whole packed file: head and packed data. Empty input gives a head with
// unpacked size 0 and no block.
std::vector<std::uint8_t> rncPack(const std::vector<std::uint8_t>& plain, const RncPackOptions& options = {});

}  // namespace kit
