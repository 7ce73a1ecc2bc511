#pragma once
// What Play hands to the engine besides the settings file, and the
// launcher's own state: the player's settings, that request, the files it
// keeps them in and the launcher's own start options.

#include <map>
#include <string>

#include "common/settings.h"

namespace halvex::launcher {

struct LaunchRequest {
  std::string game{};  // the folder of the installed game (launcher.ini key "game")
  std::string room{};  // start room "area/name" (key "room")
  bool newGame = false;  // start in the game without menus (key "new_game")
  // Engine option to value text. Flags hold "1" (on) or "" (off); value and
  // list switches hold the edit's text. Once read from the controls, every
  // option of launcherSwitches has an entry.
  std::map<std::string, std::string> switches{};
  std::string extra{};  // further engine switches as free command-line text (key "extra")

  bool operator==(const LaunchRequest&) const = default;
};

struct LauncherState {
  Settings settings;
  LaunchRequest request;
  std::string settingsPath;     // halvex.ini beside the launcher
  std::string launcherIniPath;  // launcher.ini beside the launcher
  std::string folder;           // the launcher's own folder

  // The launcher's own start options.
  bool play = false;         // -play: press Play at once
  int selectPage = 0;        // -select: the page to open on
  std::string windowShot;    // -shot: file for a picture of the window
  double quitSeconds = 0.0;  // -quit: seconds until the window closes
  bool background = false;   // -background: open hidden, settings left at their defaults
};

// A state with default settings, an empty request and the two files in the
// folder. Paths are taken as they are, whatever characters they hold.
LauncherState launcherStateIn(const std::string& folder);

}  // namespace halvex::launcher
