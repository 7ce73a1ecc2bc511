// The built program on game folders made hostile: a planted halvex.log
// link, FIFOs named like data files, and a room folder whose name leads
// outside the game folder. Each run ends at once with its error, writes
// nothing outside and reads nothing outside.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/app/korvel_run.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/game_folder.h"

namespace {

constexpr const char* kSecret = "nicht überschreiben";

TEST(HostileFolder, LogLinkBesideTheProgramIsNotFollowed) {
  const KorvelRun run(
      [](const std::string& folder) {
        const std::string text = kSecret;
        const std::string secret = kit::writeFileAt(folder + "/privat/geheim.txt", {text.begin(), text.end()});
        ::chmod(secret.c_str(), 0600);
        std::filesystem::create_symlink(secret, folder + "/halvex.log");
      },
      {"-data", "fehlt", "-quit", "0"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.standardError.rfind(
                "Logdatei nicht geöffnet, keine gewöhnliche Datei: " + run.folder.path() + "/halvex.log\n", 0),
            0u)
      << run.result.standardError;
  EXPECT_NE(run.result.standardError.find("Fehler: Datei nicht lesbar: fehlt/halvex/levels/menu.raw\n"),
            std::string::npos);
  EXPECT_EQ(kit::readText(run.folder.file("privat/geheim.txt")), kSecret);
  struct stat st {};
  ASSERT_EQ(::stat(run.folder.file("privat/geheim.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(HostileFolder, FifoNamedLikeADataFileEndsTheRunAtOnce) {
  struct Case {
    std::vector<std::string> args;
    const char* fifo;  // replaces this file of the demo game
  };
  const Case cases[] = {
      {{"-raw", "levels/menu.raw"}, "halvex/levels/menu.raw"},
      {{"-room", kit::kDemoRoom}, "halvex/levels/demo/halle/halle.pak"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-data", "spiel", "-quit", "0.3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const KorvelRun run(
        [&](const std::string& folder) {
          kit::writeDemoGame(folder + "/spiel");
          const std::string path = folder + "/spiel/" + c.fifo;
          std::filesystem::remove(path);
          ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        },
        args);
    EXPECT_FALSE(run.result.timedOut) << c.fifo;
    EXPECT_EQ(run.result.exitCode, 1) << c.fifo;
    const std::string message = std::string("Fehler: Datei nicht lesbar: spiel/") + c.fifo + "\n";
    EXPECT_NE(run.log.find(message), std::string::npos) << run.log;
  }
}

// The folder "..\..\..\outside\secret" below levels names the room
// outside/secret beside the game folder, which holds a readable room.
void writeGameWithAWayOut(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  const std::string room = folder + "/spiel/halvex/levels/demo/halle/halle.pak";
  std::filesystem::create_directories(folder + "/spiel/halvex/levels/..\\..\\..\\outside\\secret");
  std::filesystem::copy_file(room, folder + "/spiel/halvex/levels/..\\..\\..\\outside\\secret/secret.pak");
  std::filesystem::create_directories(folder + "/outside/secret");
  std::filesystem::copy_file(room, folder + "/outside/secret/secret.pak");
}

TEST(HostileFolder, RoomNamesLeavingTheGameFolderAreRefused) {
  const KorvelRun refused(writeGameWithAWayOut, {"-data", "spiel", "-quit", "0.3", "-room", "..\\..\\..\\outside\\secret"});
  EXPECT_FALSE(refused.result.timedOut);
  EXPECT_EQ(refused.result.exitCode, 1);
  EXPECT_NE(refused.log.find("Fehler: Unzulässiger Datenname: levels/..\\..\\..\\outside\\secret/secret.pak\n"),
            std::string::npos)
      << refused.log;

  // The game's own rooms keep working in that folder, named either way.
  for (const char* room : {"demo/halle", "Demo\\Halle"}) {
    const KorvelRun shown(writeGameWithAWayOut,
                          {"-data", "spiel", "-room", room, "-shot", "bild.bmp", "-shot-at", "0", "-quit", "0.3"});
    EXPECT_EQ(shown.result.exitCode, 0) << room << ": " << shown.result.standardError;
    EXPECT_NE(shown.log.find("Bild gespeichert: bild.bmp\n"), std::string::npos) << shown.log;
  }
}

}  // namespace
