#include "setup/setup_main.h"

#include "platform/message_box.h"
#include "setup/setup_dialog.h"
#include "setup/setup_install.h"
#include "setup/setup_log.h"
#include "setup/setup_uninstall.h"

namespace halvex::setup {

namespace {

// The window, or the uninstall's questions without one; 0, or 1 when there
// is no display to ask on.
int runWithWindows(SetupRun& run, const SetupOptions& options) {
  if (!krv::platform::openDisplay()) {
    krv::platform::writeErrorText(kSetupCaption, "No display to show the setup on; --silent runs without one.");
    return 1;
  }
  if (options.uninstall) {
    confirmAndUninstall(run, nullptr);
    return 0;
  }
  SetupDialog dialog{run, nullptr};
  openSetupDialog(dialog);
  dialog.window->run();
  return 0;
}

}  // namespace

SetupOptions readSetupOptions(const std::vector<std::string>& arguments) {
  SetupOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--silent") options.silent = true;
    if (word == "--uninstall") options.uninstall = true;
    if (word == "--desktop") options.desktop = true;
    if (word == "--force") options.force = true;
    if (word == "--game" && i + 1 < arguments.size()) options.game = trimBlanksAndQuotes(arguments[++i]);
  }
  return options;
}

int setupMain(SetupRun& run, const SetupOptions& options) {
  appendSetupLog(std::string("korvel-setup ") + kSetupVersion + " gestartet");
  const int code = options.silent
                       ? runSilentSetup(run, options.game, options.desktop, options.force, options.uninstall)
                       : runWithWindows(run, options);
  appendSetupLog("Ende, Code " + std::to_string(code));
  return code;
}

}  // namespace halvex::setup
