#pragma once
// The uninstall entry of an install: uninstall.ini, whose section "korvel"
// names what is installed and how to remove it, and uninstall.sh, the
// script that removes it.

#include <string>

#include "setup/setup_paths.h"

namespace halvex::setup {

// Writes both files: the ten values, and the script that runs the setup
// copy with --uninstall and its own arguments (--silent asks nothing). A
// file that cannot be written is skipped.
void writeUninstallEntry(const SetupPaths& paths, const std::string& gameFolder);

// The game folder the entry names (HalvexDir), or "".
std::string uninstallEntryGame(const SetupPaths& paths);

// The install folder the entry at the path records (InstallLocation), or "".
std::string recordedInstallFolder(const std::string& uninstallIni);

// Deletes both files; failures are ignored.
void removeUninstallEntry(const SetupPaths& paths);

}  // namespace halvex::setup
