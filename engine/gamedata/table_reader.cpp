/*
 * Reads words and strings from a script image's data memory, turning away any address outside the
 * 32-bit range before it reaches the VM.
 */
#include "engine/gamedata/table_reader.h"

#include <limits>

namespace halvex {
namespace {

bool fitsWord(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool TableReader::isData(std::int64_t address) const {
  return fitsWord(address) && image_.vm().isDataAddress(static_cast<std::int32_t>(address));
}

std::int32_t TableReader::word(std::int64_t address, std::int64_t i) {
  // i counts words, so word 3 of 1000 lies at 1012; the sum is checked, not just the base.
  const std::int64_t at = address + 4 * i;
  if (!isData(at)) return 0;
  return image_.vm().wordAt(static_cast<std::int32_t>(at), 0);
}

std::optional<std::string> TableReader::string(std::int64_t address) {
  if (!isData(address)) return std::string();
  const std::string_view text = image_.vm().stringAt(static_cast<std::int32_t>(address));
  if (!budget_.takeName(text.size())) return std::nullopt;
  return std::string(text);
}

}  // namespace halvex
