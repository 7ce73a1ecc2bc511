/*
 * Finds one plain string value in the text of a Wine registry file by scanning it line by line. A
 * "[...]" line sets whether the value lines after it belong to the wanted key, and readEscaped
 * decodes the key, name and value through TextBuilder, which joins raw bytes and escaped UTF-16
 * units into UTF-8.
 */
#include "platform/wine_registry.h"

#include <algorithm>
#include <cstdint>

namespace krv::platform {

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowered(a[i]) != lowered(b[i])) return false;
  }
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char low = lowered(c);
  if (low >= 'a' && low <= 'f') return low - 'a' + 10;
  return -1;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// A text gathered from the file's own bytes (UTF-8 passes through) and from
// escaped UTF-16 code units, which are written as UTF-8; a surrogate
// without its partner becomes U+FFFD.
class TextBuilder {
 public:
  void byte(char c) {
    flushHigh();
    text_ += c;
  }

  // A high surrogate waits in high_ for the low one that follows: \xd83d then \xde00 gives 0x10000
  // + (0x3D << 10) + 0x200 = 0x1F600. A low one with nothing waiting, or a waiting high one
  // followed by anything else, becomes U+FFFD.
  void unit(std::uint32_t unit) {
    if (unit >= 0xD800 && unit < 0xDC00) {
      flushHigh();
      high_ = unit;
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      code(high_ != 0 ? 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD);
      high_ = 0;
    } else {
      flushHigh();
      code(unit);
    }
  }

  std::string finish() {
    flushHigh();
    return std::move(text_);
  }

 private:
  void flushHigh() {
    if (high_ != 0) code(0xFFFD);
    high_ = 0;
  }

  void code(std::uint32_t c) {
    if (c < 0x80) {
      text_ += static_cast<char>(c);
    } else if (c < 0x800) {
      text_ += static_cast<char>(0xC0 | (c >> 6));
      text_ += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text_ += static_cast<char>(0xE0 | (c >> 12));
      text_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text_ += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text_ += static_cast<char>(0xF0 | (c >> 18));
      text_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text_ += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::string text_;
  // Zero means no high surrogate waits; any real one is at least 0xD800.
  std::uint32_t high_ = 0;
};

// The letter escapes of C as code units; 0 means the letter is none of them.
std::uint32_t controlCharacter(char escape) {
  switch (escape) {
    case 'a': return 7;
    case 'b': return 8;
    case 't': return 9;
    case 'n': return 10;
    case 'v': return 11;
    case 'f': return 12;
    case 'r': return 13;
    case 'e': return 27;
    default: return 0;
  }
}

// The escaped text from pos up to the first unescaped close character; pos
// then stands behind it. Nothing when the line ends first.
std::optional<std::string> readEscaped(std::string_view line, std::size_t& pos, char close) {
  TextBuilder text;
  while (pos < line.size()) {
    const char c = line[pos++];
    if (c == close) return text.finish();
    if (c != '\\') {
      text.byte(c);
      continue;
    }
    if (pos == line.size()) return std::nullopt;
    const char escape = line[pos++];
    if (const std::uint32_t control = controlCharacter(escape); control != 0) {
      text.unit(control);
    } else if (escape == 'x' && pos < line.size() && hexValue(line[pos]) >= 0) {
      std::uint32_t value = 0;
      for (int digits = 0; digits < 4 && pos < line.size() && hexValue(line[pos]) >= 0; ++digits) {
        value = value * 16 + static_cast<std::uint32_t>(hexValue(line[pos++]));
      }
      text.unit(value);
    } else if (isOctal(escape)) {
      std::uint32_t value = static_cast<std::uint32_t>(escape - '0');
      for (int digits = 1; digits < 3 && pos < line.size() && isOctal(line[pos]); ++digits) {
        value = value * 8 + static_cast<std::uint32_t>(line[pos++] - '0');
      }
      text.unit(value);
    } else {
      // Any other escaped character stands for itself, the close character and the backslash
      // included.
      text.byte(escape);
    }
  }
  return std::nullopt;
}

// The next line from pos without its line end; pos moves past it.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
  const std::size_t end = std::min(text.find('\n', pos), text.size());
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::string> wineRegistryString(std::string_view fileText, std::string_view key,
                                              std::string_view name) {
  std::size_t pos = 0;
  // The exact header must be the first line (a trailing \r removed); otherwise no key is searched.
  if (nextLine(fileText, pos) != kHeader) return std::nullopt;
  bool inKey = false;
  while (pos < fileText.size()) {
    const std::string_view line = nextLine(fileText, pos);
    if (line.empty()) continue;
    // Each bracket line starts a new block; what follows its closing bracket is not looked at.
    if (line.front() == '[') {
      // A damaged key line ends the block before it all the same.
      std::size_t at = 1;
      const std::optional<std::string> found = readEscaped(line, at, ']');
      inKey = found && sameIgnoringCase(*found, key);
      continue;
    }
    if (!inKey) continue;

    std::optional<std::string> valueName;
    std::size_t at = 1;
    // The default value @ has the empty name, so it matches only when name is "", and at stays 1
    // so its '=' must follow the @ at once.
    if (line.front() == '@') {
      valueName.emplace();
    } else if (line.front() == '"') {
      valueName = readEscaped(line, at, '"');
    }
    if (!valueName || at == line.size() || line[at] != '=' || !sameIgnoringCase(*valueName, name)) continue;
    ++at;
    // Only "text" is a plain string; str(2):"text" and the rest are not.
    if (at == line.size() || line[at] != '"') return std::nullopt;
    ++at;
    std::optional<std::string> value = readEscaped(line, at, '"');
    // The first matching name ends the search: a typed value or text after the closing quote gives
    // nothing, and a later line is never tried.
    if (!value || at != line.size()) return std::nullopt;
    value->resize(std::min(value->find('\0'), value->size()));
    return value;
  }
  return std::nullopt;
}

}  // namespace krv::platform
