#include "engine/render/text_wrap.h"

#include <algorithm>

namespace halvex {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kCarriageReturn = '\r';

// Ends the current line: trailing blanks go, the line joins the result.
void finishLine(std::string& line, long long& lineWidth, std::vector<std::string>& lines) {
  while (!line.empty() && line.back() == kBlank) line.pop_back();
  lines.push_back(std::move(line));
  line.clear();
  lineWidth = 0;
}

// The part of text before the next separator, and text moved past it.
std::string_view cutAt(std::string_view& text, char separator) {
  const std::size_t at = text.find(separator);
  const std::string_view part = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return part;
}

}  // namespace

std::vector<std::string> wrapTextLines(const Font& font, std::string_view text, int maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  long long lineWidth = 0;  // widths are plain sums, so the line's is kept as it grows
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t wordEnd = std::min(text.find(kBlank, p), text.size());
    const std::size_t gapEnd = std::min(text.find_first_not_of(kBlank, wordEnd), text.size());
    std::string_view word = text.substr(p, wordEnd - p);
    const std::string_view gap = text.substr(wordEnd, gapEnd - wordEnd);
    p = gapEnd;

    long long wordWidth = font.textWidth(word);
    if (!line.empty() && lineWidth + wordWidth > maxWidth) finishLine(line, lineWidth, lines);

    // A word too wide for a line of its own is cut into the longest pieces
    // that fit, at least one byte each.
    while (wordWidth > maxWidth && word.size() >= 2) {
      std::size_t k = word.size();
      long long pieceWidth = wordWidth;
      while (k >= 2 && lineWidth + pieceWidth > maxWidth) {
        --k;
        pieceWidth -= font.textWidth(word.substr(k, 1));
      }
      if (k < 2) k = 1;
      line.append(word.substr(0, k));
      finishLine(line, lineWidth, lines);
      word.remove_prefix(k);
      wordWidth = font.textWidth(word);
    }

    line.append(word);
    line.append(gap);
    lineWidth += wordWidth + font.textWidth(gap);
  }
  if (!line.empty()) {
    finishLine(line, lineWidth, lines);
  } else if (lines.empty()) {
    lines.emplace_back();
  }
  return lines;
}

std::vector<std::vector<std::string>> wrapTextPages(const Font& font, std::string_view text, int maxWidth) {
  std::vector<std::vector<std::string>> pages;
  std::string_view rest = text;
  bool more = true;
  while (more) {
    more = rest.find(kFormFeed) != std::string_view::npos;
    std::string_view pageText = cutAt(rest, kFormFeed);

    std::vector<std::string> page;
    bool moreParagraphs = true;
    while (moreParagraphs) {
      moreParagraphs = pageText.find(kCarriageReturn) != std::string_view::npos;
      std::string_view paragraph = cutAt(pageText, kCarriageReturn);
      paragraph.remove_prefix(std::min(paragraph.find_first_not_of(kBlank), paragraph.size()));
      for (std::string& line : wrapTextLines(font, paragraph, maxWidth)) page.push_back(std::move(line));
    }
    if (std::any_of(page.begin(), page.end(), [](const std::string& line) { return !line.empty(); })) {
      pages.push_back(std::move(page));
    }
  }
  if (pages.empty()) pages.push_back({std::string()});
  return pages;
}

}  // namespace halvex
