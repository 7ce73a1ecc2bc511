#pragma once
// The install: korvel's programs into the install folder, launcher.ini for
// a first install, the setup's own copy, the menu and desktop entries and
// the uninstall entry; and the texts that say what a game folder holds.

#include <string>

#include "common/game_folder_check.h"
#include "setup/setup_run.h"

namespace halvex::setup {

// Removes blanks and double quotes from the end, then from the start: a
// pasted path in double quotes becomes the bare path. Other white space
// stays.
std::string trimBlanksAndQuotes(const std::string& text);

// What the check of the folder found, for the dialog and the log; line
// breaks are line feeds.
std::string setupStatusText(const GameFolderCheck& check, const std::string& folder, const KnownEdition& edition);

// Installs for the game folder, in order; the first failure sets the
// error text (with the system's reason where the system gave one) and
// returns false, leaving what was done in place. A relative game folder is
// recorded from the working folder, as an absolute path. The temporary
// files of an earlier run that was killed go first. A second install
// replaces the programs, entries and the uninstall entry and keeps
// launcher.ini and every other file of the folder.
bool install(const SetupRun& run, const std::string& folder, bool desktop, std::string& error);

}  // namespace halvex::setup
