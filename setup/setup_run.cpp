/*
 * Assembles one setup run from the process's own state and decides which install it works on.
 * setupPathsFor keeps the program's own folder only when the program is named korvel-setup and
 * that folder's uninstall.ini records an InstallLocation naming the same folder. Otherwise it
 * falls back to the user's current folders. systemSetupRun wires the program path, embedded data,
 * edition, boxes and process start into SetupRun. askSetup and isRunningProgram reach the system
 * only through that struct.
 */
#include "setup/setup_run.h"

#include <filesystem>
#include <system_error>

#include "platform/process.h"
#include "platform/process_start.h"
#include "platform/xdg_folders.h"
#include "setup/uninstall_entry.h"

namespace halvex::setup {

SetupPaths setupPathsFor(const std::string& program) {
  const std::filesystem::path file(program);
  if (file.filename() == "korvel-setup") {
    const std::string folder = file.parent_path().string();
    const std::string recorded = recordedInstallFolder(folder + "/uninstall.ini");
    std::error_code error;
    // With an error code, equivalent returns false when either path cannot be resolved, so a stale
    // or moved entry falls through to the user's folders.
    if (!recorded.empty() && std::filesystem::equivalent(recorded, folder, error)) {
      // The recorded folder must also end in "/korvel"; if it does not, setupPathsOfInstall
      // returns nothing and the fallback below applies.
      if (std::optional<SetupPaths> own = setupPathsOfInstall(recorded, krv::platform::desktopFolder())) return *own;
    }
  }
  return setupPaths();
}

SetupRun systemSetupRun() {
  SetupRun run;
  run.program = krv::platform::programPath();
  run.paths = setupPathsFor(run.program);
  run.payloads = &krv::platform::programData();
  run.edition = knownEdition();
  run.messageBox = krv::platform::showMessageBox;
  run.chooseFolder = krv::platform::showFolderChooser;
  run.startProgram = krv::platform::startProcess;
  return run;
}

int askSetup(const SetupRun& run, krv::platform::BoxIcon icon, const std::string& text,
             const std::vector<std::string>& buttons, int defaultButton) {
  return run.messageBox({kSetupCaption, text, icon, buttons, defaultButton});
}

bool isRunningProgram(const SetupRun& run, const std::string& path) {
  // Without a path there is nothing to compare, so the answer is false.
  if (run.program.empty() || path.empty()) return false;
  std::error_code error;
  // canonical fails on a file that does not exist, so a missing setup copy counts as not running.
  const std::filesystem::path program = std::filesystem::canonical(run.program, error);
  if (error) return false;
  const std::filesystem::path other = std::filesystem::canonical(path, error);
  return !error && program == other;
}

}  // namespace halvex::setup
