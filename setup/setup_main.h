#pragma once
// korvel-setup's entry: its options and what it does with them.
//
//   korvel-setup                      the setup window
//   korvel-setup --uninstall          asks, then removes korvel
//   korvel-setup --silent [--game <folder>] [--desktop] [--force]
//   korvel-setup --silent --uninstall
//
// --silent runs without any window and ends with an exit code (see
// setup/setup_uninstall.h); --desktop, --force and --game count only there.

#include <string>
#include <vector>

#include "setup/setup_run.h"

namespace halvex::setup {

struct SetupOptions {
  bool silent = false;
  bool uninstall = false;
  bool desktop = false;  // a desktop shortcut in a silent install
  bool force = false;    // install an unknown version in a silent install
  std::string game;      // --game's folder, without blanks and quotes around it
};

// The options among the arguments (the program name not included); others
// are ignored, and so is --game as the last argument.
SetupOptions readSetupOptions(const std::vector<std::string>& arguments);

// Logs the start, does what the options ask, logs the end; the exit code.
int setupMain(SetupRun& run, const SetupOptions& options);

}  // namespace halvex::setup
