/*
 * Shared helpers for option parsers: they fetch the argument after an option, read it as an int,
 * split an "x,y" pair, and refuse option names outside a mode's list.
 */
#include "engine/core/option_value.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/number_text.h"

namespace halvex {

const std::string& nextOptionValue(const krv::platform::ArgList& args, std::size_t& index,
                                   const std::string& option) {
  // The check comes before ++index, so index is unchanged when the option was the last argument.
  if (index + 1 >= args.size()) throw std::runtime_error("Wert fehlt nach " + option);
  return args[++index];
}

std::int32_t readIntOption(const krv::platform::ArgList& args, std::size_t& index, const std::string& option) {
  return leadingInt(nextOptionValue(args, index, option).c_str());
}

int readIntPair(const std::string& text, int& first, int& second) {
  const char* p = text.c_str();
  const char* end = nullptr;
  const int a = leadingInt(p, &end);
  if (end == p) return 0;
  first = a;
  // Only a comma directly after the first number goes on; e.g. "640x480" sets first to 640 and
  // returns 1.
  if (*end != ',') return 1;
  p = end + 1;
  const int b = leadingInt(p, &end);
  if (end == p) return 1;
  second = b;
  return 2;
}

void requireListedOption(std::span<const std::string_view> names, const std::string& option,
                         const std::string& unknown) {
  if (std::ranges::find(names, option) == names.end()) throw std::runtime_error(unknown + option);
}

}  // namespace halvex
