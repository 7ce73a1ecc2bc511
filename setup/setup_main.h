#pragma once
// korvel-setup's entry: its options and what it does with them.
//
//   korvel-setup                      the setup window
//   korvel-setup --uninstall          asks, then removes korvel
//   korvel-setup --silent [--game <folder>] [--desktop] [--force]
//   korvel-setup --silent --uninstall
//   korvel-setup --help               the options
//
// --silent runs without any window and ends with an exit code (see
// setup/setup_uninstall.h); --desktop, --force and --game count only there.
// Any other argument is refused.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "setup/setup_run.h"

namespace halvex::setup {

// The exit code of a run whose arguments were refused, apart from every
// code a silent run ends with.
inline constexpr int kOptionsRefused = 64;

struct SetupOptions {
  bool silent = false;
  bool uninstall = false;
  bool desktop = false;  // a desktop shortcut in a silent install
  bool force = false;    // install an unknown version in a silent install
  std::string game;      // --game's folder, without blanks and quotes around it
  bool help = false;     // --help or -h
  std::string refused;   // why the arguments were refused; "" when they were not
};

// The options among the arguments (the program name not included). The
// first argument that is no option of the setup is refused; --game as the
// last argument gives no folder.
SetupOptions readSetupOptions(const std::vector<std::string>& arguments);

// Every option readSetupOptions takes.
std::span<const std::string_view> setupOptionNames();

// The text --help prints.
std::string setupUsage();

// --help prints the options; refused arguments are named on standard error
// (kOptionsRefused). Otherwise: logs the start, does what the options ask,
// logs the end. The exit code.
int setupMain(SetupRun& run, const SetupOptions& options);

}  // namespace halvex::setup
