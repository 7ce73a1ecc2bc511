#pragma once
// The launcher program: its options, its files and its window's run.

#include <string>

namespace halvex::launcher {

// The part before the last '\' or '/'; "" when there is neither.
std::string parentFolder(const std::string& path);

// The program: options, files, window, loop. 0 when the window was closed;
// 1 when there is no display. With --help or -h only the usage, on
// standard output, and 0.
int launcherMain();

}  // namespace halvex::launcher
