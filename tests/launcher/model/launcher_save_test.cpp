// The launcher's two files as Save writes them and as its start finds
// them: files linked in from the user's dotfiles, the temporary files of
// Saves that were killed, and files that cannot be read.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "launcher/model/launcher_ini.h"
#include "launcher/model/launcher_model.h"
#include "launcher/model/launcher_save.h"
#include "tests/kit/messages.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/unreadable_folder.h"

namespace halvex::launcher {
namespace {

ShowMessage failOnMessage() {
  return [](MessageKind, const std::string& text) { ADD_FAILURE() << text; };
}

// Save once put regular files in the places of links to the user's own
// files, which kept the old values. It writes through them: the files the
// links name get the new values and keep their permission bits, and the
// links stay as they were.
TEST(LauncherSave, WritesThroughLinksToTheUsersFiles) {
  const kit::TempFolder root;
  const std::string settings = root.write("dotfiles/halvex.ini", "; meins\n[ton]\nlautstaerke_musik=7\n");
  const std::string request = root.write("dotfiles/launcher.ini", "[launcher]\r\ngame=/alt/spiel\r\n");
  ASSERT_EQ(::chmod(settings.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(request.c_str(), 0640), 0);
  const std::string folder = root.makeFolder("korvel");
  root.link("korvel/halvex.ini", "../dotfiles/halvex.ini");
  root.link("korvel/launcher.ini", request);

  LauncherModel model = launcherModelIn(folder);
  loadLauncherSettings(model, false);
  loadLauncherIni(model.launcherIniPath, model.request);
  EXPECT_EQ(model.settings.options.musicVolume, 7);
  EXPECT_EQ(model.request.game, "/alt/spiel");
  model.settings.options.musicVolume = 55;
  model.request.game = "/neu/spiel";
  ASSERT_TRUE(saveLauncherFiles(model, failOnMessage()));

  EXPECT_EQ(std::filesystem::read_symlink(model.settingsPath), "../dotfiles/halvex.ini");
  EXPECT_EQ(std::filesystem::read_symlink(model.launcherIniPath), request);
  const std::string text = kit::readText(settings);
  EXPECT_EQ(text.rfind("; meins\n[ton]\nlautstaerke_musik=55\n", 0), 0u) << text;
  EXPECT_EQ(readLauncherIniValue(request, "game"), "/neu/spiel");
  for (const auto& [path, mode] : {std::pair{settings, 0600u}, std::pair{request, 0640u}}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode) << path;
  }
  EXPECT_EQ(kit::namesInFolder(root.file("dotfiles")), (std::vector<std::string>{"halvex.ini", "launcher.ini"}));
  EXPECT_EQ(kit::namesInFolder(folder), (std::vector<std::string>{"halvex.ini", "launcher.ini"}));
}

// A Save killed while it wrote left its temporary file for ever. The next
// start, and every Save, remove such files of halvex.ini and launcher.ini,
// and nothing else: not a near miss, not another file's, not a link or a
// folder of that very name.
TEST(LauncherSave, TheStartAndSaveRemoveWhatKilledSavesLeft) {
  const std::vector<std::string> leftovers = {".korvel-tmp-halvex.ini.Ab12Cd", ".korvel-tmp-launcher.ini.x9Y8z7",
                                              ".korvel-tmp-halvex.ini.bak.Zz0912"};
  const std::vector<std::string> kept = {".korvel-tmp-halvex.ini.Ab12C", ".korvel-tmp-halvex.ini.bak",
                                         "halvex.ini.Ab12Cd", ".korvel-tmp-halvex.ini.Ab12Cde",
                                         ".korvel-tmp-korvel.Ab12Cd"};
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start ? "start" : "Save");
    const kit::TempFolder root;
    const std::string folder = root.makeFolder("korvel");
    for (const std::string& name : leftovers) root.write("korvel/" + name, "[ton]\nhalb");
    for (const std::string& name : kept) root.write("korvel/" + name, "meins");
    const std::string notes = root.write("notizen.txt", "meins");
    root.link("korvel/.korvel-tmp-halvex.ini.L1nkAb", notes);
    root.makeFolder("korvel/.korvel-tmp-launcher.ini.F0ld3r");

    const LauncherModel model = launcherModelIn(folder);
    if (start) {
      removeLauncherLeftovers(model);
    } else {
      ASSERT_TRUE(saveLauncherFiles(model, failOnMessage()));
    }
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(kit::readText(folder + "/" + name), "meins") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/.korvel-tmp-halvex.ini.L1nkAb"));
    EXPECT_EQ(kit::readText(notes), "meins");
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/.korvel-tmp-launcher.ini.F0ld3r"));
  }
}

// A halvex.ini that is there but cannot be read: the error names the file
// and the system's reason, for the box the launcher ends with. Permissions
// bind no root, so root sees only the file above the reader's limit.
TEST(LauncherSave, AnUnreadableSettingsFileIsAnErrorWithItsReason) {
  struct Case {
    const char* what;
    bool sparse;  // else no permission to read
    std::string reason;
  };
  const Case cases[] = {{"above 1 GiB", true, "File too large"}, {"no permission", false, "Permission denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.sparse && ::geteuid() == 0) continue;
    const kit::TempFolder root;
    if (c.sparse) {
      root.sparse("halvex.ini", kReadFileLimit + 1);
    } else {
      ASSERT_EQ(::chmod(root.write("halvex.ini", "[ton]\n").c_str(), 0), 0);
    }
    LauncherModel model = launcherModelIn(root.path());
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { loadLauncherSettings(model, false); }),
              "Could not read " + model.settingsPath + ": " + c.reason + ".");
    loadLauncherSettings(model, true);  // a background run does not read it
  }
}

// A launcher.ini that is there but cannot be read: the start read it as
// empty without a word, and Save said "Could not write" without a reason.
// The start names the file and the system's reason and goes on with empty
// values; Save leaves the file as it is and says why.
TEST(LauncherSave, AnUnreadableLauncherIniIsReportedAndNotWrittenOver) {
  const kit::TempFolder root;
  kit::ScopedEnv env;
  env.set("WINEPREFIX", root.file("wine"));  // no store record to fill the folder in
  const std::string ini = root.file("launcher.ini");
  const std::string reason = kit::makeUnreadableFile(ini);
  if (reason.empty()) GTEST_SKIP() << "this system lets the file be read";
  std::vector<std::string> said;
  const ShowMessage show = [&said](MessageKind kind, const std::string& text) {
    EXPECT_EQ(kind, MessageKind::Error) << text;
    said.push_back(text);
  };

  LauncherModel model = launcherModelIn(root.path());
  loadLauncherRequest(model, show);
  EXPECT_EQ(said, std::vector<std::string>{"Could not read " + ini + ": " + reason + "."});
  EXPECT_EQ(model.request.game, "");
  EXPECT_EQ(model.request.switches.at("-mute"), "");

  said.clear();
  model.request.game = "/neu/spiel";
  EXPECT_FALSE(saveLauncherFiles(model, show));
  EXPECT_EQ(said, std::vector<std::string>{"Could not write " + ini + ": the file there cannot be read."});
  EXPECT_EQ(openRefusal(ini), reason);
  EXPECT_TRUE(std::filesystem::exists(model.settingsPath));
}

}  // namespace
}  // namespace halvex::launcher
