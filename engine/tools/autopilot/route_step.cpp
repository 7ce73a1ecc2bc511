/*
 * Splits a route command line into a command word and three argument words, and reads numbers from
 * argument words. leadingInt takes an optional sign and the leading digits, saturated at the
 * 32-bit limits. wordAsInt adds a default for an empty word. wordAsFloat reads with strtod and
 * gives 0 for values that are not finite or lie outside float range.
 */
#include "engine/tools/autopilot/route_step.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace halvex {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

RouteStep splitRouteStep(const std::string& line) {
  RouteStep step;
  std::size_t at = 0;
  // Runs four passes: the command word, then arguments 0 to 2. A pass that starts at the end of
  // the line yields an empty word.
  for (std::size_t n = 0; n < 4; ++n) {
    while (at < line.size() && isBlank(line[at])) ++at;
    const std::size_t begin = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    std::string word = line.substr(begin, at - begin);
    if (n == 0) {
      step.word = std::move(word);
    } else {
      step.arguments[n - 1] = std::move(word);
    }
  }
  step.number = leadingInt(step.arguments[0]);
  return step;
}

std::int32_t leadingInt(const std::string& word) {
  std::size_t at = 0;
  bool negative = false;
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) negative = word[at++] == '-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; at < word.size() && word[at] >= '0' && word[at] <= '9'; ++at) {
    value = value * 10 + (word[at] - '0');
    // Capping at one above INT32_MAX keeps the 64-bit value from overflowing, and still lets
    // "-2147483648" reach exactly INT32_MIN after negation.
    if (value > kMax + 1) value = kMax + 1;  // saturated; more digits change nothing
  }
  if (negative) value = -value;
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

std::int32_t wordAsInt(const std::string& word, std::int32_t fallback) {
  return word.empty() ? fallback : leadingInt(word);
}

float wordAsFloat(const std::string& word) {
  const double value = std::strtod(word.c_str(), nullptr);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(value);
}

}  // namespace halvex
