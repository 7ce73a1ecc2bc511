#pragma once
// korvel's entries in the applications menu and on the desktop: both start
// the launcher in the install folder, show korvel's icon (scalable), name
// the class of the launcher's window and offer the action "Uninstall
// korvel".

#include <string>

#include "setup/setup_paths.h"

namespace halvex::setup {

// The text of both entries.
std::string korvelEntryText(const SetupPaths& paths);

// Writes the icon (SVG), then the entry into the menu folder (created with
// its parents). False when either is not written.
bool writeMenuEntry(const SetupPaths& paths);

// The entry at the path starts this install's launcher.
bool isEntryOf(const SetupPaths& paths, const std::string& entryPath);

// Writes the entry into the desktop folder (created with its parents),
// executable, as desktops ask of a launcher they trust. False when it is
// not written.
bool writeDesktopEntry(const SetupPaths& paths);

}  // namespace halvex::setup
