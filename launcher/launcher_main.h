#pragma once
// The launcher program: its own options, its files and its window's run.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_state.h"

namespace halvex::launcher {

// The launcher's options, compared exactly: -background, -select <page>
// (a decimal integer; text that is no number gives 0), -shot <file>,
// -quit <seconds> (a decimal number) and -play. An option whose value is
// missing is ignored, and so is every other argument.
void readLauncherOptions(const std::vector<std::string>& arguments, LauncherState& state);

// Every option readLauncherOptions takes.
std::span<const std::string_view> launcherOptionNames();

// The part before the last '\' or '/'; "" when there is neither.
std::string parentFolder(const std::string& path);

// The settings of halvex.ini, or in a background run the defaults, which
// are then never written back.
void loadLauncherSettings(LauncherState& state);

// The program: options, files, window, loop. 0 when the window was closed;
// 1 when there is no display.
int launcherMain();

}  // namespace halvex::launcher
