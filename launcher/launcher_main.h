#pragma once
// The launcher program: its options, its files and its window's run.

#include <string>

namespace halvex::launcher {

// The part before the last '\' or '/'; "" when there is neither.
std::string parentFolder(const std::string& path);

// The program: options, files, window, loop. 0 when the window was closed;
// 1 when there is no display, or when halvex.ini is there but cannot be
// read: that error is shown in a box first (only on standard error in a run
// that -quit ends). A launcher.ini that cannot be read is shown the same
// way, and the window then opens with empty fields. With --help or -h only
// the usage, on standard output, and 0. The temporary files killed Saves
// left go at the start.
int launcherMain();

}  // namespace halvex::launcher
