#include "common/settings_messages.h"

#include <algorithm>

namespace halvex {

std::vector<std::string> settingsMessageLines(const std::string& path, const std::vector<std::string>& messages) {
  const std::size_t shown = std::min(messages.size(), kSettingsMessageLimit);
  std::vector<std::string> lines;
  lines.reserve(shown + 1);
  for (std::size_t i = 0; i < shown; ++i) lines.push_back(path + ": " + messages[i]);
  const std::size_t left = messages.size() - shown;
  if (left > 0) {
    lines.push_back(path + ": " + std::to_string(left) + (left == 1 ? " weitere Warnung" : " weitere Warnungen") +
                    " ausgelassen");
  }
  return lines;
}

}  // namespace halvex
