#pragma once
// Word wrap of Latin-1 text into lines of a pixel width, and into the pages
// of the conversation box. Only the blank separates words.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace halvex {

// One paragraph wrapped to maxWidth: at least one line, none ending in a
// blank. Runs of blanks inside a line stay; a word wider than maxWidth is
// cut into the longest pieces that fit (at least one byte each).
std::vector<std::string> wrapTextLines(const Font& font, std::string_view text, int maxWidth);

// Pages split at form feed (12), paragraphs at carriage return (13), leading
// blanks of each paragraph dropped, each paragraph wrapped. Pages without a
// non-empty line are dropped; with none left, one page of one empty line.
std::vector<std::vector<std::string>> wrapTextPages(const Font& font, std::string_view text, int maxWidth);

}  // namespace halvex
