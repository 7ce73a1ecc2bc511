// The libFuzzer entry of one target; KORVEL_FUZZ_FUNCTION names its function.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return halvex::KORVEL_FUZZ_FUNCTION(data, size);
}
