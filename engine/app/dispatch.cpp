/*
 * Picks and runs one engine mode from the process arguments. runEngine answers a help request
 * before anything else, then calls dispatchMode inside one handler. dispatchMode marks background
 * runs through an environment variable and lets chooseMode test the modes in a fixed order, so a
 * command line that names options of several modes runs the first one. A failure from any mode
 * ends in the log, in an error box or the error text, and in exit code 1.
 */
#include "engine/app/dispatch.h"

#include <exception>

#include "engine/app/usage.h"
#include "engine/app/viewer_mode.h"
#include "engine/core/background_run.h"
#include "engine/core/log.h"
#include "engine/core/mode_start.h"
#include "engine/game/game_mode.h"
#include "engine/tools/game_data/game_data_mode.h"
#include "engine/tools/session/developer_session_tools.h"
#include "engine/tools/showcase/showcase_mode.h"
#include "engine/tools/ui_demo/ui_demo_mode.h"
#include "platform/dialog/message_box.h"

namespace halvex {

namespace {

bool hasAnyOf(const krv::platform::ArgList& args, std::initializer_list<const char*> options) {
  // Index 0 is the program name and is never compared.
  for (size_t i = 1; i < args.size(); ++i) {
    for (const char* option : options) {
      if (args[i] == option) return true;
    }
  }
  return false;
}

}  // namespace

bool isBackgroundCommandLine(const krv::platform::ArgList& args) {
  return hasAnyOf(args, {"-shot", "-quit", "-quit-tick", "-headless", "-input", "-background"});
}

bool isGameCommandLine(const krv::platform::ArgList& args) {
  bool result = true;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Any of these settles it at once: "-game -menu" is a game command line even though "-menu"
    // alone is not.
    if (a == "-shell" || a == "-game" || a == "-load") return true;
    if (a == "-skipintro" || a == "-playintro") continue;
    if (a == "-data") {
      // Skips the folder whatever it holds, so "-data -room" still counts as a game command line.
      ++i;
      continue;
    }
    result = false;
  }
  return result;
}

bool hasGameDataOption(const krv::platform::ArgList& args) { return hasAnyOf(args, {"-gamedata"}); }

EngineMode chooseMode(const krv::platform::ArgList& args) {
  // Showcase is tested first, so "-showcase -game" runs the showcase.
  if (hasShowcaseOption(args)) return EngineMode::Showcase;
  if (isGameCommandLine(args)) return EngineMode::Game;
  if (hasUiDemoOption(args)) return EngineMode::UiDemo;
  if (hasGameDataOption(args)) return EngineMode::GameData;
  return EngineMode::Viewer;
}

bool showsErrorBox(const krv::platform::ArgList& args) {
  return !hasAnyOf(args, {"-quit", "-quit-tick", "-headless", "-showcase"});
}

int dispatchMode() {
  const krv::platform::ArgList& args = krv::platform::processArguments();
  // Set before any mode runs, so everything the mode starts sees the variable.
  if (isBackgroundCommandLine(args)) krv::platform::setEnv(kBackgroundVariable, "1");
  switch (chooseMode(args)) {
    case EngineMode::Showcase: return runShowcaseMode();
    case EngineMode::Game: return runGameMode(makeDeveloperSessionTools);
    case EngineMode::UiDemo: return runUiDemoMode();
    case EngineMode::GameData: return runGameDataMode();
    case EngineMode::Viewer: break;
  }
  return runViewerMode();
}

int runEngine() {
  if (asksForUsage(krv::platform::processArguments())) return printEngineUsage();
  try {
    return dispatchMode();
  } catch (const std::exception& e) {
    // A failure before the mode opened its log (its options, say) is
    // written there all the same.
    if (!logFileOpen()) openModeLog();
    // Only std::exception failures reach this handler.
    logLine("Fehler: %s", e.what());
    if (showsErrorBox(krv::platform::processArguments())) {
      // A background run never opens anything on the screen, not even the box.
      if (isBackgroundRun()) {
        krv::platform::writeErrorText("halvex.exe", e.what());
      } else {
        krv::platform::showErrorBoxOnScreen("halvex.exe", e.what());
      }
    }
    return 1;
  }
}

}  // namespace halvex
