#pragma once
// The launcher's window: six pages of controls over a tab control, and the
// Play, Save and Exit buttons below it. Positions are given for a 96-DPI
// screen and scaled to the screen's DPI.

#include <string>
#include <vector>

#include "launcher/model/launcher_switches.h"
#include "launcher/view/launcher_control_ids.h"
#include "launcher/view/launcher_view.h"

namespace halvex::launcher {

// The window's two timers: the first tick after start, and the close that
// -quit asks for.
inline constexpr int kStartTimer = 1;
inline constexpr int kQuitTimer = 2;

// v × DPI / 96, rounded as MulDiv rounds.
int scaled(const LauncherView& view, int value);

// A hidden child of the window on the page, at the scaled rect, appended to
// the page's list.
krv::platform::ControlHandle createPageControl(LauncherView& view, int page, krv::platform::ControlKind kind,
                                               const std::string& text, int x, int y, int width, int height, int id,
                                               const std::vector<std::string>& items = {});

// A drop-down list with the items in order (its opened list 200 high).
krv::platform::ControlHandle addComboBox(LauncherView& view, int page, int id, int x, int y, int width,
                                         const std::vector<std::string>& items);

// The switch controls of one tab from y on; returns the next free y. Flags
// first, two to a row; then the value and list switches, a static with an
// edit to its right, two to a row unless the edit is wide.
int addSwitchRows(LauncherView& view, int page, SwitchPage tab, int y);

// label + " (" + option + ")".
std::string switchLabel(const LauncherSwitch& sw);

// Every page and the three buttons, at their unscaled page positions.
void buildLauncherControls(LauncherView& view);

// Shows the page's controls and hides every other page's.
void showPage(LauncherView& view, int index);

// Answers the window's notifications: tab changes, the folder field's
// changes, Browse, Play, Save, Exit, the two timers and the close box.
void launcherWindowProc(LauncherState& state, krv::platform::DialogWindow& window,
                        const krv::platform::DialogNotice& notice);

// Opens the window of the state's settings and request (both loaded
// before): the controls filled, the page of -select shown, the start timer
// running. False when there is no display.
bool openLauncherWindow(LauncherState& state);

}  // namespace halvex::launcher
