#pragma once
// Numbers in command-line texts, read as the C library reads a leading
// number and not checked further: text that is no number reads as 0.

#include <algorithm>
#include <string>

namespace halvex {

// A leading decimal integer, clamped to int; end (when given) points after
// what was read.
int leadingInt(const char* text, const char** end = nullptr);

// A leading decimal number.
double leadingNumber(const std::string& text);

// The scroll of a view onto a picture: at most picture − view, at least 0.
inline int clampScroll(int value, int picture, int view) { return std::max(std::min(value, picture - view), 0); }

}  // namespace halvex
