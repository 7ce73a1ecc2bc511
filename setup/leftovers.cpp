/*
 * Groups every path the setup writes by its parent folder and hands each folder, with the file
 * names written there, to the platform's removal of replacement leftovers, so each folder is
 * handled once.
 */
#include "setup/leftovers.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/file_replace.h"

namespace halvex::setup {

void removeSetupLeftovers(const SetupPaths& paths) {
  // Folder → the names the setup writes there.
  std::map<std::string, std::vector<std::string>> written;
  for (const std::string* path : {&paths.engine, &paths.launcher, &paths.setupCopy, &paths.launcherIni,
                                  &paths.uninstallIni, &paths.uninstallScript, &paths.menuEntry, &paths.menuIcon,
                                  &paths.formerMenuIcon, &paths.desktopEntry}) {
    // An empty path names no file, so there is nothing to clean after.
    if (path->empty()) continue;
    const std::filesystem::path file(*path);
    written[file.parent_path().string()].push_back(file.filename().string());
  }
  for (const auto& [folder, names] : written) krv::platform::removeReplacementLeftovers(folder, names);
}

}  // namespace halvex::setup
