#pragma once
// The uninstall entry of an install: uninstall.ini, whose section "korvel"
// names what is installed and how to remove it, and uninstall.sh, the
// script that removes it.

#include <string>

#include "setup/setup_paths.h"

namespace halvex::setup {

// The text as one word for sh: in single quotes, each single quote
// written '\''.
std::string shellQuote(const std::string& text);

// The script: it runs the setup copy with --uninstall and the script's own
// arguments (--silent asks nothing).
std::string uninstallScriptText(const std::string& setupCopy);

// Writes both files (the ten values in the order of the registry entry
// they stand for); a value or file that cannot be written is skipped.
void writeUninstallEntry(const SetupPaths& paths, const std::string& gameFolder);

// The game folder the entry names (HalvexDir), or "".
std::string uninstallEntryGame(const SetupPaths& paths);

// Deletes both files; failures are ignored.
void removeUninstallEntry(const SetupPaths& paths);

}  // namespace halvex::setup
