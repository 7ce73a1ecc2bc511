#pragma once
// The launcher's view: its window and what the window is built of, and
// what the window works on: the model it shows and edits, and the options
// the launcher was started with.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "launcher/model/launcher_model.h"
#include "launcher/model/launcher_options.h"
#include "platform/dialog/dialog_window.h"

namespace halvex::launcher {

// The launcher's six pages, in the order of their tabs.
inline constexpr std::size_t kLauncherPageCount = 6;

// The window, once it is open, and what it is built of.
struct LauncherView {
  std::unique_ptr<krv::platform::DialogWindow> window;
  krv::platform::ControlHandle tabControl = -1;
  int fontSize = 11;  // the controls' text in pixels, scaled like the layout
  int dpi = 96;       // the screen's horizontal pixels per inch; 96 = unscaled
  std::array<std::vector<krv::platform::ControlHandle>, kLauncherPageCount> pages;
};

struct LauncherState {
  LauncherModel model;
  LauncherOptions options;
  LauncherView view;
};

// The model of launcherModelIn(folder), default options, no window yet.
LauncherState launcherStateIn(const std::string& folder);

}  // namespace halvex::launcher
