/*
 * Builds every path an install uses by joining fixed names onto a data folder and a desktop
 * folder. below() carries emptiness down, so an empty data folder empties the install folder and
 * every path under it. setupPaths feeds in the user's folders. setupPathsOfInstall works backwards
 * from an install folder ending in "/korvel" to its data folder and rebuilds from there, so the
 * install folder it returns equals the one given.
 */
#include "setup/setup_paths.h"

#include <string_view>

#include "platform/xdg_folders.h"

namespace halvex::setup {

namespace {

std::string below(const std::string& folder, const char* name) {
  // An empty folder yields "" rather than "/name", so nothing lands at the root. For example,
  // below("", "korvel") gives "", and below("/h/data", "korvel") gives "/h/data/korvel".
  return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace

SetupPaths setupPathsIn(const std::string& dataFolder, const std::string& desktopFolder) {
  SetupPaths paths;
  paths.installFolder = below(dataFolder, "korvel");
  paths.engine = below(paths.installFolder, "korvel");
  paths.launcher = below(paths.installFolder, "korvel-launcher");
  paths.setupCopy = below(paths.installFolder, "korvel-setup");
  paths.launcherIni = below(paths.installFolder, "launcher.ini");
  paths.engineLog = below(paths.installFolder, "halvex.log");
  paths.uninstallIni = below(paths.installFolder, "uninstall.ini");
  paths.uninstallScript = below(paths.installFolder, "uninstall.sh");
  paths.menuFolder = below(dataFolder, "applications/korvel");
  paths.menuEntry = below(paths.menuFolder, "korvel.desktop");
  paths.menuIcon = below(paths.menuFolder, "korvel.svg");
  paths.formerMenuIcon = below(paths.menuFolder, "korvel.xpm");
  paths.desktopEntry = below(desktopFolder, "korvel.desktop");
  return paths;
}

SetupPaths setupPaths() { return setupPathsIn(krv::platform::dataHomeFolder(), krv::platform::desktopFolder()); }

std::optional<SetupPaths> setupPathsOfInstall(const std::string& installFolder, const std::string& desktopFolder) {
  constexpr std::string_view kName = "/korvel";
  // The size test rejects "/korvel" itself, whose data folder would be empty and would empty every
  // path. "/h/data/korvel" passes and gives the data folder "/h/data".
  if (installFolder.size() <= kName.size() || !installFolder.ends_with(kName)) return std::nullopt;
  return setupPathsIn(installFolder.substr(0, installFolder.size() - kName.size()), desktopFolder);
}

}  // namespace halvex::setup
