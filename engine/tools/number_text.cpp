/*
 * Wraps strtol and strtod; leadingInt clamps the long to int's range, so with a 64-bit long
 * "9999999999" reads as INT_MAX.
 */
#include "engine/tools/number_text.h"

#include <climits>
#include <cstdlib>

namespace halvex {

int leadingInt(const char* text, const char** end) {
  char* stop = nullptr;
  const long value = std::strtol(text, &stop, 10);
  if (end != nullptr) *end = stop;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double leadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace halvex
