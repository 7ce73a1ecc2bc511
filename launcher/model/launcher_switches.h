#pragma once
// The engine options the launcher offers: each tied to its key in
// launcher.ini and to one control on the Developer or Start state page.

#include <array>
#include <cstddef>
#include <string_view>

namespace halvex::launcher {

enum class SwitchKind {
  Flag,   // a checkbox; the option is passed without a value
  Value,  // an edit; the option is passed with its text
  List,   // an edit whose words each become one option-value pair
};

enum class SwitchPage { Developer, StartState };

struct LauncherSwitch {
  std::string_view option;  // exactly as passed, e.g. "-mute"; the key of LaunchRequest::switches
  std::string_view iniKey;  // its key in launcher.ini
  SwitchKind kind = SwitchKind::Flag;
  SwitchPage tab = SwitchPage::Developer;
  std::string_view label;   // the control shows label + " (" + option + ")"
  bool wideEdit = false;    // the value edit spans the whole row
  bool transient = false;   // never kept in launcher.ini, removed from the extra text
};

inline constexpr std::size_t kLauncherSwitchCount = 36;

// The control of switch i has the identifier kSwitchControlBase + i.
inline constexpr int kSwitchControlBase = 200;

// In the order of the controls on each page, of the keys in launcher.ini
// and of the options on the engine's command line.
extern const std::array<LauncherSwitch, kLauncherSwitchCount> launcherSwitches;

}  // namespace halvex::launcher
