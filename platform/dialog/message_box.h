#pragma once
// Modal message boxes, korvel's one service for them: the box with
// buttons that the toolkit's windows and the setup ask, the ownerless error
// and warning boxes of programs without a window of their own, and the
// standard-error line that goes with every one of those.

#include <string>
#include <string_view>
#include <vector>

namespace krv::platform {

enum class BoxIcon { Plain, Information, Warning, Error, Question };

struct MessageBoxRequest {
  std::string caption;
  std::string text;
  BoxIcon icon = BoxIcon::Plain;
  std::vector<std::string> buttons{"OK"};  // left to right
  int defaultButton = 0;                   // the one Enter presses
};

// FLTK's box: the index of the button pressed; -1 when the box was closed
// without one, or there is no display. A box open over a DialogWindow
// closes with it (close()), answering -1.
int showMessageBox(const MessageBoxRequest& request);

// The message box open now, as the user sees it, for tests and scripted
// runs: the labels of its buttons, left to right (none without a box), and
// pressing one of them; false when there is no such button.
std::vector<std::string> openMessageBoxButtons();
bool pressMessageBoxButton(int index);

// Writes "caption: text" to standard error, then, when a display is
// available, shows SDL's box with an OK button and no owner window and
// returns when it was confirmed. False when no box could be shown: no
// display, or one on which SDL's box cannot open (its X11 box needs core
// fonts that a bare X server lacks).
bool showErrorBox(std::string_view caption, std::string_view text);

// The same with a warning icon.
bool showWarningBox(std::string_view caption, std::string_view text);

// The error box of a program that has no window of its own to show it in
// (korvel's failures): showErrorBox, and where SDL's box cannot open on an
// available display, FLTK's (which draws with the fonts fontconfig finds).
void showErrorBoxOnScreen(std::string_view caption, std::string_view text);

// Only the standard-error line of showErrorBox, for runs that must never
// open anything on the screen.
void writeErrorText(std::string_view caption, std::string_view text);

}  // namespace krv::platform
