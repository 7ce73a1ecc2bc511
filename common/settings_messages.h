#pragma once
// What the engine logs about the lines of a settings file that the reader
// could not use. A file of binary junk gives a message for nearly every
// line; the log takes the first few and counts the rest.

#include <cstddef>
#include <string>
#include <vector>

namespace halvex {

inline constexpr std::size_t kSettingsMessageLimit = 20;

// "<path>: <message>" for the first kSettingsMessageLimit messages; with
// more, one last line "<path>: N weitere Warnungen ausgelassen" ("1 weitere
// Warnung" for one).
std::vector<std::string> settingsMessageLines(const std::string& path, const std::vector<std::string>& messages);

}  // namespace halvex
