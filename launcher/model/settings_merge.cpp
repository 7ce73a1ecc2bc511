/*
 * Merges the settings the launcher writes into an existing halvex.ini without losing the player's
 * other lines. The launcher's own text is indexed by key. Each old line with such a key is
 * replaced where it stands. Keys the old file lacks go after the last non-blank line of their
 * section, and sections the old file lacks are appended whole. The old line ends are kept, and
 * replacedUnreadable records that a line the parser flagged was overwritten.
 */
#include "launcher/model/settings_merge.h"

#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "common/settings_text.h"
#include "common/text_values.h"

namespace halvex::launcher {

namespace {

struct TextLine {
  std::string content;  // without its line end
  std::string end;      // "\r\n", "\n", or "" for a last line without one
};

std::vector<TextLine> splitLines(std::string_view text) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t stop = newline == std::string_view::npos ? text.size() : newline;
    TextLine line{std::string(text.substr(start, stop - start)), ""};
    // Only a line ended by LF can be CR LF. A CR at the very end of a text without a final LF
    // stays in the content.
    if (newline != std::string_view::npos) {
      line.end = "\n";
      if (!line.content.empty() && line.content.back() == '\r') {
        line.content.pop_back();
        line.end = "\r\n";
      }
    }
    lines.push_back(std::move(line));
    // After the last line, start passes the end, so a text ending in LF yields no extra empty
    // line.
    start = stop + 1;
  }
  return lines;
}

// The line end the text uses, as its first line ends: CR LF only where
// that one does, else LF.
std::string lineEndOf(const std::vector<TextLine>& lines) {
  return !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";
}

bool readsCleanly(const std::string& line) {
  SettingsMessages messages;
  // The line is parsed on its own; any message from the parser means it does not read cleanly as
  // it stands.
  parseSettingsText(line, &messages);
  return messages.empty();
}

// The writer's text in its sections, in order; the lines before the first
// header form a section without a name.
struct OwnSection {
  std::string name;
  std::vector<std::string> lines;
};

std::vector<OwnSection> ownSections(const std::string& text) {
  std::vector<OwnSection> sections(1);
  for (TextLine& line : splitLines(text)) {
    // The header line becomes the first line of its new section, so appending a whole section also
    // copies its header.
    if (const auto name = settingsSectionOf(line.content)) sections.push_back({*name, {}});
    sections.back().lines.push_back(std::move(line.content));
  }
  return sections;
}

}  // namespace

MergedSettingsText mergeSettingsText(const std::string& oldText, const Settings& settings) {
  MergedSettingsText merged;
  const std::string own = writeSettingsText(settings);
  if (oldText.empty()) {
    merged.text = own;
    return merged;
  }
  const std::vector<OwnSection> sections = ownSections(own);
  std::map<std::string, std::string> ownLines;
  for (const OwnSection& section : sections) {
    for (const std::string& line : section.lines) {
      // emplace keeps only the first line for a key that appears twice.
      if (const auto key = settingsKeyOf(line)) ownLines.emplace(*key, line);
    }
  }

  std::vector<TextLine> lines = splitLines(oldText);
  const std::string lineEnd = lineEndOf(lines);
  std::set<std::string> present;
  std::map<std::string, std::size_t> sectionEnds;  // the last line that is not blank
  std::string current;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& content = lines[i].content;
    if (const auto name = settingsSectionOf(content)) {
      current = *name;
      // A header counts as its section's end, so an empty section gets its missing keys right
      // after the header. If a section name repeats, its last occurrence becomes the insertion
      // point.
      sectionEnds[current] = i;
      continue;
    }
    if (!trimBlanks(content).empty()) sectionEnds[current] = i;
    const auto key = settingsKeyOf(content);
    const auto ownLine = key ? ownLines.find(*key) : ownLines.end();
    if (ownLine == ownLines.end()) continue;
    // Every old line with a matching key is replaced, duplicates included, in whatever section it
    // stands.
    if (!readsCleanly(content)) merged.replacedUnreadable = true;
    content = ownLine->second;
    present.insert(*key);
  }

  std::map<std::size_t, std::vector<std::string>> insertions;
  std::vector<std::string> appended;
  for (const OwnSection& section : sections) {
    if (section.name.empty()) continue;
    std::vector<std::string> missing;
    for (const std::string& line : section.lines) {
      const auto key = settingsKeyOf(line);
      if (key && !present.contains(*key)) missing.push_back(line);
    }
    if (missing.empty()) continue;
    const auto end = sectionEnds.find(section.name);
    if (end != sectionEnds.end()) {
      auto& after = insertions[end->second];
      after.insert(after.end(), missing.begin(), missing.end());
      continue;
    }
    // The whole section is new: its header and comments come with it.
    for (const std::string& line : section.lines) {
      const auto key = settingsKeyOf(line);
      // Keys already present elsewhere in the old file are left out, so they are not written
      // twice.
      if (!key || !present.contains(*key)) appended.push_back(line);
    }
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    const auto after = insertions.find(i);
    const bool followed = after != insertions.end() || (last && !appended.empty());
    merged.text += lines[i].content;
    // A last line without a line end gets one only when something follows it. A file that ended
    // without a newline still does when nothing is added.
    merged.text += lines[i].end.empty() && followed ? lineEnd : lines[i].end;
    if (after == insertions.end()) continue;
    for (const std::string& line : after->second) merged.text.append(line).append(lineEnd);
  }
  for (const std::string& line : appended) merged.text.append(line).append(lineEnd);
  return merged;
}

}  // namespace halvex::launcher
