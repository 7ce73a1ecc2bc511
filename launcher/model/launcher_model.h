#pragma once
// The launcher's model: the player's settings, what Play hands to the
// engine besides the settings file, and the files that keep them. It knows
// no window; the launcher's view (launcher/view) shows and edits it.

#include <map>
#include <string>

#include "common/game_folder_check.h"
#include "common/settings.h"
#include "launcher/model/launcher_messages.h"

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

struct LauncherModel {
  Settings settings;
  // halvex.ini was never read (a background run shows the defaults): Save
  // and Play then write launcher.ini only, so the defaults never replace
  // the player's settings.
  bool settingsUnread = false;
  LaunchRequest request;
  std::string settingsPath;     // halvex.ini beside the launcher
  std::string launcherIniPath;  // launcher.ini beside the launcher
  std::string folder;           // the launcher's own folder
  // The window factor of "Largest that fits" on the launcher's screen, for
  // a direct run, which takes no window size from halvex.ini.
  int fittingWindowFactor = 1;

  // The edition the folder field's status line recognises.
  KnownEdition edition = knownEdition();
};

// A model with default settings, an empty request and the two files in the
// folder. Paths are taken as they are, whatever characters they hold.
LauncherModel launcherModelIn(const std::string& folder);

// The settings of halvex.ini, or in a background run the defaults, which
// are then never written back. A halvex.ini that is there but cannot be
// read throws std::runtime_error "Could not read " + its path + ": " + the
// system's reason + "." ("Permission denied"; "File too large" above the
// reader's 1 GiB).
void loadLauncherSettings(LauncherModel& model, bool background);

// The request of launcher.ini, with the store's game folder when the file
// names none. A launcher.ini that is there but cannot be read gives empty
// values, as a missing one does, and is shown as an error first: "Could
// not read " + its path + ": " + the system's reason + "." Save does not
// write over it.
void loadLauncherRequest(LauncherModel& model, const ShowMessage& show);

// The game folder the status line checks and Play passes to korvel: a
// relative one counts from the launcher's own folder (where launcher.ini
// lies, and where korvel runs), whatever folder the launcher was started
// from; an absolute one, and "", stay as they are.
std::string gameFolderOf(const LauncherModel& model, const std::string& game);

// The largest factor from 8 down to 2 for which the game's 640 × 480
// window fits a screen area of that size; 1 when none does.
int fittingWindowFactor(int width, int height);

// The window factor a direct run is started with: 0 (none) when the
// settings were never read, else fenster_faktor, or when that is 0 (the
// largest that fits) model.fittingWindowFactor.
int directRunWindowFactor(const LauncherModel& model);

}  // namespace halvex::launcher
