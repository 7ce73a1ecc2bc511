#include "setup/setup_uninstall.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "setup/setup_install.h"
#include "setup/setup_log.h"
#include "setup/uninstall_entry.h"

namespace halvex::setup {

namespace {

using krv::platform::BoxIcon;

void removeFile(const std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
}

void removeEmptyFolder(const std::string& path) {
  if (!path.empty()) ::rmdir(path.c_str());
}

}  // namespace

bool uninstall(const SetupRun& run, std::string& error) {
  const SetupPaths& paths = run.paths;
  appendSetupLog("Deinstallieren aus " + paths.installFolder);
  struct stat status;
  if (!paths.engine.empty() && ::lstat(paths.engine.c_str(), &status) == 0 && ::unlink(paths.engine.c_str()) != 0) {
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
  const bool removed = !setupPath.empty() && (::unlink(setupPath.c_str()) == 0 || errno == ENOENT);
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
