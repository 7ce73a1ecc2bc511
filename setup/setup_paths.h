#pragma once
// Where korvel-setup installs, built at the time of use from the user's
// folders. A folder that cannot be found leaves its paths empty: the
// install then fails instead of writing below the root.

#include <optional>
#include <string>

namespace halvex::setup {

inline constexpr const char* kSetupVersion = "0.6.0";
inline constexpr const char* kSetupCaption = "korvel Setup";

struct SetupPaths {
  std::string installFolder;    // the data folder's korvel
  std::string engine;           // install folder + "/korvel"
  std::string launcher;         // install folder + "/korvel-launcher"
  std::string setupCopy;        // install folder + "/korvel-setup"
  std::string launcherIni;      // install folder + "/launcher.ini"
  std::string engineLog;        // install folder + "/halvex.log"
  std::string uninstallIni;     // install folder + "/uninstall.ini", the uninstall entry
  std::string uninstallScript;  // install folder + "/uninstall.sh"
  std::string menuFolder;       // the data folder's applications/korvel
  std::string menuEntry;        // menu folder + "/korvel.desktop"
  std::string menuIcon;         // menu folder + "/korvel.svg"
  std::string formerMenuIcon;   // menu folder + "/korvel.xpm", the icon of earlier versions
  std::string desktopEntry;     // the desktop folder's korvel.desktop
};

// The paths in the data folder and the desktop folder given; a path below
// an empty folder is empty.
SetupPaths setupPathsIn(const std::string& dataFolder, const std::string& desktopFolder);

// The paths in the user's folders (platform/xdg_folders.h).
SetupPaths setupPaths();

// The paths of the install in the folder (the data folder's korvel), its
// desktop entry in the desktop folder given; nothing when the folder is
// not named so.
std::optional<SetupPaths> setupPathsOfInstall(const std::string& installFolder, const std::string& desktopFolder);

}  // namespace halvex::setup
