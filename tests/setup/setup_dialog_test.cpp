// The setup's window in this process, on an X server of the tests' own,
// with two small scripts as its payloads: the status line and buttons, a
// pasted path, the unknown version's question, the offer to start korvel,
// and the uninstall's boxes. The boxes, the folder chooser and the start of
// the launcher are answered by doubles. Skipped where Xvfb cannot start.

#include <gtest/gtest.h>

#include <filesystem>

#include "setup/setup_dialog.h"
#include "setup/setup_install.h"
#include "setup/setup_uninstall.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/unreadable_folder.h"
#include "tests/kit/virtual_display.h"
#include "tests/setup/setup_home.h"

// FLTK's fonts come through fontconfig, whose caches live until the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace halvex::setup {
namespace {

using krv::platform::BoxIcon;
using krv::platform::MessageBoxRequest;

kit::VirtualDisplay& screen() {
  static kit::VirtualDisplay display;
  return display;
}

// Every file and folder below the folder, with the files' contents.
std::map<std::string, std::string> tree(const std::string& folder) {
  std::map<std::string, std::string> all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    all[entry.path().string()] = entry.is_regular_file() ? kit::readText(entry.path().string()) : "";
  }
  return all;
}

class SetupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!screen().skipReason.empty()) GTEST_SKIP() << screen().skipReason;
    env_.set("DISPLAY", screen().display).unset("WAYLAND_DISPLAY").set("HOME", at_.home).set("TMPDIR", at_.tmp);
    env_.unset("XDG_DATA_HOME").unset("XDG_CONFIG_HOME").unset("WINEPREFIX");
    dialog_.run = systemSetupRun();
    dialog_.run.messageBox = [this](const MessageBoxRequest& box) {
      boxes_.push_back(box);
      const int answer = answers_.empty() ? -1 : answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
      if (onBox_) onBox_();
      return answer;
    };
    dialog_.run.chooseFolder = [this](const krv::platform::FolderRequest&) { return chosen_; };
    dialog_.run.startProgram = [this](const std::string& program, const std::vector<std::string>& args,
                                      const std::string& folder) {
      started_.push_back(program + " " + args.at(0) + " in " + folder);
      return 4242;
    };
    ASSERT_TRUE(openSetupDialog(dialog_));
  }

  krv::platform::DialogWindow& window() { return *dialog_.window; }
  krv::platform::ControlHandle control(int id) { return window().find(id); }
  std::string status() { return window().text(control(kStatusId)); }
  bool enabled(int id) { return window().enabled(control(id)); }

  kit::ScopedEnv env_;
  SetupHome at_;
  SetupDialog dialog_;
  std::vector<MessageBoxRequest> boxes_;
  std::vector<int> answers_;
  std::function<void()> onBox_;
  std::optional<std::string> chosen_;
  std::vector<std::string> started_;
};

TEST_F(SetupWindow, StatusAndButtonsFollowTheFolder) {
  EXPECT_EQ(window().text(control(kTargetId)), "korvel will be installed for you only, to " + at_.data("korvel"));
  EXPECT_TRUE(window().checked(control(kDesktopId)));
  EXPECT_EQ(status(), "Choose the folder where Halvex is installed.");
  EXPECT_FALSE(enabled(kInstallId));
  EXPECT_FALSE(enabled(kUninstallId));

  window().userType(control(kFolderId), at_.root.file("missing"));
  EXPECT_EQ(status(),
            "No Halvex installation in this folder (fixed.pal is missing). Choose the folder that contains "
            "halvex.exe and the halvex subfolder.");
  EXPECT_FALSE(enabled(kInstallId));

  // A folder the setup may not look into is not called missing.
  const kit::UnreadableFolder closed(at_.root.path(), "verschlossen");
  window().userType(control(kFolderId), closed.path);
  EXPECT_EQ(status(), "This folder cannot be read (fixed.pal: " + closed.reason +
                          "). Choose a folder that you may read, with halvex.exe and the halvex subfolder.");
  EXPECT_FALSE(enabled(kInstallId));
  // Nor is a game whose file the setup may not read called a game.
  const std::string locked = kit::writeMinimalGameFolder(at_.root.file("gesperrt")).folder;
  const std::string lockedReason = kit::makeUnreadableFile(locked + "/fixed.pal");
  if (!lockedReason.empty()) {
    window().userType(control(kFolderId), locked);
    EXPECT_EQ(status(), "This folder cannot be read (fixed.pal: " + lockedReason +
                            "). Choose a folder that you may read, with halvex.exe and the halvex subfolder.");
    EXPECT_FALSE(enabled(kInstallId));
  }

  // A pasted path in quotes with blanks around is the bare path.
  window().userType(control(kFolderId), "  \"" + at_.game + "\" ");
  EXPECT_EQ(readFolderControl(dialog_), at_.game);
  const GameFolderCheck check = checkGameFolder(at_.game, dialog_.run.edition);
  EXPECT_EQ(status(), "Halvex found, but this version is unknown. korvel is only tested with the German digital "
                      "edition and may not work with it. If you try it, please report these values:\nhalvex.exe "
                      "missing or not readable\nglobal.eng " + check.engSha256);
  EXPECT_TRUE(enabled(kInstallId));

  // The edition of the kit's game, with a halvex.exe: found.
  const std::string exe = at_.root.write("game/halvex.exe", std::string("MZ"));
  dialog_.run.edition = {"kit edition", sha256FileHex(exe), check.engSha256};
  chosen_ = at_.game;
  window().userPress(control(kBrowseId));
  EXPECT_EQ(status(), "Found Halvex (kit edition). Ready to install.");
}

