/*
 * Reads and edits settings text in section and key form as a list of lines, each keeping its own
 * line end, so untouched lines go back byte for byte. Lookups and edits both find the first
 * section of a name with findSection and match keys through keyLine. applyProfileEntries applies
 * the entries one after another to one line list, then joins it again, with any byte order mark in
 * front. The file functions read the whole file (a missing one as empty), apply the entries and
 * hand the new text to replaceFileContent, either with the path resolved or with the path as
 * given.
 */
#include "platform/profile_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/file_replace.h"
#include "platform/file_system.h"

namespace krv::platform {

namespace {

// The UTF-8 byte order mark: set aside while parsing and written back only when the text began
// with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file: its bytes and the end it had ("\r\n", "\n", a CR
// alone, or "" for a last line without one).
struct ProfileLine {
  std::string text;
  std::string end;
};

struct ProfileLines {
  bool byteOrderMark = false;
  std::vector<ProfileLine> lines;
};

ProfileLines splitLines(std::string_view text) {
  ProfileLines result;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    result.byteOrderMark = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  // A CR alone ends a line too: the writer takes it for a line break in a
  // value, so a value that held one would not read back as it was read.
  while (!text.empty()) {
    // Example: "a\r\nb\rc" gives "a" ending in CR LF, "b" ending in a lone CR, and "c" with no
    // end.
    const std::size_t lineBreak = text.find_first_of("\r\n");
    if (lineBreak == std::string_view::npos) {
      result.lines.push_back({std::string(text), ""});
      break;
    }
    // substr stops at the text's end, so a CR as the very last byte compares as "\r" alone and
    // counts as a lone CR.
    const bool crlf = text.substr(lineBreak, 2) == "\r\n";
    const std::size_t endSize = crlf ? 2 : 1;
    result.lines.push_back({std::string(text.substr(0, lineBreak)), std::string(text.substr(lineBreak, endSize))});
    text.remove_prefix(lineBreak + endSize);
  }
  return result;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The section's name when the line is a section line: '[' first and a
// ']' after it. A line that opens its bracket without closing it is no
// header but a damaged line, so the real header below it still counts.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Anything after the closing bracket is ignored and the name is trimmed: "[ Main ] x" gives
  // "Main".
  return trim(line.substr(0, close));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
  // The first '=' splits the line, so a value may hold '=' but a key may not: "a = b=c" gives key
  // "a" and value "b=c". A line without '=' is never a key line.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

bool isKeyLine(const ProfileLine& line, std::string_view key) {
  const auto entry = keyLine(line.text);
  return entry && equalsIgnoringCase(entry->key, key);
}

// The lines of the first section of that name: from the line after its
// header to the next header. Nothing when the section is missing.
struct SectionRange {
  std::size_t header = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::optional<SectionRange> findSection(const std::vector<ProfileLine>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = sectionName(lines[i].text);
    if (!name || !equalsIgnoringCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !sectionName(lines[end].text)) ++end;
    return SectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

// The value as written after "key=": on one line, quoted where reading
// would otherwise drop blanks or quotes at its ends.
std::string valueText(const std::string& value) {
  std::string text;
  text.reserve(value.size() + 2);
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A CR LF pair becomes one blank, not two: its CR is skipped and its LF turned into a blank,
    // so "a\r\nb" is written "a b".
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
    text += value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
  }
  const auto needsQuotes = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
  // Reading trims blanks outside the quotes and then drops one enclosing pair, so a value that
  // itself begins and ends with a quote is written with one more pair and reads back with its own.
  if (!text.empty() && (needsQuotes(text.front()) || needsQuotes(text.back()))) text = '"' + text + '"';
  return text;
}

void applyEntry(std::vector<ProfileLine>& lines, std::string_view section, const ProfileEntry& entry,
                const std::string& lineEnd) {
  auto range = findSection(lines, section);
  if (!entry.value) {
    if (!range) return;
    // Walks backwards so that an erased line does not shift the lines still to be checked; every
    // line with the key is removed.
    for (std::size_t i = range->end; i-- > range->begin;) {
      if (isKeyLine(lines[i], entry.key)) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
  ProfileLine line{entry.key + "=" + valueText(*entry.value), lineEnd};
  if (!range) {
    // A last line without an end gets one first, or the new header would run on from it.
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = lineEnd;
    lines.push_back({"[" + std::string(section) + "]", lineEnd});
    lines.push_back(std::move(line));
    return;
  }
  // after follows the section's last non-blank line, starting at its header, so a new key goes
  // before blank lines that end the section.
  std::size_t after = range->header;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    if (isKeyLine(lines[i], entry.key)) {
      // A replaced line keeps its own end; only a last line without one takes the file's.
      line.end = lines[i].end.empty() ? lineEnd : lines[i].end;
      lines[i] = std::move(line);
      return;
    }
    if (!trim(lines[i].text).empty()) after = i;
  }
  // The line the new key follows may be the file's last one, without an end; it gets one so the
  // two lines do not join.
  if (lines[after].end.empty()) lines[after].end = lineEnd;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), std::move(line));
}

}  // namespace

std::optional<std::string> findProfileValue(std::string_view text, std::string_view section, std::string_view key) {
  const ProfileLines file = splitLines(text);
  const auto range = findSection(file.lines, section);
  if (!range) return std::nullopt;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    const auto entry = keyLine(file.lines[i].text);
    if (!entry || !equalsIgnoringCase(entry->key, key)) continue;
    std::string_view value = entry->value;
    // Only one enclosing pair is dropped, and only when both ends are quotes; a lone quote stays
    // part of the value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return std::nullopt;
}

std::string applyProfileEntries(std::string_view text, std::string_view section,
                                const std::vector<ProfileEntry>& entries) {
  ProfileLines file = splitLines(text);
  // The first line decides how every new line ends; an empty text, or a first line ending in LF or
  // a lone CR, gives LF.
  const std::string lineEnd = !file.lines.empty() && file.lines.front().end == "\r\n" ? "\r\n" : "\n";
  for (const ProfileEntry& entry : entries) applyEntry(file.lines, section, entry, lineEnd);

  std::string result(file.byteOrderMark ? kByteOrderMark : std::string_view{});
  for (const ProfileLine& line : file.lines) {
    result += line.text;
    result += line.end;
  }
  return result;
}

std::optional<std::string> readProfileText(const std::string& path) {
  const std::string resolved = resolvePath(path);
  // A missing file reads as empty text, so a write then creates it; a file that cannot be read
  // gives nothing and stops the write.
  if (pathKind(resolved) == PathKind::Missing) return std::string();
  const FileHandle file = openForReading(resolved);
  const auto size = fileSize(file);
  if (!size) return std::nullopt;
  std::string text(static_cast<std::size_t>(*size), '\0');
  // A read shorter than the size just taken means reading failed or the file changed, and the text
  // is refused.
  if (readFully(file, text.data(), text.size()) != text.size()) return std::nullopt;
  return text;
}

bool writeProfileEntries(const std::string& path, std::string_view section, const std::vector<ProfileEntry>& entries) {
  const auto old = readProfileText(path);
  if (!old) return false;
  const std::string text = applyProfileEntries(*old, section, entries);
  // Only a completed replacement counts; any other ReplaceResult gives false.
  return replaceFileContent(resolvePath(path), text.data(), text.size()) == ReplaceResult::Replaced;
}

std::optional<std::string> readProfileTextAt(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  // A status error other than not_found gives type none and so nothing, as does a folder, device
  // or any other entry that is not a regular file.
  if (status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // Only a read error counts: an empty file inserts nothing, which marks the output stream, not
  // in, and reads as empty text.
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool writeProfileEntriesAt(const std::string& path, std::string_view section,
                           const std::vector<ProfileEntry>& entries) {
  const auto old = readProfileTextAt(path);
  if (!old) return false;
  const std::string text = applyProfileEntries(*old, section, entries);
  return replaceFileContent(path, text.data(), text.size()) == ReplaceResult::Replaced;
}

}  // namespace krv::platform
