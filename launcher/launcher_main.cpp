#include "launcher/launcher_main.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/settings_file.h"
#include "launcher/launcher_window.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace halvex::launcher {

namespace {

constexpr auto kLauncherOptions = std::to_array<std::string_view>({"-background", "-play", "-select", "-shot", "-quit"});

int leadingInteger(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::span<const std::string_view> launcherOptionNames() { return kLauncherOptions; }

void readLauncherOptions(const std::vector<std::string>& arguments, LauncherState& state) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (std::ranges::find(kLauncherOptions, word) == kLauncherOptions.end()) continue;
    const bool hasValue = i + 1 < arguments.size();
    if (word == "-background") {
      state.background = true;
    } else if (word == "-play") {
      state.play = true;
    } else if (word == "-select" && hasValue) {
      state.selectPage = leadingInteger(arguments[++i]);
    } else if (word == "-shot" && hasValue) {
      state.windowShot = arguments[++i];
    } else if (word == "-quit" && hasValue) {
      state.quitSeconds = std::strtod(arguments[++i].c_str(), nullptr);
    }
  }
}

std::string parentFolder(const std::string& path) {
  const std::size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

void loadLauncherSettings(LauncherState& state) {
  state.settingsUnread = state.background;
  state.settings = state.background ? Settings() : loadSettings(state.settingsPath, nullptr);
}

int launcherMain() {
  const krv::platform::ArgList& all = krv::platform::processArguments();
  LauncherState state = launcherStateIn(parentFolder(krv::platform::programPath()));
  readLauncherOptions(std::vector<std::string>(all.begin() + std::min<std::size_t>(all.size(), 1), all.end()), state);
  loadLauncherSettings(state);
  if (!openLauncherWindow(state)) {
    krv::platform::writeErrorText("korvel", "No display to show the launcher on.");
    return 1;
  }
  state.window->run();
  return 0;
}

}  // namespace halvex::launcher
