#pragma once
// The launcher's own start options, read from its command line.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvex::launcher {

struct LauncherOptions {
  bool play = false;         // -play: press Play at once
  int selectPage = 0;        // -select: the page to open on
  std::string windowShot;    // -shot: file for a picture of the window
  double quitSeconds = 0.0;  // -quit: seconds until the window closes
  bool background = false;   // -background: open hidden, settings left at their defaults
  bool help = false;         // --help or -h: print the options, open nothing
};

// The options, compared exactly: -background, -select <page> (a decimal
// integer; text that is no number gives 0), -shot <file>, -quit <seconds>
// (a decimal number), -play, and --help or -h. An option whose value is
// missing is ignored, and so is every other argument.
LauncherOptions readLauncherOptions(const std::vector<std::string>& arguments);

// Every option readLauncherOptions takes.
std::span<const std::string_view> launcherOptionNames();

// What --help prints: the usage line and every option, one a line.
std::string launcherUsage();

}  // namespace halvex::launcher
