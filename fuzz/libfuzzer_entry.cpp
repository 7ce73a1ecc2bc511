// The libFuzzer entry of one target; KORVEL_FUZZ_FUNCTION names its function.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

// The World's targets write the kit game on their first call, which takes
// longer than the time allowed for one input: an empty input first, before
// the clock runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::uint8_t none[1] = {};
  halvex::KORVEL_FUZZ_FUNCTION(none, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return halvex::KORVEL_FUZZ_FUNCTION(data, size);
}
