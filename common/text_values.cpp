/*
 * Trims blanks and reads yes/no words and whole numbers from single values. Neither parser skips
 * trailing blanks, so callers trim first.
 */
#include "common/text_values.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/files.h"

namespace halvex {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string trimBlanks(std::string_view text) { return std::string(trimBlanksView(text)); }

std::string_view trimBlanksView(std::string_view text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && isBlank(text[first])) ++first;
  while (end > first && isBlank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

bool parseYesNo(const std::string& text, bool& out) {
  static constexpr std::string_view kYes[] = {"1", "ja", "ein", "an", "true", "on", "yes"};
  static constexpr std::string_view kNo[] = {"0", "nein", "aus", "false", "off", "no"};
  // Lowered but not trimmed: "Ja" reads as true, while " ja" fails.
  const std::string word = toLower(text);
  for (std::string_view yes : kYes) {
    if (word == yes) {
      out = true;
      return true;
    }
  }
  for (std::string_view no : kNo) {
    if (word == no) {
      out = false;
      return true;
    }
  }
  return false;
}

bool parseWholeInt(const std::string& text, std::int32_t& out) {
  if (text.empty()) return false;
  const char* start = text.c_str();
  char* stop = nullptr;
  // strtoll skips leading white space and takes one sign; a bare "-" converts nothing, so stop
  // stays at start and the test below fails.
  const long long value = std::strtoll(start, &stop, 10);
  // A NUL byte inside the text ends the conversion early and so fails here.
  if (stop != start + text.size()) return false;
  constexpr long long kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long long kHigh = std::numeric_limits<std::int32_t>::max();
  // strtoll stops at its own 64-bit limits, and this clamps further to 32 bits: "5000000000" gives
  // 2147483647.
  out = static_cast<std::int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
  return true;
}

}  // namespace halvex