// The layout in dialog units of the font: everything inside the window,
// the three buttons on one row, Close at the right edge's margin, the
// folder field and Browse side by side.
TEST_F(SetupWindow, LayoutFollowsTheFont) {
  const krv::platform::DialogRect frame = window().frame();
  for (int i = 0; i < window().controlCount(); ++i) {
    const krv::platform::DialogRect r = window().rect(i);
    EXPECT_GE(r.x, 0) << i;
    EXPECT_GE(r.y, 0) << i;
    EXPECT_LE(r.x + r.width, frame.width) << i;
    EXPECT_LE(r.y + r.height, frame.height) << i;
  }
  const auto rect = [this](int id) { return window().rect(control(id)); };
  EXPECT_EQ(rect(kInstallId).y, rect(kCloseId).y);
  EXPECT_EQ(rect(kUninstallId).y, rect(kCloseId).y);
  EXPECT_EQ(rect(kFolderId).x, rect(kUninstallId).x);
  EXPECT_NEAR(frame.width - (rect(kCloseId).x + rect(kCloseId).width), rect(kFolderId).x, 1);
  EXPECT_LT(rect(kFolderId).x + rect(kFolderId).width, rect(kBrowseId).x);
  EXPECT_EQ(window().text(control(kInstallId)), "Install");
}

// No to the unknown version: only the log has changed.
TEST_F(SetupWindow, UnknownVersionAnsweredNoChangesOnlyTheLog) {
  window().userType(control(kFolderId), at_.game);
  const auto before = tree(at_.home);
  answers_ = {1};
  window().userPress(control(kInstallId));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].icon, BoxIcon::Warning);
  EXPECT_EQ(boxes_[0].caption, "korvel Setup");
  EXPECT_EQ(boxes_[0].text,
            "This version of Halvex is unknown to korvel. It may not start or may show wrong texts.\n\nInstall "
            "anyway?");
  EXPECT_EQ(boxes_[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(boxes_[0].defaultButton, 1);
  EXPECT_EQ(tree(at_.home), before);
  const std::vector<std::string> log = at_.logMessages();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("Prüfung " + at_.game + ": halvex.exe , global.eng ", 0), 0u) << log[0];
  EXPECT_TRUE(window().shown());
}

// Yes installs; the offer to start korvel comes once Uninstall is enabled,
// and Yes starts the launcher in the install folder and closes the window.
TEST_F(SetupWindow, InstallOffersToStartKorvel) {
  window().userType(control(kFolderId), at_.game);
  window().setChecked(control(kDesktopId), false);
  answers_ = {0, 0};
  bool uninstallEnabled = false;
  onBox_ = [&] { uninstallEnabled = enabled(kUninstallId); };
  window().userPress(control(kInstallId));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text,
            "korvel 0.6.0 is installed. Start it from the applications menu (korvel) or the desktop shortcut.\n\n"
            "Start korvel now?");
  EXPECT_EQ(boxes_[1].icon, BoxIcon::Information);
  EXPECT_TRUE(uninstallEnabled);
  EXPECT_EQ(started_, std::vector<std::string>{at_.installed("korvel-launcher") + " " +
                                               at_.installed("korvel-launcher") + " in " + at_.data("korvel")});
  EXPECT_FALSE(window().shown());
  EXPECT_TRUE(pathExists(at_.installed("korvel")));
  EXPECT_FALSE(pathExists(at_.home + "/Desktop/korvel.desktop"));
}

// A folder typed relative to the working folder is recorded absolute: the
// launcher runs in the install folder, where it would name another one.
TEST_F(SetupWindow, RelativeFolderIsRecordedAbsolute) {
  const std::string relative = std::filesystem::relative(at_.game).string() + "/.";
  ASSERT_NE(relative.front(), '/');
  window().userType(control(kFolderId), relative);
  answers_ = {0, 1};
  window().userPress(control(kInstallId));
  ASSERT_TRUE(pathExists(at_.installed("korvel")));
  EXPECT_EQ(kit::readText(at_.installed("launcher.ini")), "[launcher]\ngame=" + at_.game + "/\n");
  EXPECT_NE(kit::readText(at_.installed("uninstall.ini")).find("\nHalvexDir=" + at_.game + "/\n"), std::string::npos);
}

// The uninstall asks first; No keeps everything, Yes removes korvel, says
// so and closes the window.
TEST_F(SetupWindow, UninstallAsksThenRemoves) {
  window().userType(control(kFolderId), at_.game);
  answers_ = {0, 1};
  window().userPress(control(kInstallId));
  ASSERT_TRUE(enabled(kUninstallId));
  boxes_.clear();
  answers_ = {1};
  window().userPress(control(kUninstallId));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Remove korvel? Your save games in " + at_.data("korvel") +
                                "/saves are kept.\n\nHalvex itself is not touched.");
  EXPECT_EQ(boxes_[0].icon, BoxIcon::Question);
  EXPECT_TRUE(pathExists(at_.installed("korvel")));
  answers_ = {0, 0};
  window().userPress(control(kUninstallId));
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].text, "korvel has been removed.");
  EXPECT_EQ(boxes_[2].icon, BoxIcon::Information);
  EXPECT_FALSE(pathExists(at_.installed("korvel")));
  EXPECT_FALSE(window().shown());
}

// --uninstall without --silent: only the question and the result, no
// window.
TEST_F(SetupWindow, UninstallWithoutTheWindowAsksAndSays) {
  std::string error;
  ASSERT_TRUE(install(dialog_.run, at_.game, false, error)) << error;
  answers_ = {0, 0};
  confirmAndUninstall(dialog_.run, nullptr);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(boxes_[1].text, "korvel has been removed.");
  EXPECT_FALSE(pathExists(at_.installed("korvel")));
}

}  // namespace
}  // namespace halvex::setup
