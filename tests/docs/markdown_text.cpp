/*
 * Reads documentation pages from the source tree as lines and takes apart the pieces the doc tests
 * need: table cells, backtick code spans and link targets. Backticks switch a code state on and
 * off throughout, so a '|' or "](" inside code is not read as table or link syntax.
 */
#include "tests/docs/markdown_text.h"

#include <sstream>

#include "tests/kit/messages.h"

namespace halvex::docs {

namespace {

// Trims only spaces and tabs, and returns "" for a blank line.
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text with every code span blanked out, so that a bracket inside one
// is not read as a link.
std::string withoutCodeSpans(std::string text) {
  // Both the backticks and the text between them become spaces, so the line keeps its length.
  bool inSpan = false;
  for (char& c : text) {
    if (c == '`') inSpan = !inSpan;
    if (inSpan || c == '`') c = ' ';
  }
  return text;
}

}  // namespace

std::vector<std::string> sourceLines(const std::string& relativePath) {
  std::istringstream text(kit::readText(std::string(KORVEL_SOURCE_DIR) + "/" + relativePath));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> tableCells(const std::string& line) {
  const std::string row = trimmed(line);
  // A row must start with '|' once trimmed. A separator row such as "|---|:--:|" holds only '|',
  // '-', ':' and spaces and gives no cells.
  if (!row.starts_with('|') || row.find_first_not_of("|-: ") == std::string::npos) return {};
  std::vector<std::string> cells;
  std::size_t start = 1;
  bool inSpan = false;
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '`') inSpan = !inSpan;
    // A cell is closed only at a '|' outside a code span, and text after the last '|' is dropped:
    // "| a | b" gives just "a".
    if (row[i] == '|' && !inSpan) {
      cells.push_back(trimmed(row.substr(start, i - start)));
      start = i + 1;
    }
  }
  return cells;
}

std::vector<std::string> codeSpans(const std::string& text) {
  std::vector<std::string> spans;
  // Backticks pair up in order, and an unmatched last one ends the scan. For example, "`-a` or
  // `-b`" gives "-a" and "-b".
  for (std::size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(text.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return spans;
}

std::vector<std::string> linkTargets(const std::string& line) {
  const std::string text = withoutCodeSpans(line);
  std::vector<std::string> targets;
  // Each target runs from "](" to the first ')' after it, so "[x](a.md) [y](b.md)" gives "a.md"
  // and "b.md".
  for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
    const std::size_t close = text.find(')', at + 2);
    if (close == std::string::npos) break;
    targets.push_back(text.substr(at + 2, close - at - 2));
  }
  return targets;
}

}  // namespace halvex::docs
