/*
 * Reads leading numbers with strtol, strtoll and strtod; text that starts with no number reads as
 * 0.
 */
#include "engine/core/number_text.h"

#include <climits>
#include <cstdlib>

namespace halvex {

int leadingInt(const char* text, const char** end) {
  char* stop = nullptr;
  const long value = std::strtol(text, &stop, 10);
  if (end != nullptr) *end = stop;
  // long may be wider than int: with a 64-bit long, "3000000000" gives INT_MAX here.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::int64_t leadingInt64(const std::string& text) {
  // strtoll already stops at the limits of long long.
  return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

double leadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace halvex
