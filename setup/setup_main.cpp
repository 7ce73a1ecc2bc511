/*
 * Reads korvel-setup's arguments into SetupOptions and dispatches: refused arguments and --help
 * end at once, a silent run goes to runSilentSetup, and every other run needs a display for the
 * window or the uninstall's questions. The start and the exit code of each dispatched run are
 * logged around it.
 */
#include "setup/setup_main.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/dialog/message_box.h"
#include "platform/dialog/screen_metrics.h"
#include "setup/setup_dialog.h"
#include "setup/setup_install.h"
#include "setup/setup_log.h"
#include "setup/setup_uninstall.h"

namespace halvex::setup {

namespace {

// The one list of accepted words: readSetupOptions refuses anything not in it, and
// setupOptionNames exposes it.
constexpr auto kSetupOptions =
    std::to_array<std::string_view>({"--silent", "--uninstall", "--desktop", "--force", "--help", "-h", "--game"});

// The window, or the uninstall's questions without one; 0, or 1 when there
// is no display to ask on.
int runWithWindows(SetupRun& run, const SetupOptions& options) {
  // Checked before anything else, so a run without a display ends with code 1 and a hint to use
  // --silent.
  if (!krv::platform::openDisplay()) {
    krv::platform::writeErrorText(kSetupCaption, "No display to show the setup on; --silent runs without one.");
    return 1;
  }
  if (options.uninstall) {
    // With no window to own them, the uninstall's questions are asked on their own.
    confirmAndUninstall(run, nullptr);
    return 0;
  }
  SetupDialog dialog{run, nullptr};
  // openSetupDialog creates the window that run then drives; both rely on the display opened
  // above.
  openSetupDialog(dialog);
  dialog.window->run();
  return 0;
}

}  // namespace

std::span<const std::string_view> setupOptionNames() { return kSetupOptions; }

SetupOptions readSetupOptions(const std::vector<std::string>& arguments) {
  SetupOptions options;
  // Reading stops at the first refused word; flags may repeat and come in any order.
  for (std::size_t i = 0; i < arguments.size() && options.refused.empty(); ++i) {
    const std::string& word = arguments[i];
    const std::string unknown = "unknown option '" + word + "'.";
    if (std::ranges::find(kSetupOptions, word) == kSetupOptions.end()) {
      options.refused = unknown;
    } else if (word == "--silent") {
      options.silent = true;
    } else if (word == "--uninstall") {
      options.uninstall = true;
    } else if (word == "--desktop") {
      options.desktop = true;
    } else if (word == "--force") {
      options.force = true;
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--game") {
      // Without a folder after it, no game folder is given: a silent
      // install then ends as one without --game does.
      if (i + 1 < arguments.size()) options.game = trimBlanksAndQuotes(arguments[++i]);
    } else {
      options.refused = unknown;
    }
  }
  return options;
}

std::string setupUsage() {
  return std::string("Usage: korvel-setup [--silent [--game FOLDER] [--desktop] [--force]] [--uninstall]\n") +
         "Installs korvel " + kSetupVersion +
         " for you only, or removes it. Without options the setup window opens.\n"
         "\n"
         "  --silent         install or uninstall without any window; the exit code says how it went\n"
         "  --game FOLDER    the folder where Halvex is installed (with --silent)\n"
         "  --desktop        a desktop shortcut as well (with --silent)\n"
         "  --force          install even for a version of Halvex korvel does not know (with --silent)\n"
         "  --uninstall      remove korvel; asks first unless --silent is given\n"
         "  -h, --help       show this text and exit\n"
         "\n"
         "Exit codes of --silent: 0 installed or removed; 1 failed; 2 the version of Halvex is not known\n"
         "and --force was not given; 3 FOLDER holds no Halvex, or no --game was given. Refused options\n"
         "end with 64. The reason of a failure goes to standard error and to the log, korvel-setup.log\n"
         "in the temporary folder (TMPDIR, else /tmp).\n";
}

int setupMain(SetupRun& run, const SetupOptions& options) {
  if (!options.refused.empty()) {
    // Refusals go to standard error before the log is touched, and nothing is logged for them.
    krv::platform::writeErrorText(kSetupCaption, options.refused + " korvel-setup --help lists the options.");
    return kOptionsRefused;
  }
  if (options.help) {
    std::fputs(setupUsage().c_str(), stdout);
    // A failed flush of the usage text makes the exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  appendSetupLog(std::string("korvel-setup ") + kSetupVersion + " gestartet");
  // --silent decides the path; --uninstall counts on both.
  const int code = options.silent
                       ? runSilentSetup(run, options.game, options.desktop, options.force, options.uninstall)
                       : runWithWindows(run, options);
  appendSetupLog("Ende, Code " + std::to_string(code));
  return code;
}

}  // namespace halvex::setup
