/*
 * True only when KORVEL_REWRITE_GOLDEN is exactly "1"; any other value, or none, leaves golden
 * files alone.
 */
#include "tests/kit/golden_file.h"

#include <cstdlib>
#include <string>

namespace kit {

bool rewriteGolden() {
  const char* value = std::getenv("KORVEL_REWRITE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace kit
