#pragma once
// The documentation's pages as the tests read them: the lines of a page of
// the source folder, and the pieces of Markdown the tests look at (table
// cells, code spans, links).

#include <string>
#include <vector>

namespace halvex::docs {

// The page at a path relative to the source folder, line by line; no lines
// when it cannot be read.
std::vector<std::string> sourceLines(const std::string& relativePath);

// The cells of a table row ("| a | b |" gives "a" and "b", trimmed); none
// for a line that is no table row or that only rules off the header.
std::vector<std::string> tableCells(const std::string& line);

// The texts between pairs of backticks, in order.
std::vector<std::string> codeSpans(const std::string& text);

// The targets of the inline links "[text](target)" outside code spans, in
// order.
std::vector<std::string> linkTargets(const std::string& line);

}  // namespace halvex::docs
