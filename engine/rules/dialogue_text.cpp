// The text functions of the dialogue engine: names of states, event keys,
// the lookup of event records and the reading of ENG files.

#include <algorithm>
#include <exception>
#include <limits>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/rules/dialogue_engine.h"

namespace halvex {
namespace {

// The same six characters that isspace accepts in the "C" locale.
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

// Parsing starts at index 5 without checking the prefix, so "BREAKX" gives 0. The value is clamped
// after each digit, so it never overflows: "BREAK 99999999999" gives 2147483647, and the negative
// limit lets "BREAK-2147483648" give the lowest int32.
std::int32_t breakPauseTicks(const std::string& action) {
  std::size_t i = 5;  // after "BREAK"
  while (i < action.size() && isWhiteSpace(action[i])) ++i;
  bool negative = false;
  if (i < action.size() && (action[i] == '+' || action[i] == '-')) negative = action[i++] == '-';
  const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                      : std::int64_t{std::numeric_limits<std::int32_t>::max()};
  std::int64_t value = 0;
  for (; i < action.size() && action[i] >= '0' && action[i] <= '9'; ++i) {
    value = std::min(limit, value * 10 + (action[i] - '0'));
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

const char* dialogueStateName(DialogueState state) {
  switch (state) {
    case DialogueState::None:
      return "kein Dialog";
    case DialogueState::Line:
      return "Zeile";
    case DialogueState::Pause:
      return "Pause";
    case DialogueState::Question:
      return "Frage";
    case DialogueState::CompanionChoice:
      return "Gefährtenwahl";
    case DialogueState::Trader:
      return "Händler";
  }
  return "?";
}

// Only the ends are trimmed; inner white space stays, so " a b " becomes "A B".
std::string trimUpper(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isWhiteSpace(text[first])) ++first;
  while (last > first && isWhiteSpace(text[last - 1])) --last;
  return upperCase(text.substr(first, last - first));
}

std::string dialogueEventKey(const std::string& event, const std::string& qualifier) {
  return trimUpper(event) + ":" + trimUpper(qualifier);
}

// Searches in file order and returns the first match. With an empty qualifier, any record of that
// name matches.
const EngEvent* findDialogueEvent(const EngText& text, const std::string& event, const std::string& qualifier) {
  const std::string wantedEvent = trimUpper(event);
  const std::string wantedQualifier = trimUpper(qualifier);
  for (const EngEvent& record : text.events) {
    if (trimUpper(record.name) != wantedEvent) continue;
    if (wantedQualifier.empty() || trimUpper(record.qualifier) == wantedQualifier) return &record;
  }
  return nullptr;
}

// text is assigned only after parseEng succeeds, so on any failure it keeps its old contents.
bool loadEngText(const DataRoot& dataRoot, const std::string& path, EngText& text) {
  try {
    const std::string file = dataRoot.path(path);
    if (!fileExists(file)) return false;
    const ByteBuffer bytes = readFile(file);
    text = parseEng(bytes.data(), bytes.size());
    return true;
  } catch (const std::exception& error) {
    logLine("Dialog: %s: %s", krv::latin1ToUtf8(path).c_str(), error.what());
    return false;
  }
}

}  // namespace halvex
