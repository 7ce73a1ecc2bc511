#include "setup/setup_run.h"

#include <filesystem>
#include <system_error>

#include "platform/process.h"
#include "platform/process_start.h"

namespace halvex::setup {

SetupRun systemSetupRun() {
  SetupRun run;
  run.paths = setupPaths();
  run.program = krv::platform::programPath();
  run.payloads = &krv::platform::programData();
  run.edition = knownEdition();
  run.messageBox = krv::platform::showFltkMessageBox;
  run.chooseFolder = krv::platform::showFltkFolderChooser;
  run.startProgram = krv::platform::startProcess;
  return run;
}

int askSetup(const SetupRun& run, krv::platform::BoxIcon icon, const std::string& text,
             const std::vector<std::string>& buttons, int defaultButton) {
  return run.messageBox({kSetupCaption, text, icon, buttons, defaultButton});
}

bool isRunningProgram(const SetupRun& run, const std::string& path) {
  if (run.program.empty() || path.empty()) return false;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical(run.program, error);
  if (error) return false;
  const std::filesystem::path other = std::filesystem::canonical(path, error);
  return !error && program == other;
}

}  // namespace halvex::setup
