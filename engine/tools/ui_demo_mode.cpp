/*
 * Tells whether the command line asks for the UI demo, and provides the demo's entry point, which
 * opens the mode log and then calls throwModeNotBuilt.
 */
#include "engine/tools/ui_demo_mode.h"

#include "engine/core/mode_start.h"

namespace halvex {

bool hasUiDemoOption(const krv::platform::ArgList& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-menu" || a == "-ui-demo" || a == "-dialog" || a == "-font" || a == "-map") return true;
  }
  return false;
}

int runUiDemoMode() {
  openModeLog();
  throwModeNotBuilt("UI-Demo");
}

}  // namespace halvex
