/*
 * Turns a SettingsMessages into log lines, each prefixed with the file path, plus one German count
 * line for the bad lines that were only counted.
 */
#include "common/settings_messages.h"

#include <algorithm>

namespace halvex {

std::vector<std::string> settingsMessageLines(const std::string& path, const SettingsMessages& messages) {
  std::vector<std::string> lines;
  // Room for every kept message and the one count line.
  lines.reserve(messages.first.size() + 1);
  for (const std::string& message : messages.first) {
    std::string line = path + ": " + message;
    std::replace(line.begin(), line.end(), '\0', '?');
    lines.push_back(std::move(line));
  }
  if (messages.more > 0) {
    lines.push_back(path + ": " + std::to_string(messages.more) +
                    (messages.more == 1 ? " weitere Warnung" : " weitere Warnungen") + " ausgelassen");
  }
  return lines;
}

}  // namespace halvex
