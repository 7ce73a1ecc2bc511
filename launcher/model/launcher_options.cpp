#include "launcher/model/launcher_options.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace halvex::launcher {

namespace {

constexpr auto kLauncherOptions = std::to_array<std::string_view>({"-background", "-play", "-select", "-shot", "-quit"});

int leadingInteger(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::span<const std::string_view> launcherOptionNames() { return kLauncherOptions; }

LauncherOptions readLauncherOptions(const std::vector<std::string>& arguments) {
  LauncherOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (word == "-background") {
      options.background = true;
    } else if (word == "-play") {
      options.play = true;
    } else if (word == "-select" && hasValue) {
      options.selectPage = leadingInteger(arguments[++i]);
    } else if (word == "-shot" && hasValue) {
      options.windowShot = arguments[++i];
    } else if (word == "-quit" && hasValue) {
      options.quitSeconds = std::strtod(arguments[++i].c_str(), nullptr);
    }
  }
  return options;
}

}  // namespace halvex::launcher
