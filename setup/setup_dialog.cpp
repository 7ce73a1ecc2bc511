/*
 * Builds and drives the setup window. openSetupDialog creates the DialogWindow with a callback
 * bound to this SetupDialog, lays out the controls in dialog units, prefills the folder field and
 * refreshes once; setupDialogProc then routes each notice to a refresh, the install, the folder
 * chooser, the uninstall or closing. The callback holds a reference, so the SetupDialog must
 * outlive its window.
 */
#include "setup/setup_dialog.h"

#include <filesystem>
#include <system_error>

#include "common/launcher_icon.h"
#include "platform/dialog/screen_metrics.h"
#include "setup/setup_install.h"
#include "setup/setup_log.h"
#include "setup/setup_uninstall.h"
#include "setup/uninstall_entry.h"

namespace halvex::setup {

namespace {

using krv::platform::BoxIcon;
using krv::platform::ControlKind;
using krv::platform::DialogEvent;
using krv::platform::DialogRect;
using krv::platform::mulDiv;

// Dialog units to pixels for the font.
struct DialogUnits {
  // The font's cell at the dialog's font size; every conversion scales from it.
  krv::platform::FontCell cell;

  // Four units to a cell's width: with a cell 8 pixels wide, 300 units give mulDiv(300, 8, 4) =
  // 600 pixels.
  int x(int units) const { return mulDiv(units, cell.width, 4); }
  // Eight units to a cell's height: with a cell 16 pixels high, 186 units give 372 pixels.
  int y(int units) const { return mulDiv(units, cell.height, 8); }
  DialogRect rect(int left, int top, int width, int height) const { return {x(left), y(top), x(width), y(height)}; }
};

krv::platform::ControlHandle control(const SetupDialog& dialog, int id) { return dialog.window->find(id); }

void browse(SetupDialog& dialog) {
  const std::optional<std::string> folder =
      dialog.run.chooseFolder({"Choose the folder where Halvex is installed", readFolderControl(dialog)});
  // A cancelled choice gives no folder and leaves the field as it was.
  if (folder) dialog.window->userType(control(dialog, kFolderId), *folder);
}

// Laid out on a client area of 300 by 186 units; both fixed texts share one id, so they are never
// looked up.
void buildControls(SetupDialog& dialog, const DialogUnits& du) {
  krv::platform::DialogWindow& w = *dialog.window;
  w.addControl(ControlKind::Paragraph, kSetupStaticId,
               "korvel is a new engine for Halvex. It needs your own installed copy of Halvex and does not change it.",
               du.rect(12, 8, 276, 20), true);
  w.addControl(ControlKind::Static, kSetupStaticId, "Halvex folder (the one with halvex.exe and the halvex subfolder):",
               du.rect(12, 34, 276, 10), true);
  w.addControl(ControlKind::Edit, kFolderId, "", du.rect(12, 46, 222, 14), true);
  w.addControl(ControlKind::Button, kBrowseId, "Browse...", du.rect(240, 45, 48, 16), true);
  w.addControl(ControlKind::Paragraph, kStatusId, "", du.rect(12, 66, 276, 50), true);
  w.addControl(ControlKind::Paragraph, kTargetId, "", du.rect(12, 120, 276, 20), true);
  w.addControl(ControlKind::CheckBox, kDesktopId, "Create a desktop shortcut", du.rect(12, 144, 276, 12), true);
  w.addControl(ControlKind::Button, kUninstallId, "Uninstall", du.rect(12, 164, 64, 16), true);
  w.addControl(ControlKind::DefaultButton, kInstallId, "Install", du.rect(160, 164, 64, 16), true);
  w.addControl(ControlKind::Button, kCloseId, "Close", du.rect(228, 164, 60, 16), true);
}

}  // namespace

std::string readFolderControl(const SetupDialog& dialog) {
  return trimBlanksAndQuotes(dialog.window->text(control(dialog, kFolderId)));
}

void refreshSetupDialog(SetupDialog& dialog) {
  krv::platform::DialogWindow& w = *dialog.window;
  // The field is read and checked anew, so the status and both buttons follow its text.
  const std::string folder = readFolderControl(dialog);
  const GameFolderCheck check = checkGameFolder(folder, dialog.run.edition);
  w.setText(control(dialog, kStatusId), setupStatusText(check, folder, dialog.run.edition));
  // Status 0 means no game and disables Install; 1 and 2 enable it, 2 being a version korvel does
  // not know.
  w.setEnabled(control(dialog, kInstallId), check.status != 0);
  const std::string& engine = dialog.run.paths.engine;
  std::error_code error;
  // Uninstall follows whether the engine file exists; an error from exists counts as absent.
  w.setEnabled(control(dialog, kUninstallId), !engine.empty() && std::filesystem::exists(engine, error));
}

void onInstallClicked(SetupDialog& dialog) {
  const SetupRun& run = dialog.run;
  const std::string folder = readFolderControl(dialog);
  // The folder is checked again rather than relying on the last refresh, and both hashes are
  // logged even when the check fails.
  const GameFolderCheck check = checkGameFolder(folder, run.edition);
  appendSetupLog("Prüfung " + folder + ": halvex.exe " + check.exeSha256 + ", global.eng " + check.engSha256);
  if (check.status == 0) return;
  // Any answer other than the first button, Yes, ends the install here.
  if (check.status == 2 &&
      askSetup(run, BoxIcon::Warning,
               "This version of Halvex is unknown to korvel. It may not start or may show wrong texts.\n\n"
               "Install anyway?",
               {"Yes", "No"}, 1) != 0) {
    return;
  }
  std::string error;
  // A failure is logged and shown; what was already written stays in place.
  if (!install(run, folder, dialog.window->checked(control(dialog, kDesktopId)), error)) {
    appendSetupLog("Fehler: " + error);
    askSetup(run, BoxIcon::Error, error);
    return;
  }
  refreshSetupDialog(dialog);
  const std::string done = std::string("korvel ") + kSetupVersion +
                           " is installed. Start it from the applications menu (korvel) or the desktop shortcut."
                           "\n\nStart korvel now?";
  // Any answer but Yes leaves the window open.
  if (askSetup(run, BoxIcon::Information, done, {"Yes", "No"}) != 0) return;
  // Starts the launcher in the install folder, as its entries do, then closes the setup.
  run.startProgram(run.paths.launcher, {run.paths.launcher}, run.paths.installFolder);
  dialog.window->close();
}

void setupDialogProc(SetupDialog& dialog, const krv::platform::DialogNotice& notice) {
  switch (notice.event) {
    case DialogEvent::EditChanged:
      if (notice.id == kFolderId) refreshSetupDialog(dialog);
      break;
    case DialogEvent::Command:
      if (notice.id == kInstallId) onInstallClicked(dialog);
      if (notice.id == kCloseId) dialog.window->close();
      if (notice.id == kBrowseId) browse(dialog);
      if (notice.id == kUninstallId) confirmAndUninstall(dialog.run, dialog.window.get());
      break;
    case DialogEvent::Close:
      dialog.window->close();
      break;
    case DialogEvent::TabChanged:
    case DialogEvent::Timer:
      break;
  }
}

bool openSetupDialog(SetupDialog& dialog) {
  if (!krv::platform::openDisplay()) return false;
  // Nine points at the screen's DPI.
  const int fontSize = mulDiv(9, krv::platform::screenDpi(), 72);
  const DialogUnits du{krv::platform::fontCell(fontSize)};
  krv::platform::DialogWindowSpec spec;
  spec.title = std::string("korvel ") + kSetupVersion + " Setup";
  spec.windowClass = "KorvelSetup";
  spec.clientWidth = du.x(300);
  spec.clientHeight = du.y(186);
  spec.fontSize = fontSize;
  spec.icons = launcherIcons();
  dialog.window = std::make_unique<krv::platform::DialogWindow>(
      spec, [&dialog](krv::platform::DialogWindow&, const krv::platform::DialogNotice& notice) {
        setupDialogProc(dialog, notice);
      });
  buildControls(dialog, du);
  // An earlier install's game folder comes first; only without one is the store's path searched.
  std::string game = uninstallEntryGame(dialog.run.paths);
  if (game.empty()) game = findStoreGamePath();
  dialog.window->setText(control(dialog, kFolderId), game);
  dialog.window->setText(control(dialog, kTargetId),
                         "korvel will be installed for you only, to " + dialog.run.paths.installFolder);
  dialog.window->setChecked(control(dialog, kDesktopId), true);
  refreshSetupDialog(dialog);
  dialog.window->show();
  return true;
}

}  // namespace halvex::setup
