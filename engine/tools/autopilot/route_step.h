#pragma once
// One command line of a route, split into its words: the command word and
// up to three argument words (words after the fourth are ignored, a missing
// one is empty), split at blanks and tabs.

#include <array>
#include <cstdint>
#include <string>

namespace halvex {

struct RouteStep {
  std::string word;
  std::array<std::string, 3> arguments;
  std::int32_t number = 0;  // the first argument read by leadingInt
};

RouteStep splitRouteStep(const std::string& line);

// An optional sign and the digits at the start of the word, anything after
// them ignored, saturated at the 32-bit limits; 0 when the word does not
// begin with a number.
std::int32_t leadingInt(const std::string& word);
// The word read by leadingInt, or the default when the word is empty.
std::int32_t wordAsInt(const std::string& word, std::int32_t fallback);
// The word as a decimal fraction; 0 when it is none or not finite.
float wordAsFloat(const std::string& word);

}  // namespace halvex
