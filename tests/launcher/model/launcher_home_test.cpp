// The launcher installed in a home folder whose name holds a '\\'
// ("/home/a\\b"), beside a folder that the same name with '/' for the '\\'
// names ("/home/a/b") and that holds a launcher.ini and a halvex.ini of its
// own: the launcher reads and writes its own files only.

#include <gtest/gtest.h>

#include <string>

#include "launcher/model/launcher_ini.h"
#include "launcher/model/launcher_model.h"
#include "launcher/model/launcher_save.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex::launcher {
namespace {

const std::string kDecoyIni = "[launcher]\r\ngame=/anderes/spiel\r\n";
const std::string kDecoySettings = "[ton]\r\nlautstaerke_musik=7\r\n";

struct HomeCase {
  const char* name;
  bool ownFiles;       // launcher.ini and halvex.ini in the launcher's folder
  bool ownFolder;      // the launcher's folder exists (it is the program's own)
  std::string game;    // what the launcher shows and Play passes as -data
  int musicVolume;     // what the Sound page shows
};

TEST(LauncherHome, ABackslashInTheHomeFolderNeverLeadsToAnotherFolder) {
  const HomeCase cases[] = {
      {"own files", true, true, "/mein/spiel", 40},
      {"first start", false, true, "", 100},
      {"home folder only", false, false, "", 100},
  };
  for (const HomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::TempFolder root;
    root.makeFolder("home/a\\b");
    const std::string decoy = root.write("home/a/b/.local/share/korvel/launcher.ini", kDecoyIni);
    const std::string decoySettings = root.write("home/a/b/.local/share/korvel/halvex.ini", kDecoySettings);
    const std::string folder = root.file("home/a\\b/.local/share/korvel");
    if (c.ownFolder) root.makeFolder("home/a\\b/.local/share/korvel");
    if (c.ownFiles) {
      root.write("home/a\\b/.local/share/korvel/launcher.ini", "[launcher]\r\ngame=/mein/spiel\r\n");
      root.write("home/a\\b/.local/share/korvel/halvex.ini", "[ton]\r\nlautstaerke_musik=40\r\n");
    }

    LauncherModel model = launcherModelIn(folder);
    loadLauncherSettings(model, false);
    loadLauncherIni(model.launcherIniPath, model.request);
    EXPECT_EQ(model.request.game, c.game);
    EXPECT_EQ(model.settings.options.musicVolume, c.musicVolume);

    if (!c.ownFolder) root.makeFolder("home/a\\b/.local/share/korvel");
    model.request.game = "/neu/spiel";
    model.settings.options.musicVolume = 55;
    ASSERT_TRUE(saveLauncherFiles(model, [](MessageKind, const std::string& text) { ADD_FAILURE() << text; }));
    EXPECT_EQ(readLauncherIniValue(folder + "/launcher.ini", "game"), "/neu/spiel");
    EXPECT_NE(kit::readText(folder + "/halvex.ini").find("lautstaerke_musik=55"), std::string::npos);
    EXPECT_EQ(kit::readText(decoy), kDecoyIni);
    EXPECT_EQ(kit::readText(decoySettings), kDecoySettings);
  }
}

}  // namespace
}  // namespace halvex::launcher
