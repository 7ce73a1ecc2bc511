#pragma once
// The setup's window: the game folder with its status, where korvel goes,
// the desktop box, and Uninstall, Install and Close. Its layout is given in
// dialog units: a quarter of the font's mean character width across and an
// eighth of its height down.

#include <memory>
#include <string>

#include "platform/dialog/dialog_window.h"
#include "setup/setup_run.h"

namespace halvex::setup {

enum SetupControlId : int {
  kInstallId = 1,
  kCloseId = 2,
  kFolderId = 1001,
  kBrowseId = 1002,
  kStatusId = 1003,
  kTargetId = 1004,
  kDesktopId = 1005,
  kUninstallId = 1006,
  kSetupStaticId = 900,  // the two fixed texts
};

struct SetupDialog {
  SetupRun run;
  std::unique_ptr<krv::platform::DialogWindow> window;
};

// The folder field's text without blanks and quotes around it.
std::string readFolderControl(const SetupDialog& dialog);

// The status of the folder field, Install enabled unless the folder is no
// game folder, Uninstall enabled when the engine is installed.
void refreshSetupDialog(SetupDialog& dialog);

// Checks, asks about an unknown version, installs and offers to start
// korvel.
void onInstallClicked(SetupDialog& dialog);

// Answers the window's notifications.
void setupDialogProc(SetupDialog& dialog, const krv::platform::DialogNotice& notice);

// Builds and shows the window, filled: the uninstall entry's game folder,
// else the store's; the desktop box checked. False when there is no
// display.
bool openSetupDialog(SetupDialog& dialog);

}  // namespace halvex::setup
