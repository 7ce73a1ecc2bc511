#pragma once
// Numbers in command-line texts, read as the C library reads a leading
// number and not checked further: text that is no number reads as 0.

#include <cstdint>
#include <string>

namespace halvex {

// An ASCII digit, whatever the locale.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A leading decimal integer as atoi reads it (blanks and a sign first),
// clamped to int; end (when given) points after what was read.
int leadingInt(const char* text, const char** end = nullptr);

// The same as a 64-bit integer, clamped to its limits.
std::int64_t leadingInt64(const std::string& text);

// A leading decimal number, as atof reads it.
double leadingNumber(const std::string& text);

}  // namespace halvex
