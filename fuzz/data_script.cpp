/*
 * Wraps the input's whole words as the data area of an otherwise empty assembled SCT module.
 */
#include "fuzz/data_script.h"

#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_module.h"

namespace halvex {

std::vector<std::uint8_t> dataScriptBytes(const std::uint8_t* data, std::size_t size) {
  static const kit::SctModule empty = kit::assembleSct("script init { }\ndata { zeros 1 }\n");
  kit::SctModule module = empty;
  // Trailing bytes beyond the last whole word are dropped: 7 bytes give one word. Fewer than 4
  // bytes keep the template's single zero word.
  const std::size_t words = size / 4;
  if (words > 0) module.data.assign(data, data + words * 4);
  return kit::writeSct(module);
}

}  // namespace halvex
