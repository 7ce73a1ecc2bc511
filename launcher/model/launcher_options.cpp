/*
 * Parses the launcher's own command line into LauncherOptions in one left-to-right pass. It also
 * supplies the list of option names and the --help text. Options that take a value consume the
 * next argument. A repeated option overwrites the earlier one, so the last one wins.
 */
#include "launcher/model/launcher_options.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace halvex::launcher {

namespace {

constexpr auto kLauncherOptions = std::to_array<std::string_view>({"-background", "-play", "-select", "-shot", "-quit", "--help", "-h"});

int leadingInteger(const std::string& text) {
  // strtol reads the leading digits ("3x" gives 3, "x" gives 0). The result is clamped to int's
  // range before the cast, so a value such as 99999999999 becomes INT_MAX instead of wrapping.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::span<const std::string_view> launcherOptionNames() { return kLauncherOptions; }

LauncherOptions readLauncherOptions(const std::vector<std::string>& arguments) {
  LauncherOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // A value-taking option that is the last argument matches no branch and is ignored.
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
      // Text that is no number gives 0 here, the same as the default.
      options.quitSeconds = std::strtod(arguments[++i].c_str(), nullptr);
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    }
  }
  return options;
}

std::string launcherUsage() {
  return "Usage: korvel-launcher [-select PAGE] [-shot FILE.bmp] [-quit SECONDS] [-play] [-background]\n"
         "Opens the window that edits korvel's settings (halvex.ini) and starts korvel with them.\n"
         "\n"
         "  -select PAGE     open page PAGE (0 to 5: Game, Graphics, Controls, Sound, Developer, Start state)\n"
         "  -shot FILE.bmp   save a picture of the window\n"
         "  -quit SECONDS    close the window after that many seconds\n"
         "  -play            press Play\n"
         "  -background      keep the window off-screen; the settings pages show the defaults and\n"
         "                   halvex.ini is never written, only launcher.ini\n"
         "  -h, --help       show this text and exit\n"
         "\n"
         "Other arguments are passed over. The window needs a display; without one the launcher\n"
         "ends with exit code 1.\n";
}

}  // namespace halvex::launcher
