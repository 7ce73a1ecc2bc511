#pragma once
// What one run of korvel-setup works with: its paths, its own program file,
// the programs it carries, the edition it recognises, and who answers its
// questions and starts the launcher (the user and the system, or a test's
// doubles).

#include <functional>
#include <string>
#include <vector>

#include "common/game_folder_check.h"
#include "platform/dialog/dialog_window.h"
#include "platform/embedded_data.h"
#include "setup/setup_paths.h"

namespace halvex::setup {

struct SetupRun {
  SetupPaths paths;
  std::string program;  // the running program's file
  krv::platform::EmbeddedData* payloads = nullptr;
  KnownEdition edition;
  std::function<int(const krv::platform::MessageBoxRequest&)> messageBox;
  std::function<std::optional<std::string>(const krv::platform::FolderRequest&)> chooseFolder;
  // Starts a program (path, argument vector, folder); its process id or -1.
  std::function<int(const std::string&, const std::vector<std::string>&, const std::string&)> startProgram;
};

// The paths a run of the program works on. The setup copy of an install
// (korvel-setup in the folder its uninstall entry records) works on that
// install, wherever the environment points now; any other program on the
// user's folders.
SetupPaths setupPathsFor(const std::string& program);

// The run of this process: its paths, its own file and data, FLTK's boxes,
// and process starts without a shell.
SetupRun systemSetupRun();

// The message box with the caption "korvel Setup", through the run's
// answerer; the index of the button pressed, -1 for none.
int askSetup(const SetupRun& run, krv::platform::BoxIcon icon, const std::string& text,
             const std::vector<std::string>& buttons = {"OK"}, int defaultButton = 0);

// The running program is the file at the path: both name the same file
// once every link is resolved.
bool isRunningProgram(const SetupRun& run, const std::string& path);

}  // namespace halvex::setup
