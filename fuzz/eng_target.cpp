#include "engine/formats/eng_text.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// A key that does not come from the file, so that its size field is read as
// whatever the bytes give.
constexpr EngScrambleKey kFixedKey{{0x5A, 0xC3, 0x17}, 0x2B};

}  // namespace

int fuzzEng(const std::uint8_t* data, std::size_t size) {
  readerAccepts({"ENG: "}, [&] { parseEng(data, size); });
  readerAccepts({"ENG: "}, [&] { parseEng(data, size, kFixedKey); });
  return 0;
}

}  // namespace halvex
