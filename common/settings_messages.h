#pragma once
// What the reader of a settings file says about the lines it could not use,
// and how the engine logs it. A file of binary junk gives a message for
// nearly every line, millions in a large file: the reader keeps the first
// few and counts the rest, and the log shows the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

inline constexpr std::size_t kSettingsMessageLimit = 20;

// The most bytes of a key or a value that a message quotes: a log line
// shows no more.
inline constexpr std::size_t kSettingsQuoteLimit = 2048;

// The messages of a text's bad lines: the first kSettingsMessageLimit in
// line order, and the number of bad lines after them, which get none.
struct SettingsMessages {
  std::vector<std::string> first;
  std::uint64_t more = 0;

  bool empty() const { return first.empty() && more == 0; }
  // Whether the next bad line gets a message of its own.
  bool roomForMore() const { return first.size() < kSettingsMessageLimit; }
};

// "<path>: <message>" for each kept message; after them, when bad lines were
// only counted, one last line "<path>: N weitere Warnungen ausgelassen" ("1
// weitere Warnung" for one). A NUL byte of a message is written as '?', as
// the log writes the other control characters, so that no line ends early.
std::vector<std::string> settingsMessageLines(const std::string& path, const SettingsMessages& messages);

}  // namespace halvex
