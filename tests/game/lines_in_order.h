#pragma once
// Log lines and screen calls checked for parts that must come in order,
// and counted where a line must come a number of times.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex::game::test {

// Whether each part is found in a line after the line of the part before.
inline ::testing::AssertionResult inOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    while (at < lines.size() && lines[at].find(part) == std::string::npos) ++at;
    if (at == lines.size()) return ::testing::AssertionFailure() << "not found in order: " << part;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// How many of the lines are the text.
inline std::int64_t countOf(const std::vector<std::string>& lines, const std::string& text) {
  return std::count(lines.begin(), lines.end(), text);
}

// The lines, each with its line end, for a failure's message.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace halvex::game::test
