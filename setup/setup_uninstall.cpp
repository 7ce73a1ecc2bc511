#include "setup/setup_uninstall.h"

#include <filesystem>
#include <system_error>

#include "platform/dialog/message_box.h"
#include "setup/leftovers.h"
#include "setup/menu_entries.h"
#include "setup/setup_install.h"
#include "setup/setup_log.h"
#include "setup/uninstall_entry.h"

namespace halvex::setup {

namespace {

using krv::platform::BoxIcon;

namespace fs = std::filesystem;

bool isThere(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(fs::symlink_status(path, error));
}

// A file or link at the path removed; a folder is left alone. False when
// one is there and stays; reason, when given, then says why.
bool removeFile(const std::string& path, std::string* reason = nullptr) {
  std::error_code error;
  if (path.empty() || fs::is_directory(fs::symlink_status(path, error))) {
    if (reason != nullptr) *reason = std::make_error_code(std::errc::is_a_directory).message();
    return !isThere(path);
  }
  fs::remove(path, error);
  if (error && reason != nullptr) *reason = error.message();
  return !error;
}

// A silent run that did nothing says why on standard error as well as in
// the log: whoever ran it sees the reason at once.
int silentFailure(int code, const std::string& why) {
  krv::platform::writeErrorText(kSetupCaption, why);
  return code;
}

// Removes the folder when it is empty.
void removeEmptyFolder(const std::string& path) {
  std::error_code error;
  if (!path.empty() && fs::is_directory(fs::symlink_status(path, error))) fs::remove(path, error);
}

}  // namespace

bool uninstall(const SetupRun& run, std::string& error) {
  const SetupPaths& paths = run.paths;
  appendSetupLog("Deinstallieren aus " + paths.installFolder);
  std::string reason;
  if (isThere(paths.engine) && !removeFile(paths.engine, &reason)) {
    error = "Could not remove " + paths.engine + ": " + reason + ".";
    return false;
  }
  removeSetupLeftovers(paths);
  removeFile(paths.launcher);
  removeFile(paths.engineLog);
  removeFile(paths.menuEntry);
  removeFile(paths.menuIcon);
  removeFile(paths.formerMenuIcon);
  removeEmptyFolder(paths.menuFolder);
  // The desktop folder is shared by every install of the user: its entry
  // goes only when it starts this install's launcher.
  if (isEntryOf(paths, paths.desktopEntry)) removeFile(paths.desktopEntry);
  removeUninstallEntry(paths);
  if (isRunningProgram(run, paths.setupCopy)) {
    scheduleSelfDelete(paths.setupCopy, paths.installFolder);
  } else {
    removeFile(paths.setupCopy);
    removeEmptyFolder(paths.installFolder);
  }
  appendSetupLog("deinstalliert");
  return true;
}

bool scheduleSelfDelete(const std::string& setupPath, const std::string& folder) {
  const bool removed = !setupPath.empty() && removeFile(setupPath);
  removeEmptyFolder(folder);
  return removed;
}

int runSilentSetup(const SetupRun& run, const std::string& gameFolder, bool desktop, bool force, bool uninstalling) {
  std::string error;
  if (uninstalling) {
    if (uninstall(run, error)) return kSilentDone;
    appendSetupLog("Fehler: " + error);
    return silentFailure(kSilentFailed, error);
  }
  const GameFolderCheck check = checkGameFolder(gameFolder, run.edition);
  const std::string status = setupStatusText(check, gameFolder, run.edition);
  appendSetupLog("Prüfung " + gameFolder + ": " + status);
  if (gameFolder.empty()) return silentFailure(kSilentNoGame, "Choose the folder where Halvex is installed with --game.");
  if (check.status == 0) return silentFailure(kSilentNoGame, status);
  if (check.status == 2 && !force) return silentFailure(kSilentUnknownGame, status + "\n--force installs it anyway.");
  if (install(run, gameFolder, desktop, error)) return kSilentDone;
  appendSetupLog("Fehler: " + error);
  return silentFailure(kSilentFailed, error);
}

void confirmAndUninstall(const SetupRun& run, krv::platform::DialogWindow* owner) {
  const std::string question = "Remove korvel? Your save games in " + run.paths.installFolder +
                               "/saves are kept.\n\nHalvex itself is not touched.";
  if (askSetup(run, BoxIcon::Question, question, {"Yes", "No"}) != 0) return;
  std::string error;
  if (uninstall(run, error)) {
    askSetup(run, BoxIcon::Information, "korvel has been removed.");
    if (owner != nullptr) owner->close();
  } else {
    appendSetupLog("Fehler: " + error);
    askSetup(run, BoxIcon::Error, error);
  }
}

}  // namespace halvex::setup
