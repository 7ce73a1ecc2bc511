#include "launcher/launcher_main.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "launcher/model/launcher_save.h"
#include "launcher/view/launcher_message.h"
#include "launcher/view/launcher_window.h"
#include "platform/dialog/message_box.h"
#include "platform/process.h"

namespace halvex::launcher {

namespace {

// What goes wrong before the window opens. Started from a menu, nobody
// reads standard error: a box says it. A run that ends by itself (-quit)
// waits for no answer and gets the line only.
ShowMessage startMessages(const LauncherState& state) {
  return [&state](MessageKind kind, const std::string& text) {
    if (state.options.quitSeconds > 0) {
      krv::platform::writeErrorText("korvel", text);
    } else {
      showLauncherMessage(state.view, kind, text);
    }
  };
}

}  // namespace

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
  removeLauncherLeftovers(state.model);
  const ShowMessage show = startMessages(state);
  try {
    loadLauncherSettings(state.model, state.options.background);
  } catch (const std::runtime_error& error) {
    show(MessageKind::Error, error.what());  // and no window opens
    return 1;
  }
  loadLauncherRequest(state.model, show);
  if (!openLauncherWindow(state)) {
    krv::platform::writeErrorText("korvel", "No display to show the launcher on.");
    return 1;
  }
  state.view.window->run();
  return 0;
}

}  // namespace halvex::launcher
