#pragma once
// The UI demo's command line.

#include <span>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace halvex {

struct UiDemoOptions {
  std::string dataFolder;     // -data; the program's folder when empty
  std::string mode;           // "menu", "demo", "map", "dialog" or "font": the last mode option
  std::string argument;       // the value of -dialog or -font
  std::string view;           // -menu-page or -ui-page
  int steps = 0;              // -ui-steps
  int scale = 1;              // -scale, 1 below 1
  double quitSeconds = 0.0;   // -quit; 0 never
  std::string shotFile;       // -shot; empty for none
  double shotAtSeconds = 1.0; // -shot-at
  int mouseX = -1;            // -mouse x,y; negative: the middle of the screen
  int mouseY = -1;
};

// Reads the arguments from index 1 on; numbers as the C library reads them
// (text that is no number reads as 0), "-mouse" as "%d,%d" (fields it does
// not fill keep their values). Throws std::runtime_error "Wert fehlt nach
// <option>" and "unbekannte Option <argument>".
UiDemoOptions parseUiDemoOptions(const krv::platform::ArgList& args = krv::platform::processArguments());

// Every option parseUiDemoOptions accepts.
std::span<const std::string_view> uiDemoOptionNames();

}  // namespace halvex
