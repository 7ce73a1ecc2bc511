#include "setup/setup_uninstall.h"

#include <filesystem>
#include <system_error>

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
// one is there and stays.
bool removeFile(const std::string& path) {
  std::error_code error;
  if (path.empty() || fs::is_directory(fs::symlink_status(path, error))) return !isThere(path);
  fs::remove(path, error);
  return !error;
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
  if (isThere(paths.engine) && !removeFile(paths.engine)) {
    error = "Could not remove " + paths.engine + ". Is korvel still running? Close it and try again.";
    return false;
  }
  removeFile(paths.launcher);
  removeFile(paths.engineLog);
  removeFile(paths.menuEntry);
  removeFile(paths.menuIcon);
  removeEmptyFolder(paths.menuFolder);
  removeFile(paths.desktopEntry);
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
    return kSilentFailed;
  }
  const GameFolderCheck check = checkGameFolder(gameFolder, run.edition);
  appendSetupLog("Prüfung " + gameFolder + ": " + setupStatusText(check, gameFolder, run.edition));
  if (gameFolder.empty() || check.status == 0) return kSilentNoGame;
  if (check.status == 2 && !force) return kSilentUnknownGame;
  if (install(run, gameFolder, desktop, error)) return kSilentDone;
  appendSetupLog("Fehler: " + error);
  return kSilentFailed;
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
