#pragma once
// What Play hands to the engine besides the settings file, and the
// launcher's own state: the player's settings, that request, the files it
// keeps them in and the launcher's own start options.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_folder_check.h"
#include "common/settings.h"
#include "platform/dialog/dialog_window.h"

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

// The launcher's six pages, in the order of their tabs.
inline constexpr std::size_t kLauncherPageCount = 6;

struct LauncherState {
  // The window, once it is open, and what it is built of.
  std::unique_ptr<krv::platform::DialogWindow> window;
  krv::platform::ControlHandle tabControl = -1;
  int fontSize = 11;  // the controls' text in pixels, scaled like the layout
  int dpi = 96;       // the screen's horizontal pixels per inch; 96 = unscaled
  std::array<std::vector<krv::platform::ControlHandle>, kLauncherPageCount> pages;

  Settings settings;
  // halvex.ini was never read (a background run shows the defaults): Save
  // and Play then write launcher.ini only, so the defaults never replace
  // the player's settings.
  bool settingsUnread = false;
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

  // The edition the folder field's status line recognises.
  KnownEdition edition = knownEdition();
};

// A state with default settings, an empty request and the two files in the
// folder. Paths are taken as they are, whatever characters they hold.
LauncherState launcherStateIn(const std::string& folder);

}  // namespace halvex::launcher
