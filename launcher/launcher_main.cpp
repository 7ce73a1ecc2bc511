#include "launcher/launcher_main.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "launcher/view/launcher_window.h"
#include "platform/dialog/message_box.h"
#include "platform/process.h"

namespace halvex::launcher {

std::string parentFolder(const std::string& path) {
  const std::size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

int launcherMain() {
  const krv::platform::ArgList& all = krv::platform::processArguments();
  const LauncherOptions options =
      readLauncherOptions(std::vector<std::string>(all.begin() + std::min<std::size_t>(all.size(), 1), all.end()));
  if (options.help) {
    std::fputs(launcherUsage().c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  LauncherState state = launcherStateIn(parentFolder(krv::platform::programPath()));
  state.options = options;
  loadLauncherSettings(state.model, state.options.background);
  if (!openLauncherWindow(state)) {
    krv::platform::writeErrorText("korvel", "No display to show the launcher on.");
    return 1;
  }
  state.view.window->run();
  return 0;
}

}  // namespace halvex::launcher
