#pragma once
// The uninstall, the silent run for scripts and the removal of the setup's
// own copy.

#include <string>

#include "setup/setup_run.h"

namespace halvex::setup {

// Exit codes of a silent run.
inline constexpr int kSilentDone = 0;         // installed, or uninstalled
inline constexpr int kSilentFailed = 1;       // the reason is in the log
inline constexpr int kSilentUnknownGame = 2;  // an unknown version without --force
inline constexpr int kSilentNoGame = 3;       // no game folder, or none given

// Removes what the install made, and the temporary files a killed run
// left; the desktop entry only when it starts this install's launcher (a
// later install elsewhere may have replaced it). Only an engine file that
// cannot be deleted stops it, before anything is removed, the error text
// giving the system's reason; launcher.ini, halvex.ini, saves/ and every
// other file of the folder stay, and the folder with them.
bool uninstall(const SetupRun& run, std::string& error);

// Removes the setup copy and then the folder, when that is empty. A
// running program's file can be removed at once here. True when the copy
// is gone.
bool scheduleSelfDelete(const std::string& setupPath, const std::string& folder);

// One install or uninstall without any window; its exit code. A run that
// ends with another code than kSilentDone says why on standard error too.
int runSilentSetup(const SetupRun& run, const std::string& gameFolder, bool desktop, bool force, bool uninstalling);

// Asks, uninstalls and says how it went; a successful uninstall closes the
// owner window, when there is one.
void confirmAndUninstall(const SetupRun& run, krv::platform::DialogWindow* owner);

}  // namespace halvex::setup
